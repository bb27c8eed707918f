// Any bytes, read as a file to import: refused with a reason and no reading, or read into
// readings that the journal takes whole, that a second import finds all there already, and
// that export and read back the same. No crash, no leak, no undefined behaviour.
#include "Diario.h"
#include "Intercambio.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// On tmpfs, where a sync costs nothing; each process its own, gone when it ends.
struct Carpeta {
    fs::path ruta;
    Carpeta() {
        const char* base = std::getenv("VIRONDA_FUZZ_DIR");
        ruta = fs::path(base && *base ? base : "/dev/shm") /
               ("fuzz_importar-" + std::to_string(::getpid()));
        fs::remove_all(ruta);
        fs::create_directories(ruta);
    }
    ~Carpeta() {
        std::error_code ec;
        fs::remove_all(ruta, ec);
    }
};

const fs::path& carpeta() {
    static const Carpeta c;
    return c.ruta;
}

// A journal that starts anew now and then, so that it stays small.
Diario& diario() {
    carpeta(); // made first, so that it goes after the journal
    static std::unique_ptr<Diario> d;
    static int usos = 0;
    if (!d || ++usos % 2000 == 0) {
        d.reset();
        for (const char* f : {"diario.sqlite", "diario.sqlite-wal", "diario.sqlite-shm"})
            fs::remove(carpeta() / f);
        d = std::make_unique<Diario>(carpeta() / "diario.sqlite");
    }
    return *d;
}

bool iguales(const std::vector<Entrada>& a, const std::vector<Entrada>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].fecha != b[i].fecha || a[i].cartas != b[i].cartas ||
            a[i].pregunta != b[i].pregunta || a[i].notas != b[i].notas)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // One zone, so that a finding repeats anywhere.
    setenv("TZ", "Europe/Madrid", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const Importacion leida =
        importar(QByteArrayView(reinterpret_cast<const char*>(datos), qsizetype(tamano)));
    if (leida.resultado != Importacion::Resultado::bien) {
        if (!leida.entradas.empty() || leida.mensaje().isEmpty())
            std::abort();
        return 0;
    }
    for (const Entrada& e : leida.entradas)
        if (!cartasValidas(e.cartas) || !fechaValida(e.fecha))
            std::abort();
    // What was read comes out and back the same; the other formats are made whole.
    const Importacion otra = importar(exportar(leida.entradas, Formato::json));
    if (otra.resultado != Importacion::Resultado::bien || !iguales(otra.entradas, leida.entradas))
        std::abort();
    if (exportar(leida.entradas, Formato::markdown).isEmpty() ||
        exportar(leida.entradas, Formato::csv).isEmpty())
        std::abort();
    // The journal takes all of it, and the second time finds all of it there.
    std::size_t anadidas = 0, yaEstaban = 0;
    if (diario().importar(leida.entradas, anadidas, yaEstaban) ||
        anadidas + yaEstaban != leida.entradas.size())
        std::abort();
    if (diario().importar(leida.entradas, anadidas, yaEstaban) || anadidas != 0 ||
        yaEstaban != leida.entradas.size())
        std::abort();
    return 0;
}
