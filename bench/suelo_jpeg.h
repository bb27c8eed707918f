#pragma once

// How the floors decode: libjpeg called as plainly as it can be, straight into the pixels of a
// QImage, with no checks beyond libjpeg's own. A damaged picture ends the floor with libjpeg's
// message, which is all a benchmark needs.

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QResource>
#include <QString>

#include <cstdio> // jpeglib.h uses FILE and size_t without including their headers

#include <jpeglib.h>

inline QImage decodificarSuelo(const QString& recurso) {
    const QByteArray datos = QResource(recurso).uncompressedData();
    jpeg_decompress_struct c{};
    jpeg_error_mgr errores{};
    c.err = jpeg_std_error(&errores);
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, reinterpret_cast<const unsigned char*>(datos.constData()),
                 static_cast<unsigned long>(datos.size()));
    jpeg_read_header(&c, TRUE);
    c.out_color_space = JCS_EXT_BGRA; // Format_RGB32's byte order on little-endian machines
    jpeg_start_decompress(&c);
    QImage imagen(int(c.output_width), int(c.output_height), QImage::Format_RGB32);
    while (c.output_scanline < c.output_height) {
        JSAMPROW fila = imagen.scanLine(int(c.output_scanline));
        jpeg_read_scanlines(&c, &fila, 1);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    return imagen;
}

// The program's font, so that both sides load the same font files.
inline QFont letraSuelo(int pixeles, bool negrita = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}
