#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <stdexcept>

// A picture that cannot be decoded. The message is in Spanish and names the picture; what
// libjpeg said, in English, is kept apart for the log.
class ErrorImagen : public std::runtime_error {
public:
    explicit ErrorImagen(const QString& mensaje, const QString& libjpeg = {});

    // libjpeg's own words, empty when it said nothing.
    QString detalle;
};

// Decodes a baseline JPEG (sequential, Huffman-coded, 8-bit, three components, one
// interleaved scan) at its natural size into a QImage::Format_RGB32. Anything else, and
// any damage in the data, throws ErrorImagen; `nombre` is the picture's name for that message.
QImage decodificarJpeg(QByteArrayView datos, const QString& nombre);

// Reads only the header, and throws ErrorImagen as decodificarJpeg() would for anything it
// says: a cheap check that a picture is one the decoder takes.
void comprobarJpeg(QByteArrayView datos, const QString& nombre);
