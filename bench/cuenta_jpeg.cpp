// Preloaded into the program by the benchmark (LD_PRELOAD) to see what it decodes: every
// jpeg_start_decompress call appends "HASH WIDTHxHEIGHT" to the file named by
// VIRONDA_CUENTA_JPEG. A header only read (the start-up checks every picture's) is not a
// decode and is not listed. The hash is of the compressed data left after the header, so the
// same picture decoded twice shows up twice.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

extern "C" boolean jpeg_start_decompress(j_decompress_ptr cinfo) {
    using Funcion = boolean (*)(j_decompress_ptr);
    static const auto original =
        reinterpret_cast<Funcion>(dlsym(RTLD_NEXT, "jpeg_start_decompress"));
    // Before decompressing starts, the memory source still holds all that follows the header.
    std::uint64_t hash = 14695981039346656037u; // FNV-1a
    if (cinfo->src)
        for (std::size_t k = 0; k < cinfo->src->bytes_in_buffer; ++k)
            hash = (hash ^ cinfo->src->next_input_byte[k]) * 1099511628211u;
    const boolean resultado = original(cinfo);
    if (const char* archivo = std::getenv("VIRONDA_CUENTA_JPEG")) {
        char linea[64];
        const int n = std::snprintf(linea, sizeof linea, "%016llx %ux%u\n",
                                    static_cast<unsigned long long>(hash), cinfo->image_width,
                                    cinfo->image_height);
        const int fd = open(archivo, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            [[maybe_unused]] const auto escritos = write(fd, linea, std::size_t(n));
            close(fd);
        }
    }
    return resultado;
}
