#pragma once

#include "Entrada.h"
#include "Escritura.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Conexion;

// Why a change or a look at the journal failed. The windows word each in Spanish, with
// escritura's reasons for what the system refused; system messages are never compared, since
// they come in the user's language.
enum class Problema {
    ninguno,
    sinCarpeta,    // its folder could not be made: `escritura` says why
    noSeEscribe,   // the system refused to open or write the file: `escritura` says why
    soloLectura,   // the file itself is read-only: it can be read, not changed
    ocupado,       // another copy of the program kept it busy for too long
    masNuevo,      // written by a newer version of the program: left untouched
    versionRara,   // a version no program of ours writes (below 0): left untouched
    ajeno,         // another program's database (its id in `codigo`): left untouched
    ilegible,      // an entry that makes no reading, or only a list's cut of one: not kept
    noEsta,        // no entry with that id: deleted meanwhile
    averiado,      // found damaged while in use; set aside at the next opening
    averiadoEnUso, // damaged, and another copy has it open: set aside once it is closed
    otro,          // SQLite's own code in `codigo`
};

struct FalloDiario {
    Problema problema = Problema::ninguno;
    FalloEscritura escritura;
    int codigo = 0; // SQLite's code, the system's error number, the file's version or its id
    explicit operator bool() const { return problema != Problema::ninguno; }
};

// The schema version this program writes. Older files are migrated forward when opened.
inline constexpr int versionDiario = 2;

// $XDG_DATA_HOME/vironda/diario.sqlite (~/.local/share/vironda/ by default);
// %LOCALAPPDATA%\Vironda\diario.sqlite on Windows.
std::filesystem::path rutaDiario();

struct Periodo;
struct Resumen;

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
    // and notes are changed. An entry deleted meanwhile is kept anew, under a new id. An
    // unreadable entry, or a list's cut of one, is refused (ilegible).
    FalloDiario guardar(Entrada& e);
    FalloDiario borrar(std::int64_t id);
    // Adds the readings of `entradas` that the journal does not hold yet (the same date and
    // cards), in one transaction: all of them or, on any failure, none. Each one is checked
    // as a row read from the file is. `seguir` is asked now and then how many are done; when
    // it says no, nothing is kept and the failure's code is SQLITE_INTERRUPT.
    FalloDiario importar(const std::vector<Entrada>& entradas, std::size_t& anadidas,
                         std::size_t& yaEstaban,
                         const std::function<bool(std::size_t hechas)>& seguir = {});
    // Every entry, newest first, unreadable ones too, each text cut to `largoEnLista` bytes.
    // A file moved away under a copy is noticed before each use, and the journal then at
    // the path is opened.
    FalloDiario listar(std::vector<Entrada>& salida);
    // At most `cuantas` entries, newest first, all older than `despuesDe` when given: a
    // window shows the first screenful at once and reads on from the last one it has.
    FalloDiario listar(std::vector<Entrada>& salida, std::size_t cuantas,
                       const Entrada* despuesDe = nullptr);
    // The whole entry, its question and notes uncut: noEsta when it was deleted meanwhile.
    FalloDiario leer(std::int64_t id, Entrada& salida);

    // A damaged file found at the opening, once: where it was moved to, and how many of its
    // readings were carried into the new journal started in its place.
    struct Apartado {
        std::filesystem::path archivo;
        std::size_t rescatadas = 0;
    };
    std::optional<Apartado> tomarApartado();

private:
    // The summary counts with the connection itself (Resumen.h).
    friend FalloDiario resumir(Diario&, const Periodo&, Resumen&);

    FalloDiario abrir();
    FalloDiario rescatarEn(const std::filesystem::path& averiado);

    std::filesystem::path ruta;
    std::unique_ptr<Conexion> con;
    std::optional<Apartado> apartado;
};
