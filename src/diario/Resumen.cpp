#include "Resumen.h"

#include "Conexion.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// What one statement counts: readings, and each card in each position.
struct Cuenta {
    std::int64_t lecturas = 0;
    std::int64_t veces[22][5];
};

// The aggregate the period's rows go through: five cards a row. A row counts only if it
// makes a reading as the store reads one (Entrada::legible): five integer cards 0..21, all
// distinct. One pass inside SQLite, a few times quicker than five GROUP BYs, which sort.
void contarFila(sqlite3_context* ctx, int n, sqlite3_value** v) {
    auto* c = static_cast<Cuenta*>(sqlite3_aggregate_context(ctx, sizeof(Cuenta)));
    if (!c || n != 5)
        return;
    int cartas[5];
    std::uint32_t vistas = 0;
    for (int k = 0; k < 5; ++k) {
        if (sqlite3_value_type(v[k]) != SQLITE_INTEGER)
            return;
        const sqlite3_int64 carta = sqlite3_value_int64(v[k]);
        if (carta < 0 || carta > 21 || (vistas & (1u << carta)))
            return;
        vistas |= 1u << carta;
        cartas[k] = int(carta);
    }
    ++c->lecturas;
    for (int k = 0; k < 5; ++k)
        ++c->veces[cartas[k]][k];
}

// The counts as a blob; NULL when no row came.
void darCuenta(sqlite3_context* ctx) {
    auto* c = static_cast<Cuenta*>(sqlite3_aggregate_context(ctx, 0));
    if (!c)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_blob(ctx, c, int(sizeof(Cuenta)), SQLITE_TRANSIENT);
}

// The period's rows with a date a window can show, both texts present and an origin known,
// whichever it is; the cards are checked by the aggregate. Over the whole journal the table is
// scanned (quicker than its index over every row); a period uses the index on the date.
constexpr const char* sqlTodo =
    "SELECT vironda_cuenta(a_favor, en_contra, juicio, sentencia, sintesis) FROM lecturas"
    " WHERE +fecha BETWEEN ?1 AND ?2 AND typeof(fecha) = 'integer'"
    " AND pregunta IS NOT NULL AND notas IS NOT NULL"
    " AND typeof(origen) = 'integer' AND origen IN (0, 1)";
constexpr const char* sqlPeriodo =
    "SELECT vironda_cuenta(a_favor, en_contra, juicio, sentencia, sintesis) FROM lecturas"
    " WHERE fecha BETWEEN ?1 AND ?2 AND typeof(fecha) = 'integer'"
    " AND pregunta IS NOT NULL AND notas IS NOT NULL"
    " AND typeof(origen) = 'integer' AND origen IN (0, 1)";

// The dates a window can show (fechaValida).
constexpr std::int64_t primeraFecha = -62135596800;
constexpr std::int64_t ultimaFecha = 253402300799;

double logBinomial(std::int64_t i, std::int64_t n, double p) {
    const double di = double(i), dn = double(n);
    return std::lgamma(dn + 1) - std::lgamma(di + 1) - std::lgamma(dn - di + 1) + di * std::log(p) +
           (dn - di) * std::log1p(-p);
}

} // namespace

std::int64_t Resumen::total(int carta) const {
    std::int64_t t = 0;
    for (const std::int64_t v : veces[std::size_t(carta)])
        t += v;
    return t;
}

FalloDiario resumir(Diario& diario, const Periodo& periodo, Resumen& salida) {
    salida = Resumen{};
    if (auto f = diario.abrir())
        return f;
    sqlite3* db = diario.con->db;
    // Direct only: no trigger or view of a file from elsewhere can call it.
    int rc = sqlite3_create_function_v2(db, "vironda_cuenta", 5,
                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                        nullptr, nullptr, contarFila, darCuenta, nullptr);
    if (rc != SQLITE_OK)
        return diario.con->fallo(rc);
    const std::int64_t desde = std::max(periodo.desde, primeraFecha);
    const std::int64_t hasta = std::min(periodo.hasta, ultimaFecha);
    const bool todo = desde == primeraFecha && hasta == ultimaFecha;
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, todo ? sqlTodo : sqlPeriodo, -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        return diario.con->fallo(rc);
    }
    sqlite3_bind_int64(st, 1, desde);
    sqlite3_bind_int64(st, 2, hasta);
    rc = sqlite3_step(st);
    Cuenta c{};
    if (rc == SQLITE_ROW && sqlite3_column_bytes(st, 0) == int(sizeof(Cuenta)))
        std::memcpy(&c, sqlite3_column_blob(st, 0), sizeof(Cuenta));
    if (rc == SQLITE_ROW)
        rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return diario.con->fallo(sqlite3_extended_errcode(db));
    salida.lecturas = c.lecturas;
    for (int carta = 0; carta < 22; ++carta)
        for (int k = 0; k < 5; ++k)
            salida.veces[std::size_t(carta)][std::size_t(k)] = c.veces[carta][k];
    return {};
}

double pBinomial(std::int64_t k, std::int64_t n, double p) {
    if (n <= 0 || k < 0 || k > n || p <= 0 || p >= 1)
        return 1;
    // The outcomes counted are those no likelier than k, with R's tolerance for rounding.
    const double limite = logBinomial(k, n, p) + 1e-7;
    const std::int64_t moda =
        std::clamp(std::int64_t(std::floor(double(n + 1) * p)), std::int64_t(0), n);
    if (logBinomial(moda, n, p) <= limite)
        return 1;
    // Below the mode the probabilities rise, above it they fall: each side's outcomes no
    // likelier than k are a tail, found by halving and summed outwards until what is left
    // is too small to matter.
    std::int64_t lo = 0, hi = moda; // the first of [0, moda] likelier than k
    while (lo < hi) {
        const std::int64_t m = lo + (hi - lo) / 2;
        if (logBinomial(m, n, p) > limite)
            hi = m;
        else
            lo = m + 1;
    }
    const std::int64_t a = lo - 1; // the lower tail ends here (-1: none)
    lo = moda;
    hi = n + 1; // the first of (moda, n] no likelier than k
    while (lo < hi) {
        const std::int64_t m = lo + (hi - lo) / 2;
        if (logBinomial(m, n, p) <= limite)
            hi = m;
        else
            lo = m + 1;
    }
    const std::int64_t b = lo; // the upper tail starts here (n + 1: none)
    const double escala = logBinomial(k, n, p);
    double suma = 0;
    for (std::int64_t i = a; i >= 0; --i) {
        const double r = logBinomial(i, n, p) - escala;
        suma += std::exp(r);
        if (r < -60)
            break;
    }
    for (std::int64_t i = b; i <= n; ++i) {
        const double r = logBinomial(i, n, p) - escala;
        suma += std::exp(r);
        if (r < -60)
            break;
    }
    return std::min(1.0, suma * std::exp(escala));
}

std::int64_t lecturasSuficientes() {
    static const std::int64_t n = [] {
        std::int64_t i = 1;
        while (pBinomial(0, i, azarEnLectura) >= nivelPorCarta)
            ++i;
        return i;
    }();
    return n;
}

Desvio desvio(std::int64_t k, std::int64_t n) {
    if (n < lecturasSuficientes() || pBinomial(k, n, azarEnLectura) >= nivelPorCarta)
        return Desvio::ninguno;
    return double(k) > double(n) * azarEnLectura ? Desvio::mas : Desvio::menos;
}
