#include "Imagenes.h"

#include "Jpeg.h"

#include <QResource>
#include <QString>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

const QString nombreBanner = QStringLiteral("banner");
const QString nombreDorso = QStringLiteral("dorso");
const QString nombreDorsoSel = QStringLiteral("dorso-sel");

QString nombreCara(int numero) {
    return QStringLiteral("cara-%1").arg(numero, 2, 10, QLatin1Char('0'));
}

QString archivoJpeg(const QString& nombre, bool doble) {
    return doble ? nombre + QStringLiteral("@2x") : nombre;
}

QString archivoGlifo(bool doble) {
    return doble ? QStringLiteral("boton@2x") : QStringLiteral("boton");
}

// The glyph, built in as ready pixels (8-bit RGBA, row after row): reading a BMP went through
// QImageReader, which loads every image plugin's metadata even with the format named. A view
// of the program's own data: painting on it detaches a copy.
QImage pixelesGlifo(bool doble) {
    const QString archivo = archivoGlifo(doble);
    const QSize tam = QSize(32, 16) * (doble ? 2 : 1);
    const QResource pixeles(QStringLiteral(":/img/%1.rgba").arg(archivo));
    if (!pixeles.isValid() || pixeles.compressionAlgorithm() != QResource::NoCompression ||
        pixeles.size() != qint64(tam.width()) * tam.height() * 4)
        throw ErrorImagen(QStringLiteral("No se puede leer la imagen «%1».").arg(archivo));
    return QImage(pixeles.data(), tam.width(), tam.height(), tam.width() * 4,
                  QImage::Format_RGBA8888);
}

// One cached picture per name and density. QImage is implicitly shared: every caller gets
// a cheap copy of the cached one, and painting on that copy detaches it, leaving the cache
// (and everyone else's copies) as they were.
struct Hueco {
    QImage normal;
    QImage doble;
    QImage reducida; // the double one reduced to a scale between 1 and 2, the last one asked
};

bool esDoble(qreal escala) {
    return escala > 1.0;
}

// Between 1 and 2 the double-size drawing is reduced to the screen's own pixels, smoothly: the
// painter would stretch the normal one, soft, or shrink the double one by dropping pixels.
QImage reducida(Hueco& hueco, const QImage& doble, qreal escala) {
    if (escala >= 2.0 || doble.isNull())
        return doble;
    if (hueco.reducida.isNull() || hueco.reducida.devicePixelRatio() != escala) {
        const QSize pixeles = (QSizeF(doble.size()) / 2 * escala).toSize();
        hueco.reducida = doble.scaled(pixeles, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        hueco.reducida.setDevicePixelRatio(escala);
    }
    return hueco.reducida;
}

// A failure as the log tells it: with libjpeg's own words, which no message box shows.
void registrar(const std::exception& e) {
    const auto* imagen = dynamic_cast<const ErrorImagen*>(&e);
    if (imagen && !imagen->detalle.isEmpty())
        qWarning("vironda: %s libjpeg: %s", e.what(), qUtf8Printable(imagen->detalle));
    else
        qWarning("vironda: %s", e.what());
}

QImage jpegIntegrado(Hueco& hueco, const QString& nombre, qreal escala) {
    const bool doble = esDoble(escala);
    QImage& cacheada = doble ? hueco.doble : hueco.normal;
    if (cacheada.isNull()) {
        const QString archivo = archivoJpeg(nombre, doble);
        const QResource recurso(QStringLiteral(":/img/%1.jpg").arg(archivo));
        if (!recurso.isValid())
            throw ErrorImagen(
                QStringLiteral("No se encuentra la imagen «%1» en el programa.").arg(archivo));
        // Stored uncompressed this is a view of the program's own data, not a copy.
        const QByteArray datos = recurso.uncompressedData();
        QImage decodificada = decodificarJpeg(datos, archivo);
        if (doble)
            decodificada.setDevicePixelRatio(2);
        cacheada = decodificada;
    }
    return doble ? reducida(hueco, cacheada, escala) : cacheada;
}

} // namespace

qreal densidadPara(qreal escala) {
    return esDoble(escala) ? std::min(escala, 2.0) : 1.0;
}

QImage imagen(Imagen cual, qreal escala) {
    static std::array<Hueco, 3> huecos;
    switch (cual) {
    case Imagen::banner:
        return jpegIntegrado(huecos[0], nombreBanner, escala);
    case Imagen::dorso:
        return jpegIntegrado(huecos[1], nombreDorso, escala);
    case Imagen::dorsoSeleccionado:
        return jpegIntegrado(huecos[2], nombreDorsoSel, escala);
    }
    throw std::invalid_argument("imagen: papel desconocido");
}

QImage cara(int numero, qreal escala) {
    static std::array<Hueco, numCaras> huecos;
    if (numero < 0 || numero >= numCaras)
        throw std::out_of_range("cara: no hay carta número " + std::to_string(numero));
    return jpegIntegrado(huecos[std::size_t(numero)], nombreCara(numero), escala);
}

QImage caraOVacia(int numero, qreal escala) {
    try {
        return cara(numero, escala);
    } catch (const std::exception& e) {
        registrar(e);
        return QImage();
    }
}

void comprobarImagenes() {
    QStringList jpegs{nombreBanner, nombreDorso, nombreDorsoSel};
    for (int n = 0; n < numCaras; ++n)
        jpegs << nombreCara(n);
    for (const bool doble : {false, true}) {
        for (const QString& nombre : jpegs) {
            const QString archivo = archivoJpeg(nombre, doble);
            const QResource recurso(QStringLiteral(":/img/%1.jpg").arg(archivo));
            if (!recurso.isValid())
                throw ErrorImagen(
                    QStringLiteral("No se encuentra la imagen «%1» en el programa.").arg(archivo));
            try {
                comprobarJpeg(recurso.uncompressedData(), archivo);
            } catch (const ErrorImagen& e) {
                registrar(e); // the box that tells it has no room for libjpeg's English
                throw;
            }
        }
        pixelesGlifo(doble);
    }
}

QImage glifoBoton(qreal escala) {
    static Hueco hueco;
    // Not reduced: smoothing would blur the colour its transparency is keyed on.
    const bool doble = escala >= 1.5;
    QImage& glifo = doble ? hueco.doble : hueco.normal;
    if (glifo.isNull()) {
        QImage leido = pixelesGlifo(doble);
        if (doble)
            leido.setDevicePixelRatio(2);
        glifo = leido;
    }
    return glifo;
}
