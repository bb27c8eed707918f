/*
 * Wraps the system's file calls, with separate Windows and POSIX code where the two differ, so
 * that callers see one behaviour. Error codes are picked up right after the failed call, before
 * any cleanup can overwrite them, and falloDelSistema turns them into reasons. ArchivoEnUso ties
 * together an open file, a lock on it and its identity: tomar must have succeeded before sigueEn
 * or soloParaMi can answer true, and soltar, which tomar also calls first, gives up file and lock
 * together.
 */
#include "Archivos.h"

#include <cerrno>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Long enough for another copy to move a damaged file aside and start a new one.
constexpr auto esperaAlTomar = std::chrono::seconds(5);

} // namespace

FalloEscritura falloDelSistema(long codigo) {
#ifdef _WIN32
    return falloDeWindows(static_cast<unsigned long>(codigo));
#else
    return falloDeErrno(static_cast<int>(codigo));
#endif
}

bool existe(const fs::path& p) {
    std::error_code ec;
    // A path that cannot be examined, for lack of permission say, gets a type other than
    // not_found, so it counts as existing.
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

long crearCarpetaPrivada(const fs::path& carpeta) {
    std::error_code ec;
    if (carpeta.empty() || fs::is_directory(carpeta, ec))
        return 0;
    // Parents come first: for a/b/c with only a present, the calls nest up to a, then b and c are
    // made in turn. A root is its own parent, and the second test stops it from recursing for
    // ever.
    if (carpeta.has_parent_path() && carpeta.parent_path() != carpeta)
        if (const long e = crearCarpetaPrivada(carpeta.parent_path()))
            return e;
#ifdef _WIN32
    if (!CreateDirectoryW(carpeta.c_str(), nullptr)) {
        const DWORD e = GetLastError();
        if (e == ERROR_ALREADY_EXISTS)
            return fs::is_directory(carpeta, ec) ? 0 : ERROR_DIRECTORY;
        return static_cast<long>(e);
    }
#else
    if (::mkdir(carpeta.c_str(), 0700) != 0) {
        // Another process may have made it since the check at the top: a folder is then as good as
        // ours, anything else is an error.
        if (errno == EEXIST)
            return fs::is_directory(carpeta, ec) ? 0 : ENOTDIR;
        return errno;
    }
    ::chmod(carpeta.c_str(), 0700); // whatever the umask
#endif
    return 0;
}

long crearArchivoPrivado(const fs::path& archivo) {
#ifdef _WIN32
    // With the folder's own permissions: the user's AppData is private to its owner already.
    const HANDLE h = CreateFileW(archivo.c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        return e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS ? 0 : static_cast<long>(e);
    }
    CloseHandle(h);
#else
    // O_EXCL makes the check and the creation one step, so an existing file is neither opened nor
    // emptied. The umask can take bits from this mode, hence the fchmod after it.
    const int fd = ::open(archivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? 0 : errno;
    ::fchmod(fd, 0600);
    ::close(fd);
#endif
    return 0;
}

long renombrarSinPisar(const fs::path& de, const fs::path& a) {
#ifdef _WIN32
    if (!MoveFileExW(de.c_str(), a.c_str(), MOVEFILE_WRITE_THROUGH))
        return static_cast<long>(GetLastError());
    return 0;
#else
    // Checking and renaming are one step here; looking for `a` beforehand would leave time for
    // another process to create it.
    if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, a.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that flag: a hard link fails if `a` exists.
    if (::link(de.c_str(), a.c_str()) != 0)
        return errno;
    // Both names now lead to the same file. If the old one cannot be removed, the new one is, to
    // leave things as they were.
    if (::unlink(de.c_str()) != 0) {
        const int e = errno;
        ::unlink(a.c_str());
        return e;
    }
    return 0;
#endif
}

long borrarArchivo(const fs::path& archivo) {
#ifdef _WIN32
    return DeleteFileW(archivo.c_str()) ? 0 : static_cast<long>(GetLastError());
#else
    return ::unlink(archivo.c_str()) == 0 ? 0 : errno;
#endif
}

long copiarArchivo(const fs::path& de, const fs::path& a) {
#ifdef _WIN32
    if (!CopyFileW(de.c_str(), a.c_str(), TRUE))
        return static_cast<long>(GetLastError());
    return 0;
#else
    const int origen = ::open(de.c_str(), O_RDONLY | O_CLOEXEC);
    if (origen < 0)
        return errno;
    // An `a` that already exists fails here, before the cleanup at the end, so that cleanup
    // deletes only a file made by this call.
    const int destino = ::open(a.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (destino < 0) {
        const int e = errno;
        ::close(origen);
        return e;
    }
    long e = 0;
    char bloque[1 << 16];
    for (;;) {
        const ssize_t n = ::read(origen, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            e = n < 0 ? errno : 0;
            break;
        }
        // A write may take less than it was given: if 40000 of 65536 bytes go, the next call sends
        // the other 25536. One that takes nothing counts as a full disk, or the loop might never
        // end.
        for (ssize_t hecho = 0; hecho < n && !e;) {
            const ssize_t m = ::write(destino, bloque + hecho, std::size_t(n - hecho));
            if (m < 0 && errno == EINTR)
                continue;
            if (m <= 0)
                e = m < 0 ? errno : ENOSPC;
            else
                hecho += m;
        }
        if (e)
            break;
    }
    // Some write errors show up only on syncing or closing, so both results count, and the first
    // error is the one returned.
    if (!e && ::fsync(destino) != 0)
        e = errno;
    if (::close(destino) != 0 && !e)
        e = errno;
    ::close(origen);
    if (e)
        ::unlink(a.c_str());
    return e;
#endif
}

void igualarPermisos(const fs::path& archivo, const fs::path& lateral) {
#ifdef _WIN32
    (void)archivo;
    (void)lateral;
#else
    struct stat a {
    }, l{};
    // lstat does not follow a link put in the side file's place. The mode is touched only on a
    // regular file owned by both the main file's owner and the user running the program.
    if (::stat(archivo.c_str(), &a) != 0 || ::lstat(lateral.c_str(), &l) != 0 ||
        !S_ISREG(l.st_mode) || l.st_uid != a.st_uid || l.st_uid != ::geteuid())
        return;
    // Only the owner's read and write bits carry over: 0644 gives 0600, and 0444 gives 0400.
    const mode_t modo = a.st_mode & 0600;
    if ((l.st_mode & 07777) != modo)
        ::chmod(lateral.c_str(), modo);
#endif
}

#ifdef _WIN32

namespace {
// A byte SQLite never locks, far past any journal's end.
constexpr DWORD candadoAlto = 0x10000000;
// OffsetHigh is the upper half of a 64-bit offset, so the byte locked is number 2^28 * 2^32 =
// 2^60. Windows allows a lock past the end of the file. With `modo` 0 the lock is shared.
bool bloquear(HANDLE h, DWORD modo) {
    OVERLAPPED o{};
    o.OffsetHigh = candadoAlto;
    return LockFileEx(h, modo | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &o);
}
void desbloquear(HANDLE h) {
    OVERLAPPED o{};
    o.OffsetHigh = candadoAlto;
    UnlockFileEx(h, 0, 1, 0, &o);
}
bool identidad(HANDLE h, unsigned long& volumen, std::uint64_t& indice) {
    BY_HANDLE_FILE_INFORMATION i{};
    if (!GetFileInformationByHandle(h, &i))
        return false;
    volumen = i.dwVolumeSerialNumber;
    indice = (std::uint64_t(i.nFileIndexHigh) << 32) | i.nFileIndexLow;
    return i.nNumberOfLinks > 0;
}
} // namespace

long ArchivoEnUso::tomar(const fs::path& archivo) {
    soltar();
    HANDLE n = CreateFileW(archivo.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (n == INVALID_HANDLE_VALUE)
        return static_cast<long>(GetLastError());
    const auto limite = std::chrono::steady_clock::now() + esperaAlTomar;
    while (!bloquear(n, 0)) {
        if (std::chrono::steady_clock::now() > limite) {
            CloseHandle(n);
            return ERROR_LOCK_VIOLATION;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!identidad(n, volumen, indice)) {
        const long e = static_cast<long>(GetLastError());
        CloseHandle(n);
        // A file with no links left makes identidad fail without a system error; returning that 0
        // would read as success.
        return e ? e : ERROR_FILE_NOT_FOUND;
    }
    h = n;
    return 0;
}

void ArchivoEnUso::soltar() {
    if (h != INVALID_HANDLE_VALUE)
        CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
}

bool ArchivoEnUso::tomado() const {
    return h != INVALID_HANDLE_VALUE;
}

bool ArchivoEnUso::sigueEn(const fs::path& archivo) const {
    if (h == INVALID_HANDLE_VALUE)
        return false;
    HANDLE otro =
        CreateFileW(archivo.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (otro == INVALID_HANDLE_VALUE)
        return false;
    unsigned long v = 0;
    std::uint64_t i = 0;
    const bool mismo = identidad(otro, v, i) && v == volumen && i == indice;
    CloseHandle(otro);
    return mismo;
}

bool ArchivoEnUso::soloParaMi() {
    if (h == INVALID_HANDLE_VALUE)
        return false;
    // The shared lock held through this same handle would itself refuse the exclusive one, so it
    // goes first.
    desbloquear(h);
    if (bloquear(h, LOCKFILE_EXCLUSIVE_LOCK))
        return true;
    soltar();
    return false;
}

#else

long ArchivoEnUso::tomar(const fs::path& archivo) {
    soltar();
    const int n = ::open(archivo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (n < 0)
        return errno;
    // flock(), not fcntl(): SQLite's own locks are fcntl() ones, and the two never meet.
    const auto limite = std::chrono::steady_clock::now() + esperaAlTomar;
    // Tried every 10 ms for about 5 seconds while another holder is in the way; other errors,
    // except an interruption, end it at once. Running out of time gives EBUSY, which falloDeErrno
    // reads as enUso.
    while (::flock(n, LOCK_SH | LOCK_NB) != 0) {
        const int e = errno;
        if ((e != EWOULDBLOCK && e != EINTR) || std::chrono::steady_clock::now() > limite) {
            ::close(n);
            return e == EWOULDBLOCK ? EBUSY : e;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    struct stat st {};
    if (::fstat(n, &st) != 0) {
        const int e = errno;
        ::close(n);
        return e;
    }
    // Stored only once everything has worked, so a failed call leaves the object holding nothing.
    fd = n;
    dispositivo = st.st_dev;
    nodo = st.st_ino;
    return 0;
}

void ArchivoEnUso::soltar() {
    if (fd >= 0)
        ::close(fd); // and its lock with it
    fd = -1;
}

bool ArchivoEnUso::tomado() const {
    return fd >= 0;
}

// Inode numbers are unique only within a device, so both are compared. While the file is held open
// its number cannot pass to a new file, even if its name is deleted.
bool ArchivoEnUso::sigueEn(const fs::path& archivo) const {
    struct stat st {};
    return fd >= 0 && ::stat(archivo.c_str(), &st) == 0 && st.st_dev == dispositivo &&
           st.st_ino == nodo && st.st_nlink > 0;
}

bool ArchivoEnUso::soloParaMi() {
    // A failed change of lock leaves none at all.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    soltar();
    return false;
}

#endif
