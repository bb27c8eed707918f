#pragma once

// Where a reading's cards came from: drawn here, or laid out by hand from the user's own deck
// and noted here.
enum class Origen { aqui, tusCartas };
