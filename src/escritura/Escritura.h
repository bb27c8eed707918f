#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

// Why a file could not be written. Taken from the failed call's error code, never from the
// system's sentence, which comes in the user's language.
enum class Motivo {
    sinPermiso,
    carpetaNoExiste,
    rutaNoEsCarpeta,
    carpetaSinArchivos, // the folder exists but takes no new files (/proc)
    sinEspacio,
    cuotaAgotada,
    demasiadoGrande,
    soloLectura,
    esUnaCarpeta,
    nombreDemasiadoLargo,
    nombreNoValido,
    enUso,
    errorDeDisco,
    otro,
};

struct FalloEscritura {
    Motivo motivo = Motivo::otro;
    std::string sistema; // the system's own words, told only when no reason of ours fits
};

FalloEscritura falloDeErrno(int codigo);
#ifdef _WIN32
FalloEscritura falloDeWindows(unsigned long codigo);
#endif

// The reason in our Spanish, in lower case and without a full stop: it ends a sentence of
// the caller's.
std::string explicar(const FalloEscritura& fallo);

// Writes all of `datos` to `ruta`, or leaves `ruta` as it was: the bytes go to a new file in
// the same folder, reach the disk, and only then take the old one's place. A file written
// over keeps its permissions.
std::optional<FalloEscritura> escribirArchivo(const std::filesystem::path& ruta,
                                              std::span<const char> datos);
