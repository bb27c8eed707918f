#include "Resumen.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// A row that makes a reading, as the store reads one (Entrada::legible): an integer date a
// window can show, both texts present, five distinct integer cards 0..21. The period's bounds
// are ?1 and ?2, inside the dates that can be shown, so that the index on the date is used.
constexpr const char* legiblesDelPeriodo =
    "SELECT a_favor, en_contra, juicio, sentencia, sintesis FROM lecturas"
    " WHERE fecha BETWEEN ?1 AND ?2 AND typeof(fecha) = 'integer'"
    " AND pregunta IS NOT NULL AND notas IS NOT NULL"
    " AND typeof(a_favor) = 'integer' AND typeof(en_contra) = 'integer'"
    " AND typeof(juicio) = 'integer' AND typeof(sentencia) = 'integer'"
    " AND typeof(sintesis) = 'integer'"
    " AND a_favor BETWEEN 0 AND 21 AND en_contra BETWEEN 0 AND 21 AND juicio BETWEEN 0 AND 21"
    " AND sentencia BETWEEN 0 AND 21 AND sintesis BETWEEN 0 AND 21"
    " AND a_favor NOT IN (en_contra, juicio, sentencia, sintesis)"
    " AND en_contra NOT IN (juicio, sentencia, sintesis)"
    " AND juicio NOT IN (sentencia, sintesis) AND sentencia <> sintesis";

// Position, card and count: one pass over the period's readings, grouped five ways.
std::string consulta() {
    static const char* posiciones[] = {"a_favor", "en_contra", "juicio", "sentencia", "sintesis"};
    std::string sql = std::string("WITH l AS MATERIALIZED (") + legiblesDelPeriodo + ") ";
    for (int k = 0; k < 5; ++k) {
        if (k > 0)
            sql += " UNION ALL ";
        sql += "SELECT " + std::to_string(k) + ", " + posiciones[k] +
               ", count(*) FROM l GROUP BY " + posiciones[k];
    }
    return sql;
}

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
    sqlite3_stmt* st = nullptr;
    const std::string sql = consulta();
    int rc = sqlite3_prepare_v2(diario.db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        return diario.fallo(rc);
    }
    sqlite3_bind_int64(st, 1, std::max(periodo.desde, primeraFecha));
    sqlite3_bind_int64(st, 2, std::min(periodo.hasta, ultimaFecha));
    Resumen r;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int k = sqlite3_column_int(st, 0);
        const int carta = sqlite3_column_int(st, 1);
        if (k >= 0 && k < 5 && carta >= 0 && carta < 22)
            r.veces[std::size_t(carta)][std::size_t(k)] = sqlite3_column_int64(st, 2);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        return diario.fallo(sqlite3_extended_errcode(diario.db));
    // Each reading has one card in the first position.
    for (int c = 0; c < 22; ++c)
        r.lecturas += r.veces[std::size_t(c)][0];
    salida = r;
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
