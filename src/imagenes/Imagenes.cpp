#include "Imagenes.h"

#include "Jpeg.h"

#include <QResource>
#include <QString>

#include <array>
#include <stdexcept>
#include <string>

namespace {

// One cached picture per name and density. QImage is implicitly shared: every caller gets
// a cheap copy of the cached one, and painting on that copy detaches it, leaving the cache
// (and everyone else's copies) as they were.
struct Hueco {
    QImage normal;
    QImage doble;
};

bool esDoble(qreal escala) {
    return escala >= 1.5;
}

QImage jpegIntegrado(Hueco& hueco, const QString& nombre, qreal escala) {
    const bool doble = esDoble(escala);
    QImage& cacheada = doble ? hueco.doble : hueco.normal;
    if (cacheada.isNull()) {
        const QString archivo = doble ? nombre + QStringLiteral("@2x") : nombre;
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
    return cacheada;
}

} // namespace

qreal densidadPara(qreal escala) {
    return esDoble(escala) ? 2.0 : 1.0;
}

QImage imagen(Imagen cual, qreal escala) {
    static std::array<Hueco, 3> huecos;
    switch (cual) {
    case Imagen::banner:
        return jpegIntegrado(huecos[0], QStringLiteral("banner"), escala);
    case Imagen::dorso:
        return jpegIntegrado(huecos[1], QStringLiteral("dorso"), escala);
    case Imagen::dorsoSeleccionado:
        return jpegIntegrado(huecos[2], QStringLiteral("dorso-sel"), escala);
    }
    throw std::invalid_argument("imagen: papel desconocido");
}

QImage cara(int numero, qreal escala) {
    static std::array<Hueco, numCaras> huecos;
    if (numero < 0 || numero >= numCaras)
        throw std::out_of_range("cara: no hay carta número " + std::to_string(numero));
    return jpegIntegrado(huecos[std::size_t(numero)],
                         QStringLiteral("cara-%1").arg(numero, 2, 10, QLatin1Char('0')), escala);
}

QImage glifoBoton(qreal escala) {
    static Hueco hueco;
    const bool doble = esDoble(escala);
    QImage& glifo = doble ? hueco.doble : hueco.normal;
    if (glifo.isNull()) {
        const QString archivo = doble ? QStringLiteral("boton@2x") : QStringLiteral("boton");
        // A 16-colour BMP: Qt's own reader handles it.
        QImage leido(QStringLiteral(":/img/%1.bmp").arg(archivo), "BMP");
        if (leido.isNull())
            throw ErrorImagen(QStringLiteral("No se puede leer la imagen «%1».").arg(archivo));
        if (doble)
            leido.setDevicePixelRatio(2);
        glifo = leido;
    }
    return glifo;
}
