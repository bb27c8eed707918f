#pragma once

#include "Entrada.h"
#include "Escritura.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

// Why a change or a look at the journal failed. The windows word each in Spanish, with
// escritura's reasons for what the system refused; system messages are never compared, since
// they come in the user's language.
enum class Problema {
    ninguno,
    sinCarpeta,  // its folder could not be made: `escritura` says why
    noSeEscribe, // the system refused to open or write the file: `escritura` says why
    soloLectura, // the file itself is read-only: it can be read, not changed
    ocupado,     // another copy of the program kept it busy for too long
    masNuevo,    // written by a newer version of the program: left untouched
    averiado,    // found damaged while in use; set aside at the next opening
    otro,        // SQLite's own code in `codigo`
};

struct FalloDiario {
    Problema problema = Problema::ninguno;
    FalloEscritura escritura;
    int codigo = 0; // SQLite's code, the system's error number or the newer file's version
    explicit operator bool() const { return problema != Problema::ninguno; }
};

// The schema version this program writes. Older files are migrated forward when opened.
inline constexpr int versionDiario = 1;

// $XDG_DATA_HOME/vironda/diario.sqlite (~/.local/share/vironda/ by default);
// %LOCALAPPDATA%\Vironda\diario.sqlite on Windows.
std::filesystem::path rutaDiario();

// The journal in one SQLite file. Nothing is opened until it is first used, so that it
// costs nothing to a session that never opens it.
class Diario {
public:
    explicit Diario(std::filesystem::path archivo);
    ~Diario();
    Diario(const Diario&) = delete;
    Diario& operator=(const Diario&) = delete;

    const std::filesystem::path& archivo() const { return ruta; }

    // Keeps `e`: a new entry when its id is 0 (the id is then set), otherwise its question
    // and notes are changed. An entry deleted meanwhile is kept anew, under a new id.
    FalloDiario guardar(Entrada& e);
    FalloDiario borrar(std::int64_t id);
    // Adds the readings of `entradas` that the journal does not hold yet (the same date and
    // cards), in one transaction: all of them or, on any failure, none. Each one is checked
    // as a row read from the file is. `seguir` is asked now and then how many are done; when
    // it says no, nothing is kept and the failure's code is SQLITE_INTERRUPT.
    FalloDiario importar(const std::vector<Entrada>& entradas, std::size_t& anadidas,
                         std::size_t& yaEstaban,
                         const std::function<bool(std::size_t hechas)>& seguir = {});
    // Every entry, newest first.
    FalloDiario listar(std::vector<Entrada>& salida);
    // At most `cuantas` entries, newest first, all older than `despuesDe` when given: a
    // window shows the first screenful at once and reads on from the last one it has.
    FalloDiario listar(std::vector<Entrada>& salida, std::size_t cuantas,
                       const Entrada* despuesDe = nullptr);
    // The entries matching `texto` (see Busqueda), newest first.
    FalloDiario buscar(std::string_view texto, std::vector<Entrada>& salida);

    // Where a damaged file found at the opening was moved to, once; a new journal was
    // started in its place.
    std::optional<std::filesystem::path> tomarApartado();

private:
    FalloDiario abrir();
    void cerrar();
    FalloDiario fallo(int codigo);
    FalloDiario apartarAveriado();

    std::filesystem::path ruta;
    sqlite3* db = nullptr;
    std::optional<std::filesystem::path> apartado;
};

// Folds case and Spanish accents: "Ermitaño" -> "ermitano", "ÉXITO" -> "exito".
std::string normalizar(std::string_view texto);

// A search as the user types it: every word must be in the question, in the notes or in
// the name of one of the cards, regardless of case and accents.
class Busqueda {
public:
    explicit Busqueda(std::string_view texto);
    bool vacia() const { return palabras.empty(); }
    bool coincide(const Entrada& e) const;
    // The same, with the entry's question and notes already folded by normalizar().
    bool coincide(std::string_view textoNormalizado, const std::array<int, 5>& cartas) const;

private:
    struct Palabra {
        std::string texto;
        std::uint32_t cartas = 0; // bit n: card n's name contains it
    };
    std::vector<Palabra> palabras;
};
