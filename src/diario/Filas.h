#pragma once

// A row of the journal's table made an entry: every value checked, since the file may have
// been written by anything.

#include "Entrada.h"

#include <cstddef>
#include <string>

class Sentencia;

// The table's columns, in the order filaLeida() reads them: the texts as bytes, whatever
// their type, and the rowid, which a table remade by hand without its key still has.
inline constexpr const char* columnasDeFila =
    "rowid, fecha, CAST(pregunta AS BLOB), CAST(notas AS BLOB), a_favor, en_contra, juicio,"
    " sentencia, sintesis, origen";
// The same in a file of version 1, before the origin was kept: every reading of then was drawn
// here. Only a damaged file set aside is read as it is; any other is migrated first.
inline constexpr const char* columnasDeFilaV1 =
    "rowid, fecha, CAST(pregunta AS BLOB), CAST(notas AS BLOB), a_favor, en_contra, juicio,"
    " sentencia, sintesis, 0";
// The same, with a list's cut of the texts in ?4: one byte more than it keeps tells it was cut.
// SQLite's substr() of an empty blob is NULL, which only a NULL may be here.
inline constexpr const char* columnasDeLista =
    "rowid, fecha,"
    " ifnull(substr(CAST(pregunta AS BLOB), 1, ?4), CAST(pregunta AS BLOB)),"
    " ifnull(substr(CAST(notas AS BLOB), 1, ?4), CAST(notas AS BLOB)),"
    " a_favor, en_contra, juicio, sentencia, sintesis, origen";

// `n` bytes with every one that is not part of well-formed UTF-8 shown as U+FFFD.
std::string utf8Valido(const unsigned char* t, std::size_t n);

// The current row, its texts cut to `limite` bytes on a character's boundary. `talCual`
// keeps their bytes as they are, for copying them.
Entrada filaLeida(Sentencia& s, std::size_t limite, bool talCual = false);
