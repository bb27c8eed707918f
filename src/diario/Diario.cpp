#include "Diario.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <utility>

#ifdef _WIN32
#include <windows.h>
// Defines the folder's GUID here, so that no import library is needed for it.
#include <initguid.h>
#include <knownfolders.h>
#include <shlobj.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Each step migrates a file of version i to version i + 1, in one transaction.
constexpr const char* migraciones[versionDiario] = {
    // AUTOINCREMENT: an id is never reused, so that a reading window holding the id of an
    // entry deleted meanwhile cannot edit another one.
    "CREATE TABLE lecturas ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " fecha INTEGER NOT NULL,"
    " pregunta TEXT NOT NULL,"
    " notas TEXT NOT NULL,"
    " a_favor INTEGER NOT NULL CHECK (a_favor BETWEEN 0 AND 21),"
    " en_contra INTEGER NOT NULL CHECK (en_contra BETWEEN 0 AND 21),"
    " juicio INTEGER NOT NULL CHECK (juicio BETWEEN 0 AND 21),"
    " sentencia INTEGER NOT NULL CHECK (sentencia BETWEEN 0 AND 21),"
    " sintesis INTEGER NOT NULL CHECK (sintesis BETWEEN 0 AND 21));"
    "CREATE INDEX lecturas_por_fecha ON lecturas (fecha);"
    "PRAGMA application_id = 1449751150;", // "Vion"
};

// Long enough for the other copy of the program to finish its change.
constexpr int esperaOcupado = 10000; // ms

std::string paraSqlite(const fs::path& p) {
#ifdef _WIN32
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
#else
    return p.string();
#endif
}

// An error number of the system: errno, or GetLastError() on Windows (where SQLite's own
// numbers come from too).
FalloEscritura falloDelSistema(long codigo) {
#ifdef _WIN32
    return falloDeWindows(static_cast<unsigned long>(codigo));
#else
    return falloDeErrno(static_cast<int>(codigo));
#endif
}

// Makes `carpeta` and any parent missing, private to its owner; 0 or the system's error.
long crearCarpeta(const fs::path& carpeta) {
    std::error_code ec;
    if (carpeta.empty() || fs::is_directory(carpeta, ec))
        return 0;
    if (carpeta.has_parent_path() && carpeta.parent_path() != carpeta)
        if (const long e = crearCarpeta(carpeta.parent_path()))
            return e;
#ifdef _WIN32
    if (!CreateDirectoryW(carpeta.c_str(), nullptr)) {
        const DWORD e = GetLastError();
        if (e == ERROR_ALREADY_EXISTS)
            return fs::is_directory(carpeta, ec) ? 0 : ERROR_DIRECTORY;
        return static_cast<long>(e);
    }
#else
    if (::mkdir(carpeta.c_str(), 0700) != 0) {
        if (errno == EEXIST)
            return fs::is_directory(carpeta, ec) ? 0 : ENOTDIR;
        return errno;
    }
    ::chmod(carpeta.c_str(), 0700); // whatever the umask
#endif
    return 0;
}

// SQLite would create the file readable by all (0644 less the umask): it is made 0600
// first, and SQLite gives its journal files the same mode.
long crearArchivoPrivado(const fs::path& archivo) {
#ifdef _WIN32
    (void)archivo; // the user's own AppData is private already
#else
    const int fd = ::open(archivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? 0 : errno;
    ::fchmod(fd, 0600);
    ::close(fd);
#endif
    return 0;
}

// Renames without ever replacing what is at `a`; 0 or the system's error.
long renombrarSinPisar(const fs::path& de, const fs::path& a) {
#ifdef _WIN32
    if (!MoveFileExW(de.c_str(), a.c_str(), MOVEFILE_WRITE_THROUGH))
        return static_cast<long>(GetLastError());
    return 0;
#else
    if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, a.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that flag: a hard link fails if `a` exists.
    if (::link(de.c_str(), a.c_str()) != 0)
        return errno;
    ::unlink(de.c_str());
    return 0;
#endif
}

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

bool existe(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// A prepared statement, finalized when it goes.
class Sentencia {
public:
    Sentencia(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Sentencia() { sqlite3_finalize(st); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    bool preparada() const { return rc == SQLITE_OK; }
    int error() const { return rc; }
    void entero(int i, std::int64_t v) { sqlite3_bind_int64(st, i, v); }
    void texto(int i, const std::string& v) {
        sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    }
    int paso() { return sqlite3_step(st); }
    std::int64_t columnaEntera(int i) { return sqlite3_column_int64(st, i); }
    std::string columnaTexto(int i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, i)))
                 : std::string();
    }
    sqlite3_stmt* st = nullptr;

private:
    int rc;
};

// The first column of a one-row statement, as an integer.
int leerEntero(sqlite3* db, const char* sql, std::int64_t& valor) {
    Sentencia s(db, sql);
    if (!s.preparada())
        return s.error();
    const int rc = s.paso();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    valor = s.columnaEntera(0);
    return SQLITE_OK;
}

// The system's error behind an I/O failure. SQLite does not always pass it on, but each of
// its files remembers its own: the log's (where a change is written first), then the
// database's.
int errorDelSistema(sqlite3* db) {
    if (!db)
        return 0;
    int e = sqlite3_system_errno(db);
    sqlite3_file* log = nullptr;
    if (!e && sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK &&
        log && log->pMethods)
        log->pMethods->xFileControl(log, SQLITE_FCNTL_LAST_ERRNO, &e);
    if (!e)
        sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &e);
    return e;
}

// The text columns as bytes, whatever their type: each value is checked here.
constexpr const char* columnas = "id, fecha, CAST(pregunta AS BLOB), CAST(notas AS BLOB), a_favor,"
                                 " en_contra, juicio, sentencia, sintesis";
// The same, with a list's cut of the texts: one byte more than it keeps tells it was cut.
constexpr const char* columnasEnLista =
    "id, fecha, substr(CAST(pregunta AS BLOB), 1, ?4), substr(CAST(notas AS BLOB), 1, ?4),"
    " a_favor, en_contra, juicio, sentencia, sintesis";

// `texto` with every byte that is not part of well-formed UTF-8 shown as U+FFFD.
std::string utf8Valido(const unsigned char* t, std::size_t n) {
    std::string r;
    r.reserve(n);
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = t[i];
        std::size_t largo = 0;
        unsigned char min = 0x80, max = 0xbf; // the second byte's range
        if (c < 0x80)
            largo = 1;
        else if (c >= 0xc2 && c <= 0xdf)
            largo = 2;
        else if (c >= 0xe0 && c <= 0xef) {
            largo = 3;
            if (c == 0xe0)
                min = 0xa0; // no overlong form
            else if (c == 0xed)
                max = 0x9f; // no surrogate
        } else if (c >= 0xf0 && c <= 0xf4) {
            largo = 4;
            if (c == 0xf0)
                min = 0x90;
            else if (c == 0xf4)
                max = 0x8f; // nothing past U+10FFFF
        }
        std::size_t bien = largo > 0 ? 1 : 0;
        while (bien > 0 && bien < largo && i + bien < n) {
            const unsigned char d = t[i + bien];
            if (d < (bien == 1 ? min : 0x80) || d > (bien == 1 ? max : 0xbf))
                break;
            ++bien;
        }
        if (largo > 0 && bien == largo) {
            r.append(reinterpret_cast<const char*>(t + i), largo);
            i += largo;
        } else {
            r += "\xef\xbf\xbd";
            i += bien > 0 ? bien : 1; // the longest start of a character, as one replacement
        }
    }
    return r;
}

// A text column, cut to `limite` bytes on a character's boundary when longer; false for NULL.
bool columnaTexto(Sentencia& s, int i, std::size_t limite, std::string& texto, bool& recortada) {
    if (sqlite3_column_type(s.st, i) == SQLITE_NULL) {
        texto.clear();
        return false;
    }
    const auto* t = static_cast<const unsigned char*>(sqlite3_column_blob(s.st, i));
    std::size_t n = static_cast<std::size_t>(sqlite3_column_bytes(s.st, i));
    if (!t)
        n = 0;
    if (n > limite) {
        recortada = true;
        n = limite;
        while (n > 0 && (t[n] & 0xc0) == 0x80)
            --n;
    }
    texto = utf8Valido(t, n);
    return true;
}

// One row of `columnas` or `columnasEnLista`: every value checked, since the file may have
// been written by anything.
Entrada leerEntrada(Sentencia& s, std::size_t limite) {
    Entrada e;
    e.id = s.columnaEntera(0);
    if (sqlite3_column_type(s.st, 1) == SQLITE_INTEGER && fechaValida(s.columnaEntera(1)))
        e.fecha = s.columnaEntera(1);
    else
        e.legible = false;
    e.legible &= columnaTexto(s, 2, limite, e.pregunta, e.recortada);
    e.legible &= columnaTexto(s, 3, limite, e.notas, e.recortada);
    std::uint32_t vistas = 0;
    for (int k = 0; k < 5; ++k) {
        int& carta = e.cartas[std::size_t(k)];
        carta = -1;
        if (sqlite3_column_type(s.st, 4 + k) != SQLITE_INTEGER)
            continue;
        const std::int64_t c = s.columnaEntera(4 + k);
        if (c < 0 || c > 21 || (vistas & (1u << c)))
            continue; // a repeated card: the first stays
        vistas |= 1u << c;
        carta = static_cast<int>(c);
    }
    e.legible &= cartasValidas(e.cartas);
    return e;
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

Diario::Diario(fs::path archivo) : ruta(std::move(archivo)) {}

Diario::~Diario() {
    cerrar();
}

void Diario::cerrar() {
    sqlite3_close_v2(db);
    db = nullptr;
}

std::optional<Diario::Apartado> Diario::tomarApartado() {
    return std::exchange(apartado, std::nullopt);
}

FalloDiario Diario::fallo(int codigo) {
    FalloDiario f{Problema::otro, {}, codigo};
    switch (codigo & 0xff) {
    case SQLITE_FULL:
        f = {Problema::noSeEscribe, {Motivo::sinEspacio, {}}, codigo};
        break;
    case SQLITE_READONLY:
        f.problema = Problema::soloLectura;
        // The file's own mode, unless the whole disk is read-only.
        if (const long e = errorDelSistema(db))
            if (const FalloEscritura s = falloDelSistema(e); s.motivo == Motivo::soloLectura)
                f = {Problema::noSeEscribe, s, codigo};
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        f = {Problema::noSeEscribe, {Motivo::sinPermiso, {}}, codigo};
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        f.problema = Problema::ocupado;
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        // Checked and set aside when opened again.
        cerrar();
        f.problema = Problema::averiado;
        break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        if (const long e = errorDelSistema(db))
            f = {Problema::noSeEscribe, falloDelSistema(e), codigo};
        break;
    }
    return f;
}

FalloDiario Diario::apartarAveriado() {
    cerrar();
    const std::string base = ruta.stem().string() + ".averiado-" + marcaDeTiempo();
    fs::path destino;
    for (int n = 1;; ++n) {
        destino = ruta.parent_path() /
                  (base + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".sqlite");
        if (existe(destino) && n < 100)
            continue;
        if (const long e = renombrarSinPisar(ruta, destino))
            return {Problema::noSeEscribe, falloDelSistema(e), static_cast<int>(e)};
        break;
    }
    // Its journal files go with it, under the names SQLite looks for beside it.
    for (const char* sufijo : {"-wal", "-journal", "-shm"}) {
        fs::path de = ruta, a = destino;
        de += sufijo;
        a += sufijo;
        if (existe(de))
            renombrarSinPisar(de, a);
    }
    apartado = Apartado{destino, 0};
    return {};
}

FalloDiario Diario::abrir() {
    if (db)
        return {};
    // Twice at most: a damaged file is set aside and a new journal started once.
    for (int intento = 0; intento < 2; ++intento) {
        if (const long e = crearCarpeta(ruta.parent_path()))
            return {Problema::sinCarpeta, falloDelSistema(e), static_cast<int>(e)};
        if (const long e = crearArchivoPrivado(ruta))
            return {Problema::noSeEscribe, falloDelSistema(e), static_cast<int>(e)};
        int rc = sqlite3_open_v2(paraSqlite(ruta).c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            const FalloDiario f = fallo(rc);
            cerrar();
            return f;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, esperaOcupado);

        // Read before anything is written: a newer file is left exactly as it is.
        std::int64_t version = 0;
        rc = leerEntero(db, "PRAGMA user_version", version);
        if (rc == SQLITE_OK && version > versionDiario) {
            cerrar();
            return {Problema::masNuevo, {}, static_cast<int>(version)};
        }
        bool sano = rc == SQLITE_OK;
        if (sano) {
            Sentencia chequeo(db, "PRAGMA integrity_check(1)");
            rc = chequeo.preparada() ? chequeo.paso() : chequeo.error();
            sano = rc == SQLITE_ROW && chequeo.columnaTexto(0) == "ok";
            if (rc == SQLITE_ROW)
                rc = SQLITE_OK;
        }
        if (!sano &&
            (rc == SQLITE_OK || (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)) {
            if (auto f = apartarAveriado())
                return f;
            continue;
        }
        if (rc != SQLITE_OK) {
            const FalloDiario f = fallo(rc);
            cerrar();
            return f;
        }

        // Write-ahead log with a sync at every commit: a kept reading is on disk when
        // guardar() returns, a kill or a power cut at any moment leaves a sound file, and
        // one fsync per change keeps saving quick. Readers never block the writer, so the
        // journal window of one copy does not hold up the other copy's saving.
        // A read-only file keeps its mode: it can still be read.
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);

        if (version < versionDiario) {
            rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            // Another copy may have migrated it meanwhile.
            if (rc == SQLITE_OK)
                rc = leerEntero(db, "PRAGMA user_version", version);
            for (; rc == SQLITE_OK && version < versionDiario; ++version)
                rc = sqlite3_exec(db, migraciones[version], nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) {
                const std::string v = "PRAGMA user_version = " + std::to_string(versionDiario);
                rc = sqlite3_exec(db, v.c_str(), nullptr, nullptr, nullptr);
            }
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                const FalloDiario f = fallo(rc);
                cerrar(); // rolls back
                return f;
            }
        }
        return {};
    }
    return {Problema::averiado, {}, SQLITE_CORRUPT};
}

FalloDiario Diario::guardar(Entrada& e) {
    if (auto f = abrir())
        return f;
    if (!e.legible || e.recortada || !cartasValidas(e.cartas) || !fechaValida(e.fecha))
        return {Problema::ilegible, {}, 0};
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bool cambiada = false;
    if (rc == SQLITE_OK && e.id != 0) {
        // The date and the cards too: a journal started anew may give that id to another.
        Sentencia s(db, "UPDATE lecturas SET pregunta = ?, notas = ? WHERE id = ? AND fecha = ?"
                        " AND a_favor = ? AND en_contra = ? AND juicio = ? AND sentencia = ?"
                        " AND sintesis = ?");
        rc = s.error();
        if (s.preparada()) {
            s.texto(1, e.pregunta);
            s.texto(2, e.notas);
            s.entero(3, e.id);
            s.entero(4, e.fecha);
            for (int k = 0; k < 5; ++k)
                s.entero(5 + k, e.cartas[std::size_t(k)]);
            rc = s.paso() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
            cambiada = rc == SQLITE_OK && sqlite3_changes(db) > 0;
        }
    }
    std::int64_t id = e.id;
    if (rc == SQLITE_OK && !cambiada) {
        Sentencia s(db, "INSERT INTO lecturas (fecha, pregunta, notas, a_favor, en_contra, juicio,"
                        " sentencia, sintesis) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        rc = s.error();
        if (s.preparada()) {
            s.entero(1, e.fecha);
            s.texto(2, e.pregunta);
            s.texto(3, e.notas);
            for (int k = 0; k < 5; ++k)
                s.entero(4 + k, e.cartas[std::size_t(k)]);
            rc = s.paso() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
            id = sqlite3_last_insert_rowid(db);
        }
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const FalloDiario f = fallo(rc); // before the rollback, which may change the system's error
        if (db && !sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return f;
    }
    e.id = id;
    return {};
}

FalloDiario Diario::borrar(std::int64_t id) {
    if (auto f = abrir())
        return f;
    Sentencia s(db, "DELETE FROM lecturas WHERE id = ?");
    if (!s.preparada())
        return fallo(s.error());
    s.entero(1, id);
    // One statement, one transaction.
    if (s.paso() != SQLITE_DONE)
        return fallo(sqlite3_extended_errcode(db));
    return {};
}

FalloDiario Diario::listar(std::vector<Entrada>& salida) {
    return listar(salida, std::numeric_limits<std::size_t>::max());
}

FalloDiario Diario::listar(std::vector<Entrada>& salida, std::size_t cuantas,
                           const Entrada* despuesDe) {
    salida.clear();
    if (auto f = abrir())
        return f;
    // The order is total (date, then id), so that reading on from an entry misses none and
    // repeats none, even with another copy of the program keeping readings meanwhile.
    const std::string sql = std::string("SELECT ") + columnasEnLista + " FROM lecturas" +
                            (despuesDe ? " WHERE fecha < ?1 OR (fecha = ?1 AND id < ?2)" : "") +
                            " ORDER BY fecha DESC, id DESC LIMIT ?3";
    Sentencia s(db, sql.c_str());
    if (!s.preparada())
        return fallo(s.error());
    if (despuesDe) {
        s.entero(1, despuesDe->fecha);
        s.entero(2, despuesDe->id);
    }
    s.entero(3, cuantas > std::size_t(INT64_MAX) ? INT64_MAX : std::int64_t(cuantas));
    s.entero(4, std::int64_t(largoEnLista) + 1);
    int rc;
    while ((rc = s.paso()) == SQLITE_ROW)
        salida.push_back(leerEntrada(s, largoEnLista));
    if (rc != SQLITE_DONE) {
        salida.clear();
        return fallo(sqlite3_extended_errcode(db));
    }
    return {};
}

FalloDiario Diario::leer(std::int64_t id, Entrada& salida) {
    if (auto f = abrir())
        return f;
    const std::string sql = std::string("SELECT ") + columnas + " FROM lecturas WHERE id = ?";
    Sentencia s(db, sql.c_str());
    if (!s.preparada())
        return fallo(s.error());
    s.entero(1, id);
    const int rc = s.paso();
    if (rc == SQLITE_DONE)
        return {Problema::noEsta, {}, 0};
    if (rc != SQLITE_ROW)
        return fallo(sqlite3_extended_errcode(db));
    salida = leerEntrada(s, std::numeric_limits<std::size_t>::max());
    return {};
}
