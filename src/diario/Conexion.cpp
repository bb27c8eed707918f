#include "Conexion.h"

#include <sqlite3.h>

#include <string_view>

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
    "PRAGMA application_id = 1449751150;",
    // Where a reading's cards came from (Origen: 0 drawn here, 1 the user's own), every reading
    // of before drawn here. No CHECK: SQLite would test every row against all of the table's,
    // and a row one of them refuses, which a file made elsewhere may hold and which is read as
    // unreadable, would stop the migration. The value is checked when read.
    "ALTER TABLE lecturas ADD COLUMN origen INTEGER NOT NULL DEFAULT 0;",
};

// Long enough for the other copy of the program to finish its change.
constexpr int esperaOcupado = 10000; // ms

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

bool esAveria(int rc) {
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

// Its pages, never its rows: a value a CHECK refuses, or a NULL, is a bad row, read as such.
int chequear(sqlite3* db, bool& sano) {
    sano = false;
    int rc = sqlite3_exec(db, "PRAGMA ignore_check_constraints = 1", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    {
        Sentencia s(db, "PRAGMA integrity_check(1000)");
        rc = s.error();
        if (s.preparada()) {
            sano = true;
            while ((rc = s.paso()) == SQLITE_ROW) {
                const std::string linea = s.columnaTexto(0);
                if (linea != "ok" && !std::string_view(linea).starts_with("NULL value in "))
                    sano = false;
            }
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
    }
    const int rc2 =
        sqlite3_exec(db, "PRAGMA ignore_check_constraints = 0", nullptr, nullptr, nullptr);
    return rc != SQLITE_OK ? rc : rc2;
}

// The version, the owner and whether anything is in the file, read at one moment: another
// copy may be making the journal meanwhile.
int leerCabecera(sqlite3* db, std::int64_t& version, std::int64_t& id, std::int64_t& objetos) {
    Sentencia s(db, "SELECT v.user_version, a.application_id, (SELECT count(*) FROM sqlite_master)"
                    " FROM pragma_user_version AS v, pragma_application_id AS a");
    if (!s.preparada())
        return s.error();
    const int rc = s.paso();
    if (rc != SQLITE_ROW)
        return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    version = s.columnaEntera(0);
    id = s.columnaEntera(1);
    objetos = s.columnaEntera(2);
    return SQLITE_OK;
}

// Ours, or nobody's yet: another program's database is never written to. Before version 1 a
// file of ours is empty.
FalloDiario comprobarDueno(std::int64_t version, std::int64_t id, std::int64_t objetos) {
    if (version > 0 || id != 0)
        return id == idDeVironda ? FalloDiario{} : FalloDiario{Problema::ajeno, {}, int(id)};
    return objetos > 0 ? FalloDiario{Problema::ajeno, {}, 0} : FalloDiario{};
}

// A version this program reads: a newer one or one below 0 is left as it is.
FalloDiario comprobarVersion(std::int64_t version) {
    if (version < 0)
        return {Problema::versionRara, {}, version < INT32_MIN ? INT32_MIN : int(version)};
    if (version > versionDiario)
        return {Problema::masNuevo, {}, version > INT32_MAX ? INT32_MAX : int(version)};
    return {};
}

} // namespace

Sentencia::Sentencia(sqlite3* db, const char* sql) {
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
}

Sentencia::~Sentencia() {
    sqlite3_finalize(st);
}

bool Sentencia::preparada() const {
    return rc == SQLITE_OK;
}

void Sentencia::entero(int i, std::int64_t v) {
    sqlite3_bind_int64(st, i, v);
}

void Sentencia::texto(int i, const std::string& v) {
    sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
}

int Sentencia::paso() {
    return sqlite3_step(st);
}

std::int64_t Sentencia::columnaEntera(int i) {
    return sqlite3_column_int64(st, i);
}

std::string Sentencia::columnaTexto(int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, i)))
             : std::string();
}

std::string paraSqlite(const fs::path& p) {
#ifdef _WIN32
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
#else
    return p.string();
#endif
}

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

void Conexion::cerrar() {
    sqlite3_close_v2(db);
    db = nullptr;
    archivo.soltar();
}

FalloDiario Conexion::fallo(int codigo) {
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

FalloDiario Conexion::abrir(const fs::path& ruta, bool& averiada) {
    averiada = false;
    if (db)
        return {};
    // Again when another copy moved the file away while it was being opened.
    for (int intento = 0; intento < 5; ++intento) {
        cerrar();
        if (const long e = crearCarpetaPrivada(ruta.parent_path()))
            return {Problema::sinCarpeta, falloDelSistema(e), static_cast<int>(e)};
        if (const long e = crearArchivoPrivado(ruta))
            return {Problema::noSeEscribe, falloDelSistema(e), static_cast<int>(e)};
        if (const long e = archivo.tomar(ruta)) {
            const FalloEscritura s = falloDelSistema(e);
            if (s.motivo == Motivo::enUso)
                return {Problema::ocupado, {}, static_cast<int>(e)};
            return {Problema::noSeEscribe, s, static_cast<int>(e)};
        }
        for (const char* sufijo : {"-wal", "-shm"})
            igualarPermisos(ruta, fs::path(ruta) += sufijo);
        int rc = sqlite3_open_v2(paraSqlite(ruta).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) {
            const FalloDiario f = fallo(rc);
            cerrar();
            if (!existe(ruta))
                continue;
            return f;
        }
        if (!archivo.sigueEn(ruta))
            continue;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, esperaOcupado);

        // Read before anything is written: a file we cannot keep is left exactly as it is,
        // its journal mode too.
        std::int64_t version = 0, id = 0, objetos = 0;
        FalloDiario f;
        rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            rc = leerCabecera(db, version, id, objetos);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK)
            f = comprobarVersion(version);
        if (rc == SQLITE_OK && !f)
            f = comprobarDueno(version, id, objetos);
        bool sano = false;
        if (rc == SQLITE_OK && !f)
            rc = chequear(db, sano);
        if (f) {
            cerrar();
            return f;
        }
        if (esAveria(rc) || (rc == SQLITE_OK && !sano)) {
            sqlite3_close_v2(db);
            db = nullptr;
            averiada = true;
            return {Problema::averiado, {}, SQLITE_CORRUPT};
        }
        if (rc != SQLITE_OK) {
            f = fallo(rc);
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
            // Another copy may have migrated it meanwhile, or put something else there.
            if (rc == SQLITE_OK)
                rc = leerCabecera(db, version, id, objetos);
            if (rc == SQLITE_OK)
                f = comprobarVersion(version);
            if (rc == SQLITE_OK && !f)
                f = comprobarDueno(version, id, objetos);
            for (; rc == SQLITE_OK && !f && version < versionDiario; ++version)
                rc = sqlite3_exec(db, migraciones[version], nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK && !f) {
                const std::string v = "PRAGMA user_version = " + std::to_string(versionDiario);
                rc = sqlite3_exec(db, v.c_str(), nullptr, nullptr, nullptr);
            }
            if (rc == SQLITE_OK && !f)
                rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK || f) {
                if (!f)
                    f = fallo(rc);
                cerrar(); // rolls back
                return f;
            }
        }
        return {};
    }
    return {Problema::ocupado, {}, SQLITE_BUSY};
}
