// The journal exported and imported, 10,000 readings by default: from the journal to the
// JSON file on disk; that file read, checked and merged into an empty journal; and into a
// journal that holds every one of them already. Medians of a few runs, in ms.
// Usage: intercambio [READINGS] [RUNS]; prints "key value" lines.
#include "Intercambio.h"
#include "Diario.h"
#include "Escritura.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fs = std::filesystem;

namespace {

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Readings as a user keeps them: a question, a few lines of notes, now and then a long one.
std::vector<Entrada> lecturas(int n) {
    std::vector<Entrada> v;
    for (int i = 0; i < n; ++i) {
        Entrada e;
        e.fecha = 1600000000 + std::int64_t(i) * 3600;
        e.pregunta = "¿Qué me dicen las cartas sobre el asunto número " + std::to_string(i) +
                     " de este año?";
        e.notas = "Notas de la lectura " + std::to_string(i) +
                  ": lo que pasó después, unas líneas para recordarlo.";
        if (i % 100 == 0)
            e.notas += "\n" + std::string(5000, 'n');
        for (int k = 0; k < 5; ++k)
            e.cartas[std::size_t(k)] = (i + k * 5) % 22;
        v.push_back(std::move(e));
    }
    return v;
}

void fallar(const char* que) {
    std::fprintf(stderr, "intercambio: %s\n", que);
    std::exit(1);
}

// Read from disk, checked and merged, as "Importar…" does.
double importarDe(const QString& archivo, Diario& diario, std::size_t esperadas) {
    QElapsedTimer t;
    t.start();
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        fallar("no se lee la exportación");
    const Importacion leida = importar(f.readAll());
    std::size_t anadidas = 0, yaEstaban = 0;
    if (leida.resultado != Importacion::Resultado::bien ||
        diario.importar(leida.entradas, anadidas, yaEstaban) || anadidas + yaEstaban != esperadas)
        fallar("la importación falló");
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int veces = argc > 2 ? std::atoi(argv[2]) : 7;
    QTemporaryDir dir;
    const fs::path carpeta = dir.path().toStdString();
    Diario lleno(carpeta / "lleno.sqlite");
    {
        std::size_t a = 0, y = 0;
        if (lleno.importar(lecturas(n), a, y))
            fallar("no se llena el diario");
    }
    const QString archivo = dir.filePath(QStringLiteral("diario.json"));
    std::vector<double> exportacion, vacio, yaEstan;
    qint64 tamano = 0;
    for (int i = 0; i < veces; ++i) {
        // "Exportar…": the whole journal listed, each cut text read whole, written safely.
        QElapsedTimer t;
        t.start();
        std::vector<Entrada> todas;
        if (lleno.listar(todas))
            fallar("no se lista el diario");
        for (Entrada& e : todas)
            if (e.recortada && lleno.leer(e.id, e))
                fallar("no se lee una lectura");
        const QByteArray datos = exportar(todas, Formato::json);
        if (escribirArchivo(carpeta / "diario.json", std::span(datos.constData(), datos.size())))
            fallar("no se escribe la exportación");
        exportacion.push_back(t.nsecsElapsed() / 1e6);
        tamano = datos.size();

        const fs::path nuevo = carpeta / ("vacio-" + std::to_string(i) + ".sqlite");
        Diario vacioDiario(nuevo);
        std::vector<Entrada> nada;
        vacioDiario.listar(nada); // made and opened first, as the program has it
        vacio.push_back(importarDe(archivo, vacioDiario, std::size_t(n)));
        yaEstan.push_back(importarDe(archivo, lleno, std::size_t(n)));
    }
    std::printf("lecturas %d\nbytes_json %lld\n", n, static_cast<long long>(tamano));
    std::printf("exportar_ms %.1f\nimportar_vacio_ms %.1f\nimportar_lleno_ms %.1f\n",
                mediana(exportacion), mediana(vacio), mediana(yaEstan));
    return 0;
}
