#include "Lugar.h"

#include "Archivos.h"
#include "Conexion.h"
#include "Filas.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <random>

#ifdef _WIN32
#include <windows.h>
// Defines the folder's GUID here, so that no import library is needed for it.
#include <initguid.h>
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string marcaDeTiempo() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    char texto[32];
    std::strftime(texto, sizeof texto, "%Y%m%d-%H%M%S", &tm);
    return texto;
}

fs::path conSufijo(fs::path p, const char* sufijo) {
    return p += sufijo;
}

constexpr std::array<const char*, 3> laterales = {"-wal", "-journal", "-shm"};

// SQLite's header for a file whose own is gone: what it must say for the pages after it to be
// read, with the database's size left to the file's.
void remendarCabecera(std::string& datos, unsigned tamanoDePagina, bool conLog) {
    std::memset(datos.data(), 0, 100);
    std::memcpy(datos.data(), "SQLite format 3", 16);
    datos[16] = char((tamanoDePagina >> 8) & 0xff); // 65536 is written as 1
    datos[17] = char(tamanoDePagina & 0xff);
    datos[18] = datos[19] = conLog ? 2 : 1;
    datos[21] = 64;
    datos[22] = datos[23] = 32;
    datos[43] = 1; // a schema cookie
    datos[47] = 4; // the schema format
    datos[59] = 1; // UTF-8
}

// Every row of `lecturas` that can be reached, however damaged the pages around it: from
// both ends of the table, then leaping over what cannot be read.
void leerFilas(sqlite3* db, std::map<std::int64_t, Entrada>& filas) {
    // A bound on the seeks, however the damage is strewn: a few hundred damaged stretches.
    int intentos = 20000;
    // A file of version 1 has no origin to read.
    const char* columnas = columnasDeFila;
    if (Sentencia prueba(db, (std::string("SELECT ") + columnas + " FROM lecturas").c_str());
        !prueba.preparada())
        columnas = columnasDeFilaV1;
    const std::string adelante =
        std::string("SELECT ") + columnas + " FROM lecturas WHERE rowid > ? ORDER BY rowid";
    const std::string atras =
        std::string("SELECT ") + columnas + " FROM lecturas WHERE rowid < ? ORDER BY rowid DESC";
    constexpr std::int64_t maximo = std::numeric_limits<std::int64_t>::max();
    std::int64_t techo = maximo;
    {
        Sentencia s(db, atras.c_str());
        if (!s.preparada())
            return;
        s.entero(1, maximo);
        while (s.paso() == SQLITE_ROW) {
            Entrada e = filaLeida(s, std::numeric_limits<std::size_t>::max(), true);
            techo = e.id;
            filas.emplace(e.id, std::move(e));
        }
    }
    std::int64_t desde = std::numeric_limits<std::int64_t>::min();
    Sentencia s(db, adelante.c_str());
    if (!s.preparada())
        return;
    for (int salto = 0; salto < 62 && desde < techo && --intentos > 0;) {
        sqlite3_reset(s.st);
        s.entero(1, desde);
        bool alguna = false;
        int rc;
        while ((rc = s.paso()) == SQLITE_ROW) {
            Entrada e = filaLeida(s, std::numeric_limits<std::size_t>::max(), true);
            desde = e.id;
            alguna = true;
            if (e.id >= techo)
                return;
            filas.emplace(e.id, std::move(e));
        }
        if (rc == SQLITE_DONE)
            return;
        // Past the damaged page, further each time.
        salto = alguna ? 0 : salto + 1;
        const std::int64_t paso = std::int64_t(1) << salto;
        desde = desde > maximo - paso ? maximo : desde + paso;
    }
}

} // namespace

fs::path rutaDiario() {
#ifdef _WIN32
    fs::path base;
    PWSTR p = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &p)))
        base = p;
    CoTaskMemFree(p);
    if (base.empty())
        if (const wchar_t* v = _wgetenv(L"LOCALAPPDATA"))
            base = v;
    return base / L"Vironda" / L"diario.sqlite";
#else
    // A relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "vironda" / "diario.sqlite";
    fs::path casa;
    if (const char* h = std::getenv("HOME"); h && *h)
        casa = h;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        casa = pw->pw_dir;
    return casa / ".local" / "share" / "vironda" / "diario.sqlite";
#endif
}

FalloDiario apartar(const fs::path& ruta, fs::path& destino) {
    const std::string base = ruta.stem().string() + ".averiado-" + marcaDeTiempo();
    for (int n = 1;; ++n) {
        destino = ruta.parent_path() /
                  (base + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".sqlite");
        bool libre = !existe(destino);
        for (const char* sufijo : laterales)
            libre = libre && !existe(conSufijo(destino, sufijo));
        if (libre || n >= 100)
            break;
    }
    // The side files first: a kill on the way never leaves a log beside a file it is not of.
    std::vector<std::pair<fs::path, fs::path>> hechos;
    const auto deshacer = [&](long e) {
        for (auto it = hechos.rbegin(); it != hechos.rend(); ++it)
            renombrarSinPisar(it->second, it->first);
        return FalloDiario{Problema::noSeEscribe, falloDelSistema(e), static_cast<int>(e)};
    };
    for (const char* sufijo : laterales) {
        const fs::path de = conSufijo(ruta, sufijo), a = conSufijo(destino, sufijo);
        if (!existe(de))
            continue;
        if (const long e = renombrarSinPisar(de, a))
            return deshacer(e);
        hechos.emplace_back(de, a);
    }
    if (const long e = renombrarSinPisar(ruta, destino))
        return deshacer(e);
    return {};
}

std::vector<Entrada> rescatar(const fs::path& averiado) {
    std::string datos;
    {
        std::ifstream f(averiado, std::ios::binary);
        datos.assign(std::istreambuf_iterator<char>(f), {});
    }
    const bool conLog = existe(conSufijo(averiado, "-wal"));
    // A private name of our own beside it, gone when done.
    static std::mt19937 azar{std::random_device{}()};
    const fs::path copia =
        averiado.parent_path() / (".vironda-rescate-" + std::to_string(azar()) + ".sqlite");
    const auto borrarCopia = [&] {
        borrarArchivo(copia);
        for (const char* sufijo : laterales)
            borrarArchivo(conSufijo(copia, sufijo));
    };
    std::map<std::int64_t, Entrada> filas;
    const bool sinCabecera = datos.size() < 100 || std::memcmp(datos.data(), "SQLite format 3", 16);
    std::vector<unsigned> tamanos = {0};
    if (sinCabecera && datos.size() >= 512) {
        tamanos = {4096, 1024, 2048, 8192, 16384, 32768, 65536, 512};
        // First the sizes whose second page starts as a page of a table or an index does.
        std::stable_partition(tamanos.begin(), tamanos.end(), [&](unsigned t) {
            const auto tipo = t < datos.size() ? static_cast<unsigned char>(datos[t]) : 0;
            return tipo == 2 || tipo == 5 || tipo == 10 || tipo == 13;
        });
    }
    for (const unsigned tamano : tamanos) {
        if (tamano != 0)
            remendarCabecera(datos, tamano, conLog);
        else if (sinCabecera)
            break; // too short to hold a page
        borrarCopia();
        if (crearArchivoPrivado(copia) != 0)
            break;
        {
            std::ofstream f(copia, std::ios::binary | std::ios::trunc);
            f.write(datos.data(), std::streamsize(datos.size()));
            if (!f)
                break;
        }
        if (conLog && copiarArchivo(conSufijo(averiado, "-wal"), conSufijo(copia, "-wal")) != 0)
            break;
        sqlite3* db = nullptr;
        const std::string nombre = paraSqlite(copia);
        if (sqlite3_open_v2(nombre.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            // A copy of our own: no lock taken again for every seek.
            sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
            std::int64_t tablas = 0;
            if (leerEntero(db, "SELECT count(*) FROM sqlite_master WHERE name = 'lecturas'",
                           tablas) == SQLITE_OK &&
                tablas == 1)
                leerFilas(db, filas);
        }
        sqlite3_close_v2(db);
        if (!filas.empty())
            break;
    }
    borrarCopia();
    std::vector<Entrada> r;
    for (auto& [id, e] : filas)
        if (e.legible)
            r.push_back(std::move(e));
    return r;
}
