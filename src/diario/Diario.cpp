#include "Diario.h"

#include "Conexion.h"
#include "Filas.h"
#include "Lugar.h"

#include <sqlite3.h>

#include <limits>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t sinLimite = std::numeric_limits<std::size_t>::max();

// Keeps `e` as a new row under `id` when that id is free, else under a new one: never 0, which
// is no entry's, even in a file whose ids were made by hand below it.
int insertar(sqlite3* db, const Entrada& e, std::int64_t id, std::int64_t& nuevo) {
    if (id == 0) {
        Sentencia mayor(db, "SELECT max(rowid) FROM lecturas");
        if (!mayor.preparada())
            return mayor.error();
        if (const int rc = mayor.paso(); rc != SQLITE_ROW)
            return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
        if (sqlite3_column_type(mayor.st, 0) == SQLITE_INTEGER && mayor.columnaEntera(0) < 0)
            id = 1;
    }
    Sentencia s(db, "INSERT INTO lecturas (id, fecha, pregunta, notas, a_favor, en_contra,"
                    " juicio, sentencia, sintesis, origen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!s.preparada())
        return s.error();
    if (id != 0)
        s.entero(1, id);
    s.entero(2, e.fecha);
    s.texto(3, e.pregunta);
    s.texto(4, e.notas);
    for (int k = 0; k < 5; ++k)
        s.entero(5 + k, e.cartas[std::size_t(k)]);
    s.entero(10, valorDeOrigen(e.origen));
    int rc = s.paso() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    if (rc == SQLITE_CONSTRAINT_PRIMARYKEY && id != 0) {
        sqlite3_reset(s.st);
        sqlite3_bind_null(s.st, 1);
        rc = s.paso() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    }
    nuevo = sqlite3_last_insert_rowid(db);
    return rc;
}

} // namespace

Diario::Diario(fs::path archivo) : ruta(std::move(archivo)), con(std::make_unique<Conexion>()) {}

Diario::~Diario() = default;

std::optional<Diario::Apartado> Diario::tomarApartado() {
    return std::exchange(apartado, std::nullopt);
}

FalloDiario Diario::abrir() {
    // Moved, deleted or replaced under it: the journal in use is the one at the path now.
    if (con->abierta() && !con->archivo.sigueEn(ruta))
        con->cerrar();
    if (con->abierta())
        return {};
    std::optional<fs::path> averiado;
    // Twice at most: a damaged file is set aside and a new journal started once.
    for (int intento = 0; intento < 2; ++intento) {
        bool averiada = false;
        FalloDiario f = con->abrir(ruta, averiada);
        if (!averiada) {
            if (!f && averiado)
                return rescatarEn(*averiado);
            return f;
        }
        // Never under another copy, which would go on writing to the file set aside.
        if (!con->archivo.soloParaMi()) {
            con->cerrar();
            return {Problema::averiadoEnUso, {}, SQLITE_CORRUPT};
        }
        fs::path destino;
        f = apartar(ruta, destino);
        con->cerrar();
        if (f)
            return f;
        averiado = destino;
        apartado = Apartado{destino, 0};
    }
    return {Problema::averiado, {}, SQLITE_CORRUPT};
}

// The readings still readable in the file set aside, carried into the new journal under the
// ids they had, so that a window holding one still edits it.
FalloDiario Diario::rescatarEn(const fs::path& averiado) {
    const std::vector<Entrada> salvadas = rescatar(averiado);
    if (salvadas.empty())
        return {};
    sqlite3* db = con->db;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < salvadas.size(); ++i) {
        std::int64_t id = 0;
        rc = insertar(db, salvadas[i], salvadas[i].id, id);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The new journal as it was; what could be saved stays in the file set aside.
        const FalloDiario f = con->fallo(rc);
        if (con->db && !sqlite3_get_autocommit(con->db))
            sqlite3_exec(con->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return f.problema == Problema::averiado ? f : FalloDiario{};
    }
    if (apartado)
        apartado->rescatadas = salvadas.size();
    return {};
}

FalloDiario Diario::guardar(Entrada& e) {
    if (!e.legible || e.recortada || !cartasValidas(e.cartas) || !fechaValida(e.fecha) ||
        !origenValido(e.origen))
        return {Problema::ilegible, {}, 0};
    if (auto f = abrir())
        return f;
    sqlite3* db = con->db;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bool cambiada = false;
    if (rc == SQLITE_OK && e.id != 0) {
        // The date, the cards and the origin too: a journal started anew may give that id to
        // another. A text not changed stays as the file has it, though it was shown with its bytes
        // that are not UTF-8 replaced.
        std::string pregunta = e.pregunta, notas = e.notas;
        {
            Sentencia antes(db, "SELECT CAST(pregunta AS BLOB), CAST(notas AS BLOB) FROM lecturas"
                                " WHERE rowid = ?");
            rc = antes.error();
            if (antes.preparada()) {
                antes.entero(1, e.id);
                rc = antes.paso();
                for (int k = 0; rc == SQLITE_ROW && k < 2; ++k) {
                    const auto* t =
                        static_cast<const unsigned char*>(sqlite3_column_blob(antes.st, k));
                    const auto n = static_cast<std::size_t>(sqlite3_column_bytes(antes.st, k));
                    std::string& texto = k == 0 ? pregunta : notas;
                    if (t && utf8Valido(t, n) == texto)
                        texto.assign(reinterpret_cast<const char*>(t), n);
                }
                rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
            }
        }
        Sentencia s(db, "UPDATE lecturas SET pregunta = ?, notas = ? WHERE rowid = ? AND fecha = ?"
                        " AND a_favor = ? AND en_contra = ? AND juicio = ? AND sentencia = ?"
                        " AND sintesis = ? AND origen = ?");
        if (rc == SQLITE_OK)
            rc = s.error();
        if (rc == SQLITE_OK) {
            s.texto(1, pregunta);
            s.texto(2, notas);
            s.entero(3, e.id);
            s.entero(4, e.fecha);
            for (int k = 0; k < 5; ++k)
                s.entero(5 + k, e.cartas[std::size_t(k)]);
            s.entero(10, valorDeOrigen(e.origen));
            rc = s.paso() == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
            cambiada = rc == SQLITE_OK && sqlite3_changes(db) > 0;
        }
    }
    std::int64_t id = e.id;
    if (rc == SQLITE_OK && !cambiada)
        rc = insertar(db, e, 0, id);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const FalloDiario f =
            con->fallo(rc); // before the rollback, which may change the system's error
        if (con->db && !sqlite3_get_autocommit(con->db))
            sqlite3_exec(con->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return f;
    }
    e.id = id;
    return {};
}

FalloDiario Diario::borrar(std::int64_t id) {
    if (auto f = abrir())
        return f;
    Sentencia s(con->db, "DELETE FROM lecturas WHERE rowid = ?");
    if (!s.preparada())
        return con->fallo(s.error());
    s.entero(1, id);
    // One statement, one transaction.
    if (s.paso() != SQLITE_DONE)
        return con->fallo(sqlite3_extended_errcode(con->db));
    return {};
}

FalloDiario Diario::listar(std::vector<Entrada>& salida) {
    return listar(salida, sinLimite);
}

FalloDiario Diario::listar(std::vector<Entrada>& salida, std::size_t cuantas,
                           const Entrada* despuesDe) {
    salida.clear();
    if (auto f = abrir())
        return f;
    sqlite3* db = con->db;
    // The order is total (date, then id), so that reading on from an entry misses none and
    // repeats none, even with another copy of the program keeping readings meanwhile. It
    // goes on from the date the file holds, which an unreadable entry does not show; NULLs
    // come last.
    const std::string sql =
        std::string("SELECT ") + columnasDeLista + " FROM lecturas" +
        (despuesDe ? " WHERE fecha < ?1 OR (fecha IS NULL AND ?1 IS NOT NULL) OR"
                     " (fecha IS ?1 AND rowid < ?2)"
                   : "") +
        " ORDER BY fecha DESC, rowid DESC LIMIT ?3";
    Sentencia s(db, sql.c_str());
    if (!s.preparada())
        return con->fallo(s.error());
    if (despuesDe) {
        Sentencia fecha(db, "SELECT fecha FROM lecturas WHERE rowid = ?");
        if (!fecha.preparada())
            return con->fallo(fecha.error());
        fecha.entero(1, despuesDe->id);
        const int rc = fecha.paso();
        if (rc == SQLITE_ROW)
            sqlite3_bind_value(s.st, 1, sqlite3_column_value(fecha.st, 0));
        else if (rc == SQLITE_DONE) // deleted meanwhile
            s.entero(1, despuesDe->fecha);
        else
            return con->fallo(sqlite3_extended_errcode(db));
        s.entero(2, despuesDe->id);
    }
    s.entero(3, cuantas > std::size_t(INT64_MAX) ? INT64_MAX : std::int64_t(cuantas));
    s.entero(4, std::int64_t(largoEnLista) + 1);
    int rc;
    while ((rc = s.paso()) == SQLITE_ROW)
        salida.push_back(filaLeida(s, largoEnLista));
    if (rc != SQLITE_DONE) {
        salida.clear();
        return con->fallo(sqlite3_extended_errcode(db));
    }
    return {};
}

FalloDiario Diario::leer(std::int64_t id, Entrada& salida) {
    if (auto f = abrir())
        return f;
    const std::string sql =
        std::string("SELECT ") + columnasDeFila + " FROM lecturas WHERE rowid = ?";
    Sentencia s(con->db, sql.c_str());
    if (!s.preparada())
        return con->fallo(s.error());
    s.entero(1, id);
    const int rc = s.paso();
    if (rc == SQLITE_DONE)
        return {Problema::noEsta, {}, 0};
    if (rc != SQLITE_ROW)
        return con->fallo(sqlite3_extended_errcode(con->db));
    salida = filaLeida(s, sinLimite);
    return {};
}
