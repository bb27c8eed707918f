// The journal's window: from the command to the list's first paint, with an empty journal,
// with a screenful of readings, with 100, 1,000, 10,000 and 100,000, and with a screenful one of
// whose notes is 1.5 MB, each at the first opening in a session (the file opened and checked
// whole) and once it is open; a search's time over the 10,000 (filtering and painting the list
// again); and a page of the list scrolled and painted.
// Usage: diario [PAIRS]; prints "key value" lines.
#include "DiarioForm.h"
#include "ModeloDiario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A journal of `n` readings: the program makes the file, SQLite fills it in one transaction.
fs::path llenar(const QTemporaryDir& dir, const std::string& nombre, int n,
                std::size_t notaLarga = 0) {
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
                       " sentencia, sintesis) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    for (int i = 0; i < n; ++i) {
        const std::string pregunta = "¿Qué me dicen las cartas sobre el asunto número " +
                                     std::to_string(i) + " de este año?";
        std::string notas = "Notas de la lectura " + std::to_string(i) +
                            ": lo que pasó después, unas líneas para recordarlo.";
        if (i == n - 1 && notaLarga) { // the newest, first on the list
            const std::string frase = "Una frase más de unas notas que no acaban nunca. ";
            while (notas.size() < notaLarga)
                notas += frase;
        }
        sqlite3_bind_int64(st, 1, 1600000000 + i * 3600);
        sqlite3_bind_text(st, 2, pregunta.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, notas.c_str(), -1, SQLITE_TRANSIENT);
        for (int k = 0; k < 5; ++k)
            sqlite3_bind_int(st, 4 + k, (i * 7 + k * 5) % 22);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ruta;
}

// The time of the first paint of a widget, taken once that paint is done: the frame is then
// on its way to the screen, whatever the window goes on to do.
struct PrimeraPintada : QObject {
    const QElapsedTimer& reloj;
    double ms = -1;
    bool vista = false;
    explicit PrimeraPintada(const QElapsedTimer& r) : reloj(r) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !vista) {
            vista = true;
            QTimer::singleShot(0, this, [this] { ms = reloj.nsecsElapsed() / 1e6; });
        }
        return false;
    }
};

// The window opened on the journal at `ruta` until its list has painted, in ms. The first
// time in a session the file is opened and checked whole too (`primera`); after that it is
// open already.
double abrir(const fs::path& ruta, bool primera) {
    Diario diario(ruta);
    if (!primera) {
        std::vector<Entrada> una;
        diario.listar(una, 1);
    }
    QElapsedTimer t;
    t.start();
    TDiarioForm f(nullptr, diario);
    f.cargar();
    PrimeraPintada p(t);
    QWidget* pintado = f.modelo->rowCount() ? f.lista->viewport() : static_cast<QWidget*>(f.vacio);
    pintado->installEventFilter(&p);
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
    const int pares = argc > 1 ? std::atoi(argv[1]) : 20;
    QTemporaryDir dir;
    // A screenful: the list painted full, as it is for any longer journal.
    const int pantalla = 60;
    struct Muestra {
        std::string nombre;
        fs::path ruta;
    };
    std::vector<Muestra> diarios = {{"vacio", llenar(dir, "vacio.sqlite", 0)},
                                    {"60", llenar(dir, "60.sqlite", pantalla)}};
    for (const int n : {100, 1000, 10000, 100000})
        diarios.push_back({std::to_string(n), llenar(dir, std::to_string(n) + ".sqlite", n)});
    diarios.push_back({"nota_larga", llenar(dir, "nota.sqlite", pantalla, 1500000)});
    const fs::path lleno = diarios[4].ruta; // 10,000

    for (const bool primera : {true, false}) {
        const char* cuando = primera ? "primera" : "abierto";
        std::vector<std::vector<double>> ms(diarios.size()), cocientes(diarios.size());
        for (int i = 0; i < pares + 2; ++i) {
            std::vector<double> x;
            for (const Muestra& d : diarios)
                x.push_back(abrir(d.ruta, primera));
            if (i < 2)
                continue; // warming the caches
            for (std::size_t k = 0; k < diarios.size(); ++k) {
                ms[k].push_back(x[k]);
                cocientes[k].push_back(x[k] / x[1]);
            }
        }
        for (std::size_t k = 0; k < diarios.size(); ++k)
            std::printf("diario_%s_%s_ms %.2f\ndiario_%s_%s_cociente_60 %.3f\n", cuando,
                        diarios[k].nombre.c_str(), mediana(ms[k]), cuando,
                        diarios[k].nombre.c_str(), mediana(cocientes[k]));
        std::fflush(stdout);
    }

    // A search typed over the full journal: each step filters and paints the list again.
    Diario diario(lleno);
    TDiarioForm f(nullptr, diario);
    f.cargar();
    QElapsedTimer reloj;
    reloj.start();
    PrimeraPintada p(reloj);
    f.lista->viewport()->installEventFilter(&p);
    f.show();
    // Shown, painted, and every reading read: a search then looks through them all.
    while (p.ms < 0 || f.modelo->total() < std::size_t(10000))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::vector<double> busquedas;
    const char* const textos[] = {"e", "es", "estrella", "asunto 77", "ermitano", ""};
    std::vector<std::vector<double>> porTexto(std::size(textos));
    for (int i = 0; i < pares; ++i)
        for (std::size_t k = 0; k < std::size(textos); ++k) {
            QElapsedTimer t;
            t.start();
            f.buscar->setText(QString::fromUtf8(textos[k]));
            f.lista->viewport()->repaint();
            busquedas.push_back(t.nsecsElapsed() / 1e6);
            porTexto[k].push_back(busquedas.back());
        }
    std::printf("busqueda_ms %.2f\nbusqueda_max_ms %.2f\n", mediana(busquedas),
                *std::max_element(busquedas.begin(), busquedas.end()));
    // Each step's median: typing on from the one before ("" is the search cleared).
    for (std::size_t k = 0; k < std::size(textos); ++k)
        std::printf("busqueda_«%s»_ms %.2f\n", textos[k], mediana(porTexto[k]));

    // A page down the whole list, as Page Down moves it, each page painted: the rows new on
    // screen are shaped and their faces drawn.
    QScrollBar* barra = f.lista->verticalScrollBar();
    std::vector<double> paginas;
    for (int i = 0; i < pares * 10 && barra->value() < barra->maximum(); ++i) {
        QElapsedTimer t;
        t.start();
        barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
        f.lista->viewport()->repaint();
        paginas.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("pagina_ms %.2f\npagina_max_ms %.2f\n", mediana(paginas),
                *std::max_element(paginas.begin(), paginas.end()));
    return 0;
}
