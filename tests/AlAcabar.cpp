// Linked into every test program: once main has returned, and the application object with it,
// the process waits for its threads that are still ending before it exits (Salida.h).
#include "Salida.h"

#include <cstdlib>

namespace {
[[maybe_unused]] const int alAcabar = (prepararSalida(), std::atexit(esperarHilosQueAcaban));
}
