#pragma once

// Where a reading's cards came from: drawn here, or laid out by hand from the user's own deck
// and noted here.
enum class Origen { aqui, tusCartas };

// What a reading done with the user's cards says of it, after its date; a search finds it by
// these words.
inline constexpr const char* hechaConTusCartas = "hecha con tus cartas";
