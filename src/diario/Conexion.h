#pragma once

// The journal's SQLite connection: opening a file, what it must be before anything is written
// to it, its schema and the migrations to it, and SQLite's failures in our terms.

#include "Archivos.h"
#include "Diario.h"

#include <cstdint>
#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement, finalized when it goes.
class Sentencia {
public:
    Sentencia(sqlite3* db, const char* sql);
    ~Sentencia();
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    bool preparada() const;
    int error() const { return rc; }
    void entero(int i, std::int64_t v);
    void texto(int i, const std::string& v);
    int paso();
    std::int64_t columnaEntera(int i);
    std::string columnaTexto(int i);
    sqlite3_stmt* st = nullptr;

private:
    int rc;
};

// A path as SQLite takes it: UTF-8.
std::string paraSqlite(const std::filesystem::path& p);

// The first column of a one-row statement, as an integer: SQLite's code.
int leerEntero(sqlite3* db, const char* sql, std::int64_t& valor);

// The application id of a journal: "Vion".
inline constexpr std::int64_t idDeVironda = 1449751150;

class Conexion {
public:
    Conexion() = default;
    ~Conexion() { cerrar(); }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Opens the journal at `ruta`, made if missing: one of ours, of a version this program
    // reads, sound, and migrated to this version. A file damaged as a file sets `averiada`:
    // it is closed then, but still held, so that it can be set aside.
    FalloDiario abrir(const std::filesystem::path& ruta, bool& averiada);
    void cerrar();
    bool abierta() const { return db != nullptr; }

    // SQLite's code in our terms. A damaged file is closed: the next opening checks it.
    FalloDiario fallo(int codigo);

    sqlite3* db = nullptr;
    // The file, held while it is open: no other copy moves it away meanwhile.
    ArchivoEnUso archivo;
};
