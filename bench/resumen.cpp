// The journal's summary: from the command to its first full frame (the chart and the table
// painted) over a screenful of readings (60) and over 10,000, with the journal already open as
// it is in the journal's window; and a change of period over the 10,000 (counted again and
// painted again).
// Usage: resumen [READINGS] [PAIRS]; prints "key value" lines.
#include "GuardarEnDiario.h"
#include "ResumenForm.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A journal of `n` readings, one every six hours back from now: the program makes the file,
// SQLite fills it in one transaction.
fs::path llenar(const QTemporaryDir& dir, const char* nombre, int n) {
    const fs::path ruta = fs::path(dir.path().toStdString()) / nombre;
    {
        Diario d(ruta);
        std::vector<Entrada> nada;
        d.listar(nada);
    }
    sqlite3* db = nullptr;
    sqlite3_open(ruta.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO lecturas (fecha, pregunta, notas, a_favor, en_contra, juicio,"
                       " sentencia, sintesis) VALUES (?, ?, '', ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    const std::int64_t ahora = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < n; ++i) {
        sqlite3_bind_int64(st, 1, ahora - std::int64_t(i) * 6 * 3600);
        sqlite3_bind_text(st, 2, "¿Qué me dicen las cartas?", -1, SQLITE_STATIC);
        for (int k = 0; k < 5; ++k)
            sqlite3_bind_int(st, 3 + k, (i * 7 + k * 5) % 22);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ruta;
}

// Counts the first paints of the widgets it watches, each once that paint is done.
struct Pintadas : QObject {
    const QElapsedTimer& reloj;
    int faltan;
    double ms = -1;
    Pintadas(const QElapsedTimer& r, std::initializer_list<QWidget*> ws)
        : reloj(r), faltan(int(ws.size())) {
        for (QWidget* w : ws)
            w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            o->removeEventFilter(this);
            if (--faltan == 0)
                QTimer::singleShot(0, this, [this] { ms = reloj.nsecsElapsed() / 1e6; });
        }
        return false;
    }
};

double abrir(Diario& diario) {
    QElapsedTimer t;
    t.start();
    TResumenForm f(nullptr, diario);
    f.cargar();
    Pintadas p(t, {f.grafico, f.tabla->viewport()});
    f.show();
    while (p.ms < 0)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return p.ms;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int pares = argc > 2 ? std::atoi(argv[2]) : 20;
    const int pantalla = 60;
    QTemporaryDir dir;
    Diario corto(llenar(dir, "pantalla.sqlite", pantalla)), largo(llenar(dir, "lleno.sqlite", n));
    // Open, as the journal's window has them.
    std::vector<Entrada> una;
    corto.listar(una, 1);
    largo.listar(una, 1);

    std::vector<double> a, b, cocientes;
    for (int i = 0; i < pares + 2; ++i) {
        const double x = abrir(corto);
        const double y = abrir(largo);
        if (i < 2)
            continue; // warming the caches
        a.push_back(x);
        b.push_back(y);
        cocientes.push_back(y / x);
    }
    std::printf("resumen_%d_ms %.2f\nresumen_%d_ms %.2f\nresumen_cociente %.3f\n", pantalla,
                mediana(a), n, mediana(b), mediana(cocientes));

    // Each period in turn over the long journal: counted, then the chart and table repainted.
    TResumenForm f(nullptr, largo);
    f.cargar();
    f.show();
    QApplication::processEvents();
    std::vector<double> cambios;
    for (int i = 0; i < pares; ++i)
        for (int periodo : {1, 2, 0}) {
            QElapsedTimer t;
            t.start();
            f.periodo->setCurrentIndex(periodo);
            f.grafico->repaint();
            f.tabla->viewport()->repaint();
            cambios.push_back(t.nsecsElapsed() / 1e6);
        }
    std::printf("cambio_de_periodo_ms %.2f\ncambio_de_periodo_max_ms %.2f\n", mediana(cambios),
                *std::max_element(cambios.begin(), cambios.end()));
    return 0;
}
