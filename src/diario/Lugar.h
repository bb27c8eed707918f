#pragma once

// Where the journal lives, and a damaged one set aside with what can still be read of it.

#include "Diario.h"

#include <filesystem>
#include <vector>

// Moves the damaged file at `ruta` to a new name beside it, with its side files under the
// names SQLite looks for: all of them, or none when a rename fails. `destino` is where.
FalloDiario apartar(const std::filesystem::path& ruta, std::filesystem::path& destino);

// The readings that can still be read in the damaged file `averiado`, oldest first, their
// texts as they were. They are read from a copy, its header mended when it is gone, so that
// the file is left exactly as it was.
std::vector<Entrada> rescatar(const std::filesystem::path& averiado);
