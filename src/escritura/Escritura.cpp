/*
 * Replaces a file's contents whole or not at all, and turns system error codes into reasons for
 * the user. escribirArchivo calls the platform's escribirSinPrecisar, which fills a temporary file
 * beside the target, flushes it, closes it and renames it over the target; in that order the old
 * contents stay until the new ones are on the disk. A failure once the temporary exists deletes
 * it. The code goes through falloDeErrno or falloDeWindows, precisar checks the vaguer reasons
 * against the path, and explicar puts the result into words.
 */
#include "Escritura.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#ifdef _WIN32
#include <windows.h>
// Not in every SDK's headers.
#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string sinPuntoFinal(std::string s) {
    // "Access is denied.\r\n" becomes "Access is denied", ready to end a caller's sentence. Text
    // made of these characters alone comes back empty, which explicar allows for.
    while (!s.empty() && (std::strchr(" \t\r\n.", s.back()) != nullptr))
        s.pop_back();
    return s;
}

// A short name of our own, whatever the length of the one asked for, so that a name that
// fits is never refused for its temporary's sake.
fs::path nombreTemporal(const fs::path& carpeta) {
    static std::mt19937 azar{std::random_device{}()};
    static const char letras[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string nombre = ".vironda-";
    // The array's size counts its closing null, so 1 is taken off to leave 36 characters to draw
    // from. The whole name has 9 + 10 + 4 = 23 characters.
    for (int i = 0; i < 10; ++i)
        nombre += letras[azar() % (sizeof letras - 1)];
    return carpeta / (nombre + ".tmp");
}

fs::path carpetaDe(const fs::path& ruta) {
    // A bare name such as "notas.txt" has an empty parent, which cannot be opened as a folder; "."
    // stands for the current one.
    return ruta.has_parent_path() ? ruta.parent_path() : fs::path(".");
}

// Systems word some failures vaguely (Windows calls a file on the way, or a name too long,
// "path not found"): what the path itself shows is told instead.
FalloEscritura precisar(FalloEscritura fallo, const fs::path& ruta) {
    // The other reasons are exact enough and pass through unchanged.
    if (fallo.motivo != Motivo::carpetaNoExiste && fallo.motivo != Motivo::nombreNoValido &&
        fallo.motivo != Motivo::otro)
        return fallo;
    // Every system here takes names of 255 characters at most (UTF-16 units on Windows).
    if (ruta.filename().native().size() > 255)
        return {Motivo::nombreDemasiadoLargo, {}};
    std::error_code ec;
    // Climbs to the nearest ancestor that exists. For /tmp/a.txt/b/c.txt, where a.txt is a file,
    // /tmp/a.txt/b is not found, then /tmp/a.txt is and is no folder, so the reason becomes
    // rutaNoEsCarpeta. A relative path ends when its parent is empty, an absolute one at the root,
    // which is its own parent.
    for (fs::path p = carpetaDe(ruta); !p.empty(); p = p.parent_path()) {
        const auto estado = fs::status(p, ec);
        if (fs::exists(estado))
            return fs::is_directory(estado) ? fallo : FalloEscritura{Motivo::rutaNoEsCarpeta, {}};
        if (p == p.parent_path())
            break;
    }
    return fallo;
}

} // namespace

FalloEscritura falloDeErrno(int codigo) {
    switch (codigo) {
    case EACCES:
    case EPERM:
        return {Motivo::sinPermiso, {}};
    // When writing, the file opened is a new one, so what is missing can only be a folder on the
    // way to it.
    case ENOENT:
        return {Motivo::carpetaNoExiste, {}};
    case ENOTDIR:
        return {Motivo::rutaNoEsCarpeta, {}};
    case ENOSPC:
        return {Motivo::sinEspacio, {}};
#ifdef EDQUOT
    case EDQUOT:
        return {Motivo::cuotaAgotada, {}};
#endif
    case EFBIG:
        return {Motivo::demasiadoGrande, {}};
    case EROFS:
        return {Motivo::soloLectura, {}};
    case EISDIR:
        return {Motivo::esUnaCarpeta, {}};
    case ENAMETOOLONG:
        return {Motivo::nombreDemasiadoLargo, {}};
    case EILSEQ:
    case EINVAL:
        return {Motivo::nombreNoValido, {}};
    case EBUSY:
    case ETXTBSY:
        return {Motivo::enUso, {}};
    case EIO:
        return {Motivo::errorDeDisco, {}};
    default:
        break;
    }
    return {Motivo::otro, sinPuntoFinal(std::strerror(codigo))};
}

#ifdef _WIN32
FalloEscritura falloDeWindows(unsigned long codigo) {
    switch (codigo) {
    case ERROR_ACCESS_DENIED:
        return {Motivo::sinPermiso, {}};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return {Motivo::carpetaNoExiste, {}};
    case ERROR_DIRECTORY:
        return {Motivo::rutaNoEsCarpeta, {}};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return {Motivo::sinEspacio, {}};
    case ERROR_DISK_QUOTA_EXCEEDED:
        return {Motivo::cuotaAgotada, {}};
    case ERROR_FILE_TOO_LARGE:
        return {Motivo::demasiadoGrande, {}};
    case ERROR_WRITE_PROTECT:
        return {Motivo::soloLectura, {}};
    case ERROR_FILENAME_EXCED_RANGE:
        return {Motivo::nombreDemasiadoLargo, {}};
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return {Motivo::nombreNoValido, {}};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return {Motivo::enUso, {}};
    case ERROR_CRC:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
        return {Motivo::errorDeDisco, {}};
    default:
        break;
    }
    // The system allocates this text, so it has to be given back with LocalFree; if there is no
    // message it stays null, which LocalFree accepts, and the reason goes out without words.
    wchar_t* texto = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, codigo, 0, reinterpret_cast<LPWSTR>(&texto), 0, nullptr);
    std::string utf8;
    if (n > 0) {
        // The first call only measures and the second fills. As the length is given, no closing
        // null is counted or written.
        const int bytes =
            WideCharToMultiByte(CP_UTF8, 0, texto, int(n), nullptr, 0, nullptr, nullptr);
        utf8.resize(std::size_t(bytes));
        WideCharToMultiByte(CP_UTF8, 0, texto, int(n), utf8.data(), bytes, nullptr, nullptr);
    }
    LocalFree(texto);
    return {Motivo::otro, sinPuntoFinal(utf8)};
}
#endif

std::string explicar(const FalloEscritura& fallo) {
    switch (fallo.motivo) {
    case Motivo::sinPermiso:
        return "no tienes permiso para escribir en esa carpeta";
    case Motivo::carpetaNoExiste:
        return "la carpeta no existe";
    case Motivo::rutaNoEsCarpeta:
        return "una parte de la ruta no es una carpeta";
    case Motivo::carpetaSinArchivos:
        return "no se pueden crear archivos en esa carpeta";
    case Motivo::sinEspacio:
        return "no queda espacio en el disco";
    case Motivo::cuotaAgotada:
        return "se ha agotado el espacio de disco permitido";
    case Motivo::demasiadoGrande:
        return "el archivo supera el tamaño máximo permitido";
    case Motivo::soloLectura:
        return "el disco es de solo lectura";
    case Motivo::esUnaCarpeta:
        return "ya hay una carpeta con ese nombre";
    case Motivo::nombreDemasiadoLargo:
        return "el nombre es demasiado largo";
    case Motivo::nombreNoValido:
        return "el nombre no es válido";
    case Motivo::enUso:
        return "otro programa está usando el archivo";
    case Motivo::errorDeDisco:
        return "el disco no ha podido escribirlo";
    case Motivo::otro:
        break;
    }
    // Reached only for `otro`. The words are trimmed here as well because a FalloEscritura can be
    // filled in by any caller.
    const std::string sistema = sinPuntoFinal(fallo.sistema);
    return sistema.empty() ? "error de escritura" : sistema;
}

#ifdef _WIN32

static std::optional<FalloEscritura> escribirSinPrecisar(const fs::path& ruta,
                                                         std::span<const char> datos) {
    std::error_code ec;
    if (fs::is_directory(ruta, ec))
        return FalloEscritura{Motivo::esUnaCarpeta, {}};
    const fs::path carpeta = carpetaDe(ruta);
    fs::path temporal;
    HANDLE h = INVALID_HANDLE_VALUE;
    // CREATE_NEW refuses a name already taken, so no existing file is overwritten; another name is
    // then drawn, up to 52 tries in all. Any other error ends the loop at once.
    for (int intento = 0; h == INVALID_HANDLE_VALUE; ++intento) {
        temporal = nombreTemporal(carpeta);
        h = CreateFileW(temporal.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && (GetLastError() != ERROR_FILE_EXISTS || intento > 50))
            return falloDeWindows(GetLastError());
    }
    // The code arrives as an argument, read before CloseHandle and DeleteFileW can change the last
    // error.
    const auto fallar = [&](DWORD codigo) {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
        DeleteFileW(temporal.c_str());
        return std::optional<FalloEscritura>(falloDeWindows(codigo));
    };
    for (std::size_t hecho = 0; hecho < datos.size();) {
        // WriteFile takes a 32-bit count, so the data goes in pieces of at most 1 MiB: 2.5 MiB
        // takes three calls if each is written in full. Empty data skips the loop and leaves an
        // empty file.
        const DWORD pedir = DWORD(std::min<std::size_t>(datos.size() - hecho, 1u << 20));
        DWORD escrito = 0;
        if (!WriteFile(h, datos.data() + hecho, pedir, &escrito, nullptr) || escrito == 0)
            return fallar(GetLastError() ? GetLastError() : ERROR_WRITE_FAULT);
        hecho += escrito;
    }
    if (!FlushFileBuffers(h))
        return fallar(GetLastError());
    CloseHandle(h);
    // Marks the handle as closed, so that a failed move does not close it twice. It has to be
    // closed before the move, as it was opened without sharing.
    h = INVALID_HANDLE_VALUE;
    if (!MoveFileExW(temporal.c_str(), ruta.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fallar(GetLastError());
    return std::nullopt;
}

#else

static std::optional<FalloEscritura> escribirSinPrecisar(const fs::path& ruta,
                                                         std::span<const char> datos) {
    const fs::path carpeta = carpetaDe(ruta);
    struct stat antes {};
    const bool existia = stat(ruta.c_str(), &antes) == 0;
    if (existia && S_ISDIR(antes.st_mode))
        return FalloEscritura{Motivo::esUnaCarpeta, {}};

    fs::path temporal;
    int fd = -1;
    for (int intento = 0; fd < 0; ++intento) {
        temporal = nombreTemporal(carpeta);
        fd = open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // On success `continue` ends the loop, since fd is no longer negative. A taken name draws
        // another, up to 51 tries in all.
        if (fd >= 0 || (errno == EEXIST && intento < 50))
            continue;
        const int codigo = errno;
        // Some folders refuse new files by saying they do not exist.
        std::error_code ec;
        if (codigo == ENOENT && fs::is_directory(carpeta, ec))
            return FalloEscritura{Motivo::carpetaSinArchivos, {}};
        return falloDeErrno(codigo);
    }
    const auto fallar = [&](int codigo) {
        if (fd >= 0)
            close(fd);
        unlink(temporal.c_str());
        return std::optional<FalloEscritura>(falloDeErrno(codigo));
    };
    // Set before the rename, so the file never appears under its final name with the wrong
    // permissions. A new file keeps 0666 less the umask: 0644 with a umask of 022.
    if (existia && fchmod(fd, antes.st_mode & 07777) != 0)
        return fallar(errno);
    for (std::size_t hecho = 0; hecho < datos.size();) {
        const ssize_t n = write(fd, datos.data() + hecho, datos.size() - hecho);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing sets no errno, so it is told as a full disk instead of being
        // tried for ever.
        if (n <= 0)
            return fallar(n < 0 ? errno : ENOSPC);
        hecho += std::size_t(n);
    }
    if (fsync(fd) != 0)
        return fallar(errno);
    const int cerrado = close(fd);
    // The descriptor is not to be closed again even if close failed: its number may already belong
    // to another file.
    fd = -1;
    if (cerrado != 0)
        return fallar(errno);
    // The rename swaps the name in one step: whoever opens `ruta` finds the old file or the
    // complete new one.
    if (rename(temporal.c_str(), ruta.c_str()) != 0)
        return fallar(errno);
    // The new name reaches the disk too; a folder that cannot be synced is no failure.
    const int dir = open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return std::nullopt;
}

#endif

std::optional<FalloEscritura> escribirArchivo(const fs::path& ruta, std::span<const char> datos) {
    // The path is examined only after a failure, so a successful write pays nothing for it. An
    // empty result means success.
    auto fallo = escribirSinPrecisar(ruta, datos);
    if (fallo)
        fallo = precisar(std::move(*fallo), ruta);
    return fallo;
}
