#include "Filas.h"

#include "Conexion.h"

#include <sqlite3.h>

namespace {

// A text column, cut to `limite` bytes on a character's boundary when longer; false for NULL.
bool columnaTexto(Sentencia& s, int i, std::size_t limite, bool talCual, std::string& texto,
                  bool& recortada) {
    if (sqlite3_column_type(s.st, i) == SQLITE_NULL) {
        texto.clear();
        return false;
    }
    const auto* t = static_cast<const unsigned char*>(sqlite3_column_blob(s.st, i));
    std::size_t n = static_cast<std::size_t>(sqlite3_column_bytes(s.st, i));
    if (!t)
        n = 0;
    if (n > limite) {
        recortada = true;
        n = limite;
        while (n > 0 && (t[n] & 0xc0) == 0x80)
            --n;
    }
    texto = talCual ? std::string(reinterpret_cast<const char*>(t), n) : utf8Valido(t, n);
    // Each invalid byte becomes a three-byte U+FFFD: the cut must hold after that too.
    if (texto.size() > limite) {
        recortada = true;
        std::size_t m = limite;
        while (m > 0 && (static_cast<unsigned char>(texto[m]) & 0xc0) == 0x80)
            --m;
        texto.resize(m);
    }
    return true;
}

} // namespace

namespace {

// The bytes of the well-formed character at `t`, or 0; `bien` is how many of them start one.
std::size_t caracter(const unsigned char* t, std::size_t n, std::size_t& bien) {
    const unsigned char c = t[0];
    std::size_t largo = 0;
    unsigned char min = 0x80, max = 0xbf; // the second byte's range
    if (c < 0x80) {
        bien = 1;
        return 1;
    }
    if (c >= 0xc2 && c <= 0xdf) {
        largo = 2;
    } else if (c >= 0xe0 && c <= 0xef) {
        largo = 3;
        if (c == 0xe0)
            min = 0xa0; // no overlong form
        else if (c == 0xed)
            max = 0x9f; // no surrogate
    } else if (c >= 0xf0 && c <= 0xf4) {
        largo = 4;
        if (c == 0xf0)
            min = 0x90;
        else if (c == 0xf4)
            max = 0x8f; // nothing past U+10FFFF
    } else {
        bien = 0;
        return 0;
    }
    bien = 1;
    while (bien < largo && bien < n) {
        const unsigned char d = t[bien];
        if (d < (bien == 1 ? min : 0x80) || d > (bien == 1 ? max : 0xbf))
            break;
        ++bien;
    }
    return bien == largo ? largo : 0;
}

} // namespace

std::string utf8Valido(const unsigned char* t, std::size_t n) {
    if (n == 0)
        return {};
    std::string r;
    std::size_t hecho = 0, i = 0; // t[hecho, i) is well formed and not yet in r
    while (i < n) {
        if (t[i] < 0x80) {
            ++i;
            continue;
        }
        std::size_t bien = 0;
        if (const std::size_t largo = caracter(t + i, n - i, bien)) {
            i += largo;
            continue;
        }
        if (r.empty())
            r.reserve(n + 16);
        r.append(reinterpret_cast<const char*>(t + hecho), i - hecho);
        r += "\xef\xbf\xbd";
        i += bien > 0 ? bien : 1; // the longest start of a character, as one replacement
        hecho = i;
    }
    if (hecho == 0)
        return std::string(reinterpret_cast<const char*>(t), n);
    r.append(reinterpret_cast<const char*>(t + hecho), n - hecho);
    return r;
}

Entrada filaLeida(Sentencia& s, std::size_t limite, bool talCual) {
    Entrada e;
    e.id = s.columnaEntera(0);
    if (e.id == 0) // made by hand: 0 is a new entry's
        e.legible = false;
    if (sqlite3_column_type(s.st, 1) == SQLITE_INTEGER && fechaValida(s.columnaEntera(1)))
        e.fecha = s.columnaEntera(1);
    else
        e.legible = false;
    e.legible &= columnaTexto(s, 2, limite, talCual, e.pregunta, e.recortada);
    e.legible &= columnaTexto(s, 3, limite, talCual, e.notas, e.recortada);
    std::uint32_t vistas = 0;
    for (int k = 0; k < 5; ++k) {
        int& carta = e.cartas[std::size_t(k)];
        carta = -1;
        if (sqlite3_column_type(s.st, 4 + k) != SQLITE_INTEGER)
            continue;
        const std::int64_t c = s.columnaEntera(4 + k);
        if (c < 0 || c > 21 || (vistas & (1u << c)))
            continue; // a repeated card: the first stays
        vistas |= 1u << c;
        carta = static_cast<int>(c);
    }
    e.legible &= cartasValidas(e.cartas);
    if (sqlite3_column_type(s.st, 9) != SQLITE_INTEGER ||
        !origenDeValor(s.columnaEntera(9), e.origen))
        e.legible = false;
    return e;
}
