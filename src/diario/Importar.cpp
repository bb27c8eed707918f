#include "Conexion.h"
#include "Diario.h"

#include <sqlite3.h>

namespace {

// The date and the cards of `e`, from parameter 1 on: the reading as the journal knows it.
void fechaYCartas(Sentencia& s, const Entrada& e) {
    s.entero(1, e.fecha);
    for (int k = 0; k < 5; ++k)
        s.entero(2 + k, e.cartas[std::size_t(k)]);
}

// How often `seguir` is asked: often enough for a progress bar, seldom enough to cost nothing.
constexpr std::size_t cadaCuantas = 256;

} // namespace

FalloDiario Diario::importar(const std::vector<Entrada>& entradas, std::size_t& anadidas,
                             std::size_t& yaEstaban,
                             const std::function<bool(std::size_t)>& seguir) {
    anadidas = yaEstaban = 0;
    // Checked whole before anything is written: one bad entry and nothing changes.
    for (const Entrada& e : entradas)
        if (!e.legible || e.recortada || !cartasValidas(e.cartas) || !fechaValida(e.fecha))
            return {Problema::ilegible, {}, 0};
    if (auto f = abrir())
        return f;
    sqlite3* db = con->db;
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    std::size_t nuevas = 0, estaban = 0;
    {
        // Found by the date's index; the cards tell readings of the same second apart.
        Sentencia buscar(db, "SELECT 1 FROM lecturas WHERE fecha = ?1 AND a_favor = ?2 AND"
                             " en_contra = ?3 AND juicio = ?4 AND sentencia = ?5 AND"
                             " sintesis = ?6 LIMIT 1");
        Sentencia insertar(db, "INSERT INTO lecturas (fecha, a_favor, en_contra, juicio,"
                               " sentencia, sintesis, pregunta, notas, origen)"
                               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        if (rc == SQLITE_OK)
            rc = !buscar.preparada() ? buscar.error() : insertar.error();
        for (std::size_t i = 0; rc == SQLITE_OK && i < entradas.size(); ++i) {
            if (seguir && i % cadaCuantas == 0 && !seguir(i)) {
                rc = SQLITE_INTERRUPT;
                break;
            }
            const Entrada& e = entradas[i];
            fechaYCartas(buscar, e);
            const int paso = buscar.paso();
            sqlite3_reset(buscar.st);
            if (paso == SQLITE_ROW) {
                ++estaban;
                continue;
            }
            if (paso != SQLITE_DONE) {
                rc = sqlite3_extended_errcode(db);
                break;
            }
            fechaYCartas(insertar, e);
            sqlite3_bind_text(insertar.st, 7, e.pregunta.data(), int(e.pregunta.size()),
                              SQLITE_STATIC);
            sqlite3_bind_text(insertar.st, 8, e.notas.data(), int(e.notas.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insertar.st, 9, valorDeOrigen(e.origen));
            rc =
                sqlite3_step(insertar.st) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
            sqlite3_reset(insertar.st);
            ++nuevas;
        }
        if (rc == SQLITE_OK && seguir && !seguir(entradas.size()))
            rc = SQLITE_INTERRUPT;
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_INTERRUPT) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return {Problema::otro, {}, SQLITE_INTERRUPT};
    }
    if (rc != SQLITE_OK) {
        // Before the rollback, which may change the system's error.
        const FalloDiario f = con->fallo(rc);
        if (con->db && !sqlite3_get_autocommit(con->db))
            sqlite3_exec(con->db, "ROLLBACK", nullptr, nullptr, nullptr);
        return f;
    }
    anadidas = nuevas;
    yaEstaban = estaban;
    return {};
}
