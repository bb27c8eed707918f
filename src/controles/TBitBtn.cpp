#include "TBitBtn.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QPointer>

namespace {
// The glyph's bottom-left pixel marks its transparent colour.
QPixmap fotograma(const QImage& glifo, int indice) {
    const int lado = glifo.height();
    QImage f = glifo.copy(indice * lado, 0, lado, lado).convertToFormat(QImage::Format_ARGB32);
    const QRgb transparente = f.pixel(0, lado - 1);
    for (int y = 0; y < lado; ++y) {
        auto* linea = reinterpret_cast<QRgb*>(f.scanLine(y));
        for (int x = 0; x < lado; ++x)
            if (linea[x] == transparente)
                linea[x] = qRgba(0, 0, 0, 0);
    }
    f.setDevicePixelRatio(glifo.devicePixelRatio());
    return QPixmap::fromImage(f);
}

// The icons made from glyph pictures, owned by the application object: pixmaps must not
// outlive it.
class IconosDeGlifo : public QObject {
public:
    using QObject::QObject;
    QHash<qint64, QIcon> hechos;
};

// The icon of a glyph picture, made once per picture. Each new pixmap leaves its own entry in
// Qt's pixmap cache when the icon is drawn, so an icon made for every reading window grew the
// program by about 1.5 kB a reading.
QIcon iconoDe(const QImage& glifo) {
    static QPointer<IconosDeGlifo> iconos;
    if (!iconos)
        iconos = new IconosDeGlifo(QCoreApplication::instance());
    QIcon& icono = iconos->hechos[glifo.cacheKey()];
    if (icono.isNull()) {
        icono.addPixmap(fotograma(glifo, 0), QIcon::Normal);
        icono.addPixmap(fotograma(glifo, 1), QIcon::Disabled);
    }
    return icono;
}
} // namespace

TBitBtn::TBitBtn(QWidget* parent, const QString& texto, OrigenImagen glifo, int resultado)
    : QPushButton(texto, parent), origen(std::move(glifo)) {
    ponerGlifo();
    connect(this, &QPushButton::clicked, this, [this, resultado] {
        if (auto* dialogo = qobject_cast<QDialog*>(window()))
            dialogo->done(resultado);
    });
}

void TBitBtn::ponerGlifo() {
    escalaDelGlifo = devicePixelRatioF();
    glifo = imagenDe(origen, escalaDelGlifo);
    if (!glifo.isNull() && glifo.width() >= 2 * glifo.height()) {
        setIcon(iconoDe(glifo));
        const int lado = int(glifo.deviceIndependentSize().height());
        setIconSize(QSize(lado, lado));
    }
}

void TBitBtn::seguirDensidad() {
    // The glyph keeps its own densities (Imagenes.h): asked again only at another scale.
    if (devicePixelRatioF() != escalaDelGlifo)
        ponerGlifo();
}

void TBitBtn::paintEvent(QPaintEvent* e) {
    // A scale change on the same screen only shows as a repaint at the new density.
    seguirDensidad();
    QPushButton::paintEvent(e);
}
