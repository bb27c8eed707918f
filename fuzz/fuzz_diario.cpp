// A journal file made from the input, opened, listed whole and from its second entry on,
// searched, every entry read, one reading changed and the unreadable ones deleted: no crash,
// no leak, no undefined behaviour, and every entry handed out is one the windows can show.
//
// An input that starts as an SQLite file, or with a header of zeros, is the file itself (the
// seeds are journals the tests make); any other input builds one: a schema, a version, an
// owner, and rows of any types.
#include "Busqueda.h"
#include "Diario.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Aborting is how a libFuzzer target reports a broken rule: the process dies on the spot and the
// fuzzer keeps the input that led there.
void fallar(const char* por) {
    std::fprintf(stderr, "fuzz_diario: %s\n", por);
    std::abort();
}

// tmpfs: a run costs microseconds, not a disk's sync.
const fs::path& carpeta() {
    // Made once, at the first call. The process id in the name keeps fuzzing jobs that run side by
    // side out of each other's journal.
    static const fs::path c = [] {
        fs::path p = fs::path("/dev/shm") / ("fuzz-diario-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return c;
}

// Takes the input apart from front to back without owning it. Past the end it yields zeros and
// empty strings, so construir can ask for values without checking what is left.
struct Lector {
    const std::uint8_t* p;
    std::size_t n;
    bool vacio() const { return n == 0; }
    std::uint8_t byte() {
        if (!n)
            return 0;
        --n;
        return *p++;
    }
    std::string bytes(std::size_t cuantos) {
        // Cut to what remains before the copy, so that p never moves past the end: asking for 200
        // bytes with 3 left gives those 3.
        cuantos = std::min(cuantos, n);
        std::string r(reinterpret_cast<const char*>(p), cuantos);
        p += cuantos;
        n -= cuantos;
        return r;
    }
    // Big-endian, in unsigned arithmetic so that the shifts can't overflow a signed value. If the
    // input runs out midway the low bytes are zero: a lone last byte 01 gives 1 << 56, not 1.
    std::int64_t entero() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | byte();
        return std::int64_t(v);
    }
};

// From the strictest table to none of the expected name. With only the table otra, the INSERT in
// construir doesn't compile and no row is added.
const char* const esquemas[] = {
    "CREATE TABLE lecturas (id INTEGER PRIMARY KEY AUTOINCREMENT, fecha INTEGER NOT NULL,"
    " pregunta TEXT NOT NULL, notas TEXT NOT NULL,"
    " a_favor INTEGER NOT NULL CHECK (a_favor BETWEEN 0 AND 21),"
    " en_contra INTEGER NOT NULL CHECK (en_contra BETWEEN 0 AND 21),"
    " juicio INTEGER NOT NULL CHECK (juicio BETWEEN 0 AND 21),"
    " sentencia INTEGER NOT NULL CHECK (sentencia BETWEEN 0 AND 21),"
    " sintesis INTEGER NOT NULL CHECK (sintesis BETWEEN 0 AND 21));"
    "CREATE INDEX lecturas_por_fecha ON lecturas (fecha);",
    // Remade by hand without its constraints, or its key.
    "CREATE TABLE lecturas (id INTEGER PRIMARY KEY, fecha, pregunta, notas, a_favor, en_contra,"
    " juicio, sentencia, sintesis);",
    "CREATE TABLE lecturas (id, fecha, pregunta, notas, a_favor, en_contra, juicio, sentencia,"
    " sintesis);",
    "CREATE TABLE otra (x, y);",
    "",
};

// The file the input describes.
std::string construir(Lector l) {
    // The database is built in memory and its image returned as a string. Every choice comes from
    // the reader's bytes in a fixed order, so the same input gives the same schema, header and
    // rows.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    const std::uint8_t cabeza = l.byte();
    sqlite3_exec(db, esquemas[cabeza % std::size(esquemas)], nullptr, nullptr, nullptr);
    const std::uint8_t v = l.byte();
    // 200 of the 256 byte values give version 1, so that few inputs stop at the header. From 245
    // on, eight more bytes are read and cut to an int.
    const int version = v < 200 ? 1 : v < 215 ? 0 : v < 230 ? -1 : v < 245 ? 2 : int(l.entero());
    const std::uint8_t dueno = l.byte();
    const std::int64_t id = dueno < 200 ? 1449751150 : dueno < 230 ? 0 : l.entero();
    sqlite3_exec(db,
                 ("PRAGMA user_version = " + std::to_string(version) +
                  "; PRAGMA application_id = " + std::to_string(std::int32_t(id)) +
                  "; PRAGMA ignore_check_constraints = 1")
                     .c_str(),
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO lecturas (id, fecha, pregunta, notas, a_favor, en_contra,"
                       " juicio, sentencia, sintesis) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    // A row begun on the last bytes is still completed: the reader then gives type 0, so its
    // remaining columns become null.
    for (int fila = 0; st && !l.vacio() && fila < 12; ++fila) {
        for (int c = 1; c <= 9; ++c) {
            const std::uint8_t tipo = l.byte();
            switch (tipo % 8) {
            case 0:
                sqlite3_bind_null(st, c);
                break;
            case 1:
                sqlite3_bind_int64(st, c, l.entero());
                break;
            case 2: {
                // The length comes first, in one byte, so at most 255. The bytes aren't checked,
                // so the text may be broken UTF-8 or hold zeros. SQLITE_TRANSIENT makes SQLite
                // copy it, which is needed because t dies before the row is stepped.
                const std::string t = l.bytes(l.byte());
                sqlite3_bind_text(st, c, t.data(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case 3: {
                const std::string t = l.bytes(l.byte());
                sqlite3_bind_blob(st, c, t.data(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            case 4:
                sqlite3_bind_double(st, c, double(l.entero()) / 7.0);
                break;
            case 5: { // a long text, now and then one a list cuts
                // Bits 3 and 4 choose the length, the top three the excess. Type 13 gives 300
                // letters; type 5 gives exactly largoEnLista, which still fits a list; type 37
                // gives one more, since 37 / 32 is 1.
                const std::size_t largo = (tipo & 0x18) ? 300 : largoEnLista + tipo / 32;
                const std::string t(largo, char('a' + tipo % 26));
                sqlite3_bind_text(st, c, t.data(), int(t.size()), SQLITE_TRANSIENT);
                break;
            }
            // The small number runs from -1 to 22, one step beyond the cards at each end. A null
            // id lets SQLite number the row where id is the INTEGER PRIMARY KEY; in the table
            // without a key it stays null.
            default: // the common case: a small number, a card or an id
                if (c == 1)
                    sqlite3_bind_null(st, c);
                else
                    sqlite3_bind_int64(st, c, std::int64_t(l.byte() % 24) - 1);
                break;
            }
        }
        // The result isn't looked at: a row refused for a repeated id or a null in a NOT NULL
        // column is just left out, and the next goes on. Reset keeps the old bindings, but the
        // loop binds all nine again.
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    // Before the close, which SQLite refuses while a statement is open. Finalizing a null one does
    // nothing.
    sqlite3_finalize(st);
    sqlite3_int64 tamano = 0;
    // Flags of 0 ask for a copy that the caller must release with sqlite3_free. If none is given
    // the length is taken as 0 and the result is empty.
    unsigned char* datos = sqlite3_serialize(db, "main", &tamano, 0);
    std::string r(reinterpret_cast<const char*>(datos), std::size_t(datos ? tamano : 0));
    sqlite3_free(datos);
    sqlite3_close(db);
    return r;
}

// Strict decoding, one character per turn: it refuses stray or missing continuation bytes,
// overlong forms, surrogates and anything above U+10FFFF. Empty text is valid.
bool utf8Valido(const std::string& t) {
    std::size_t i = 0;
    while (i < t.size()) {
        const auto c = static_cast<unsigned char>(t[i]);
        std::size_t n = c < 0x80                 ? 1
                        : c >= 0xc2 && c <= 0xdf ? 2
                        : c >= 0xe0 && c <= 0xef ? 3
                        : c >= 0xf0 && c <= 0xf4 ? 4
                                                 : 0;
        if (!n || i + n > t.size())
            return false;
        // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for two, three or four bytes.
        // So e2 82 ac starts as 2, becomes 0x82 and ends as 0x20ac.
        std::uint32_t u = n == 1 ? c : c & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(t[i + k]);
            if ((d & 0xc0) != 0x80)
                return false;
            u = (u << 6) | (d & 0x3f);
        }
        // The lead byte alone doesn't settle these: e0 80 80 decodes to 0, an overlong form; ed a0
        // 80 to 0xd800, a surrogate; f4 90 80 80 to 0x110000, past the last code point.
        if ((n == 2 && u < 0x80) || (n == 3 && u < 0x800) || (n == 4 && u < 0x10000) ||
            u > 0x10ffff || (u >= 0xd800 && u <= 0xdfff))
            return false;
        i += n;
    }
    return true;
}

// The card range, date and UTF-8 rules bind unreadable entries too. deLista picks the rule on
// length: listed texts may take at most largoEnLista bytes, and an entry read by id must not be
// marked as cut.
void comprobar(const Entrada& e, bool deLista) {
    if (e.legible && (!cartasValidas(e.cartas) || !fechaValida(e.fecha)))
        fallar("una entrada legible que no es una lectura");
    for (int c : e.cartas)
        if (c < -1 || c > 21)
            fallar("una carta fuera de la baraja");
    if (!fechaValida(e.fecha))
        fallar("una fecha que no se puede mostrar");
    if (!utf8Valido(e.pregunta) || !utf8Valido(e.notas))
        fallar("texto que no es UTF-8");
    if (deLista && (e.pregunta.size() > largoEnLista || e.notas.size() > largoEnLista))
        fallar("una lista con un texto sin recortar");
    if (!deLista && e.recortada)
        fallar("una entrada leída recortada");
}

} // namespace

// SQLite's own memory, from free lists of ours: Debian's SQLite has no lookaside, and ASan's
// allocator would otherwise take most of a run on its many small blocks. Ours stay ASan's.
namespace memoria {

constexpr int clases = 17; // 16 bytes .. 1 MiB
// Heads of linked lists of freed blocks, one per size class. Each free block holds the link in its
// own first bytes. There is no lock, so SQLite has to stay on one thread.
void* libres[clases] = {};

// The smallest class whose block, 16 << c bytes, holds n. A request for 100 bytes needs 116 with
// its header and gets class 3, 128 bytes.
int clase(int n) {
    int c = 0;
    while ((16 << c) < n)
        ++c;
    return c;
}

// Each block begins with a 16-byte header holding the size asked for, and SQLite gets the address
// after it, which keeps the alignment. Sizes above the top class go straight to malloc.
void* pedir(int n) {
    const int c = clase(n + 16);
    if (c >= clases) {
        auto* p = static_cast<std::int64_t*>(std::malloc(std::size_t(n) + 16));
        if (!p)
            return nullptr;
        p[0] = n;
        return p + 2;
    }
    void* p = libres[c];
    if (p)
        libres[c] = *static_cast<void**>(p);
    else if (!(p = std::malloc(std::size_t(16) << c)))
        return nullptr;
    auto* q = static_cast<std::int64_t*>(p);
    q[0] = n;
    return q + 2;
}

int tamano(void* p) {
    return p ? int(static_cast<std::int64_t*>(p)[-2]) : 0;
}

void soltar(void* p) {
    if (!p)
        return;
    // The class is worked out again from the stored size, so it matches the one pedir chose. It
    // must be read first, because the link is then written over it.
    auto* q = static_cast<std::int64_t*>(p) - 2;
    const int c = clase(int(q[0]) + 16);
    if (c >= clases) {
        std::free(q);
        return;
    }
    *reinterpret_cast<void**>(q) = libres[c];
    libres[c] = q;
}

void* cambiar(void* p, int n) {
    if (!p)
        return pedir(n);
    // Within one class the block already has room: from 100 to 110 bytes only the stored size
    // changes, while 120 needs 136 and moves. Blocks above the top class have no spare room, so
    // they always move.
    if (clase(n + 16) == clase(tamano(p) + 16) && clase(n + 16) < clases) {
        static_cast<std::int64_t*>(p)[-2] = n;
        return p;
    }
    void* r = pedir(n);
    // If there is no memory the old block stays intact and owned by the caller, as with realloc.
    if (r) {
        std::memcpy(r, p, std::size_t(std::min(n, tamano(p))));
        soltar(p);
    }
    return r;
}

int redondear(int n) {
    return n;
}
int iniciar(void*) {
    return SQLITE_OK;
}
void terminar(void*) {}

} // namespace memoria

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const sqlite3_mem_methods metodos = {
        memoria::pedir,     memoria::soltar,  memoria::cambiar,  memoria::tamano,
        memoria::redondear, memoria::iniciar, memoria::terminar, nullptr};
    // sqlite3_config works only before SQLite is initialized, so this belongs here, ahead of the
    // first input, and not in the test itself.
    sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_config(SQLITE_CONFIG_MALLOC, &metodos);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    std::error_code ec;
    // Whatever the last input left goes first, so that each run depends on its own bytes alone.
    for (const auto& a : fs::directory_iterator(carpeta(), ec))
        fs::remove_all(a.path(), ec);
    const fs::path ruta = carpeta() / "diario.sqlite";
    {
        // A journal file, or one whose header is gone.
        static const std::uint8_t ceros[100] = {};
        // Sixteen bytes take in the zero that ends the literal, which is part of SQLite's
        // signature. The size tests come first so that memcmp stays inside the input.
        const bool esArchivo = (tamano >= 16 && std::memcmp(datos, "SQLite format 3", 16) == 0) ||
                               (tamano >= 512 && std::memcmp(datos, ceros, 100) == 0);
        const std::string archivo = esArchivo
                                        ? std::string(reinterpret_cast<const char*>(datos), tamano)
                                        : construir(Lector{datos, tamano});
        // The temporary stream is flushed and closed at the end of this statement, before Diario
        // opens the path.
        std::ofstream(ruta, std::ios::binary) << archivo;
    }

    Diario d(ruta);
    std::vector<Entrada> todas;
    // A file the journal refuses is a good outcome. From here on, failures count as findings.
    if (d.listar(todas))
        return 0;
    for (const Entrada& e : todas)
        comprobar(e, true);
    // Read on from the second entry, as a window reads on from its first screenful: the same
    // entries, in the same order.
    if (todas.size() > 2) {
        std::vector<Entrada> pagina;
        if (d.listar(pagina, 4, &todas[1]))
            fallar("una página que no se lee");
        // The page starts after the entry passed in: with five listed it must hold three, from
        // todas[2] on, and with ten it stops at the four asked for.
        if (pagina.size() != std::min<std::size_t>(4, todas.size() - 2))
            fallar("una página que no da la lista");
        for (std::size_t i = 0; i < pagina.size(); ++i)
            if (pagina[i].id != todas[i + 2].id)
                fallar("una página que no da la lista en su orden");
    }

    bool cambiada = false;
    for (Entrada& e : todas) {
        Entrada entera;
        if (d.leer(e.id, entera))
            fallar("una entrada listada que no se lee");
        comprobar(entera, false);
        // The listed texts may be cut, so they need only begin the whole ones; all else must be
        // equal.
        if (entera.id != e.id || entera.legible != e.legible || entera.cartas != e.cartas ||
            !entera.pregunta.starts_with(e.pregunta) || !entera.notas.starts_with(e.notas))
            fallar("la entrada leída no es la listada");
        // One change kept is enough: each costs a transaction.
        if (entera.legible && !cambiada) {
            Entrada otra = entera;
            otra.notas += "!";
            // The same id afterwards shows that the entry was changed in place, not added as
            // another.
            if (d.guardar(otra) || otra.id != entera.id)
                fallar("una lectura legible que no se guarda");
            cambiada = true;
        } else if (!entera.legible && d.guardar(entera).problema != Problema::ilegible) {
            fallar("una entrada ilegible guardada");
        }
    }
    std::vector<Entrada> halladas;
    // Only success is tested, since what is found depends on the input's texts.
    if (::buscar(d, "a estrella", halladas))
        fallar("una búsqueda que falla");

    for (const Entrada& e : todas) {
        if (e.legible)
            continue;
        Entrada ida;
        // Deletion comes last because the steps above need these entries present. Reading the id
        // again must then say noEsta, not just fail.
        if (d.borrar(e.id) || d.leer(e.id, ida).problema != Problema::noEsta)
            fallar("una entrada ilegible que no se borra");
    }
    return 0;
}
