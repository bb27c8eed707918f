#pragma once

// What the journal says of a period: how many readings fall in it and how often each card
// came, in any position and in each of the five, counted by the database; and what chance
// alone would give.

#include "Diario.h"

#include <array>
#include <cstdint>
#include <limits>

// The readings from `desde` to `hasta`, both included: seconds since 1970, UTC.
struct Periodo {
    std::int64_t desde = std::numeric_limits<std::int64_t>::min();
    std::int64_t hasta = std::numeric_limits<std::int64_t>::max();
};

struct Resumen {
    // Readings in the period. A row that makes no reading (Entrada::legible) counts nowhere.
    std::int64_t lecturas = 0;
    // veces[card][position]: how many of them had that card in that position.
    std::array<std::array<std::int64_t, 5>, 22> veces{};
    // In any position: a card comes at most once in a reading.
    std::int64_t total(int carta) const;
};

// Counts the readings of `periodo` with SQL aggregates, never reading the entries themselves.
FalloDiario resumir(Diario& diario, const Periodo& periodo, Resumen& salida);

// Each reading lays five distinct cards of the 22: a given card comes in 5/22 of them, and in
// each position in 1/22.
inline constexpr double azarEnLectura = 5.0 / 22;
inline constexpr double azarEnPosicion = 1.0 / 22;

// The two-sided exact binomial test: the chance, with `n` readings of which each shows the
// card with probability `p`, of a count as unlikely as `k` or less likely (the outcomes whose
// own probability is no greater than that of `k`, as R's binom.test sums them).
double pBinomial(std::int64_t k, std::int64_t n, double p);

// 5 % over the 22 cards together: Bonferroni's correction, 0.05 / 22 for each card.
inline constexpr double nivelPorCarta = 0.05 / 22;

enum class Desvio { ninguno, mas, menos };
// Whether a card that came `k` times in `n` readings came markedly more or less often than
// chance gives, by the test above at `nivelPorCarta`.
Desvio desvio(std::int64_t k, std::int64_t n);

// The fewest readings with which a card that never came would be marked: with fewer, no
// absence can be told from chance, and the figures say little yet.
std::int64_t lecturasSuficientes();
