/*
 * Finds journal entries by words. Query and entry text go through the same folding, so a plain
 * substring search ignores case and accents. Busqueda resolves each word against the card names
 * once, into a bit mask, which leaves a mask test and a text search per entry. buscar lists the
 * journal, rereads cut entries and keeps the matches.
 */
#include "Busqueda.h"

#include "Catalogo.h"

#include <utility>

std::string normalizar(std::string_view texto) {
    // U+00C0..U+00FF folded to a lower-case letter without its accent; 0 keeps the letter.
    static constexpr char latin1[64 + 1] = "aaaaaaaceeeeiiii"    // ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ
                                           "dnooooo\0ouuuuy\0s"  // ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß
                                           "aaaaaaaceeeeiiii"    // àáâãäåæçèéêëìíîï
                                           "dnooooo\0ouuuuy\0y"; // ðñòóôõö÷øùúûüýþÿ
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c < 0x80) {
            r += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        } else if ((c == 0xc3) && i + 1 < texto.size()) {
            const auto d = static_cast<unsigned char>(texto[i + 1]);
            // É is C3 89: 0x89 & 0x3f is 9, so cp is 0xC9 and latin1[9] gives 'e'.
            const unsigned cp = 0xc0u + (d & 0x3fu);
            const char f = (d & 0xc0) == 0x80 ? latin1[cp - 0xc0] : 0;
            if (f) {
                r += f;
                ++i;
            } else {
                // Copies the lead byte alone; the next pass handles the byte after it, so × comes
                // through whole.
                r += texto[i];
            }
        } else {
            r += texto[i];
        }
    }
    return r;
}

Busqueda::Busqueda(std::string_view texto) {
    const std::string n = normalizar(texto);
    std::size_t i = 0;
    while (i < n.size()) {
        const std::size_t a = n.find_first_not_of(" \t\r\n", i);
        if (a == std::string::npos)
            break;
        std::size_t b = n.find_first_of(" \t\r\n", a);
        if (b == std::string::npos)
            b = n.size();
        Palabra p{n.substr(a, b - a), 0};
        // The 22 card numbers fit the 32-bit mask: "sol" is found in "XIX - El Sol", index 18, and
        // sets bit 18.
        for (std::size_t c = 0; c < catalogo.size(); ++c)
            if (normalizar(catalogo[c].nombre).find(p.texto) != std::string::npos)
                p.cartas |= 1u << c;
        p.enTusCartas = normalizar(hechaConTusCartas).find(p.texto) != std::string::npos;
        palabras.push_back(std::move(p));
        i = b;
    }
}

bool Busqueda::coincide(const Entrada& e) const {
    if (palabras.empty())
        return true;
    // Words hold no newline, so none can match across the end of the question and the start of the
    // notes.
    return coincide(normalizar(e.pregunta) + '\n' + normalizar(e.notas), e);
}

bool Busqueda::coincide(std::string_view textoNormalizado, const Entrada& e) const {
    // Card numbers outside 0..31 are skipped, as shifting by them would be undefined.
    std::uint32_t enLaLectura = 0;
    if (e.legible)
        for (int c : e.cartas)
            if (c >= 0 && c < 32)
                enLaLectura |= 1u << c;
    const bool tusCartas = e.legible && e.origen == Origen::tusCartas;
    for (const Palabra& p : palabras)
        if (!(p.cartas & enLaLectura) && !(p.enTusCartas && tusCartas) &&
            textoNormalizado.find(p.texto) == std::string_view::npos)
            return false;
    return true;
}

FalloDiario buscar(Diario& diario, std::string_view texto, std::vector<Entrada>& salida) {
    salida.clear();
    if (auto f = diario.listar(salida))
        return f;
    const Busqueda busqueda(texto);
    // Without words the full listing stands, cut entries included as they are.
    if (busqueda.vacia())
        return {};
    std::vector<Entrada> halladas;
    for (Entrada& e : salida) {
        if (e.recortada)
            if (auto f = diario.leer(e.id, e); f && f.problema != Problema::noEsta) {
                // Matches already moved out leave hollow entries here, so the list is emptied
                // before the failure is returned.
                salida.clear();
                return f;
            }
        if (busqueda.coincide(e))
            halladas.push_back(std::move(e));
    }
    salida = std::move(halladas);
    return {};
}
