#pragma once

// The system's file calls the journal makes, the same on Linux and Windows. Each returns 0 or
// the system's error number: errno, or GetLastError() on Windows.

#include "Escritura.h"

#include <cstdint>
#include <filesystem>

// The reason behind one of those numbers.
FalloEscritura falloDelSistema(long codigo);

// Makes `carpeta` and any parent missing, private to its owner.
long crearCarpetaPrivada(const std::filesystem::path& carpeta);
// Makes `archivo` empty and private to its owner, unless it exists.
long crearArchivoPrivado(const std::filesystem::path& archivo);
// Renames without ever replacing what is at `a`.
long renombrarSinPisar(const std::filesystem::path& de, const std::filesystem::path& a);
// A copy of `de` as a new private file `a`, on the disk before it returns.
long copiarArchivo(const std::filesystem::path& de, const std::filesystem::path& a);
long borrarArchivo(const std::filesystem::path& archivo);
// Anything at all at `p`, a broken link too.
bool existe(const std::filesystem::path& p);
// A side file made by SQLite with the mode its file had then (-wal, -shm): given the mode the
// file has now, so that a file made writable again is written to. Nothing on Windows.
void igualarPermisos(const std::filesystem::path& archivo, const std::filesystem::path& lateral);

// A file held open to know it by, whatever its name becomes, and to tell other copies of the
// program that it is in use: each holds it shared, and only the one that holds it alone may
// move it away.
class ArchivoEnUso {
public:
    ArchivoEnUso() = default;
    ~ArchivoEnUso() { soltar(); }
    ArchivoEnUso(const ArchivoEnUso&) = delete;
    ArchivoEnUso& operator=(const ArchivoEnUso&) = delete;

    // Opens `archivo` and holds it shared, waiting out one that holds it alone for a while.
    long tomar(const std::filesystem::path& archivo);
    void soltar();
    bool tomado() const;
    // `archivo` still names the file held (not moved, deleted or replaced meanwhile).
    bool sigueEn(const std::filesystem::path& archivo) const;
    // Holds it alone when nobody else holds it: true then; otherwise it is no longer held.
    bool soloParaMi();

private:
#ifdef _WIN32
    void* h = reinterpret_cast<void*>(-1);
    unsigned long volumen = 0;
    std::uint64_t indice = 0;
#else
    int fd = -1;
    std::uint64_t dispositivo = 0, nodo = 0;
#endif
};
