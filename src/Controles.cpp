/*
 * Draws pictures at their natural size and sets up standard Qt widgets with frames, palette roles
 * and fonts. The picture controls and the glyph button follow one rule: the picture they hold must
 * have the density that suits their window, as densidadAdecuada tells. When it doesn't, they ask
 * their OrigenImagen for another, on a screen change or at the next paint, so a paint may replace
 * the picture first. Glyph icons come from one cache shared by the buttons.
 */
#include "Controles.h"

#include "Imagenes.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>

// A null picture never suits, and the ratios are compared exactly. An origin must therefore return
// pictures at precisely densidadPara(escala), or they are fetched again at every paint.
bool densidadAdecuada(const QImage& imagen, qreal escala) {
    return !imagen.isNull() && imagen.devicePixelRatio() == densidadPara(escala);
}

void pintarImagen(QPainter& p, const QRect& rect, const QImage& imagen, bool centrada) {
    if (imagen.isNull())
        return;
    // Whole pixels, so that nothing is resampled.
    const QSize tam = imagen.deviceIndependentSize().toSize();
    // A picture larger than the rectangle gives a negative offset: 140 wide in 100 starts at -20,
    // and the clip cuts 20 from each side.
    QPoint origen = rect.topLeft();
    if (centrada)
        origen += QPoint((rect.width() - tam.width()) / 2, (rect.height() - tam.height()) / 2);
    // The clip must not outlive this call on the caller's painter.
    p.save();
    p.setClipRect(rect);
    p.drawImage(origen, imagen);
    p.restore();
}

TImageBoton::TImageBoton(QWidget* parent, bool centrada) : ConImagen(parent, centrada) {
    setCursor(Qt::PointingHandCursor);
    // Keyboard focus only: a click leaves the picture exactly as drawn.
    setFocusPolicy(Qt::TabFocus);
}

void TImageBoton::paintEvent(QPaintEvent* e) {
    ConImagen::paintEvent(e);
    if (hasFocus()) {
        // A strong ring: the style's dotted focus rect is lost on a busy picture.
        QPainter p(this);
        // A pen 2 wide centred one pixel in covers the outer two pixels, with nothing cut off at
        // the edge.
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void TImageBoton::keyPressEvent(QKeyEvent* e) {
    // Qt's base button answers to Space; this adds Enter. Auto-repeat is left out so that a held
    // key clicks once.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

QPalette::ColorRole rolDe(ColorSistema color) {
    switch (color) {
    case ColorSistema::btnFace:
        return QPalette::Button;
    case ColorSistema::infoBk:
        return QPalette::ToolTipBase;
    case ColorSistema::btnHighlight:
        return QPalette::Light;
    case ColorSistema::captionText:
        return QPalette::HighlightedText;
    case ColorSistema::inactiveCaptionText:
        return QPalette::Midlight;
    }
    // Reached only by a value outside the enum. With no default label, compilers can warn when a
    // new colour lacks its case.
    return QPalette::Window;
}

TStaticText::TStaticText(QWidget* parent, const QString& texto, ColorSistema fondo,
                         const QFont& letra, Qt::Alignment alineacion)
    : QLabel(texto, parent) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setBackgroundRole(rolDe(fondo));
    // Text drawn on a tooltip background takes the tooltip's text colour.
    if (fondo == ColorSistema::infoBk)
        setForegroundRole(QPalette::ToolTipText);
    // Without this the background role set above would not be painted.
    setAutoFillBackground(true);
    setFont(letra);
    setAlignment(alineacion);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

TPanel::TPanel(QWidget* parent, Bisel bisel) : QFrame(parent) {
    switch (bisel) {
    case ninguno:
        setFrameStyle(QFrame::NoFrame);
        break;
    case elevado:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case hundido:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
    setLineWidth(1);
}

namespace {
// The glyph's bottom-left pixel marks its transparent colour.
QPixmap fotograma(const QImage& glifo, int indice) {
    // Frames are squares side by side, in image pixels: in a 36 by 18 glyph, frame 1 starts at x =
    // 18.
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

// The icon of a glyph picture, made once per picture. Each new pixmap leaves its own entry in
// Qt's pixmap cache when the icon is drawn, so an icon made for every reading window grew the
// program by about 1.5 kB a reading.
QIcon iconoDe(const QImage& glifo) {
    // Copies of a QImage share their cacheKey until one is modified, so an origin that returns the
    // same picture finds its icon here. One decoded afresh gets a new entry.
    static QHash<qint64, QIcon> hechos;
    QIcon& icono = hechos[glifo.cacheKey()];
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
        // The window is looked up at the click, and outside a dialog the click closes nothing.
        if (auto* dialogo = qobject_cast<QDialog*>(window()))
            dialogo->done(resultado);
    });
}

void TBitBtn::ponerGlifo() {
    glifo = origen(devicePixelRatioF());
    // Both frames must fit, since iconoDe cuts the second too. Otherwise the icon stays as it was.
    if (!glifo.isNull() && glifo.width() >= 2 * glifo.height()) {
        setIcon(iconoDe(glifo));
        const int lado = int(glifo.deviceIndependentSize().height());
        setIconSize(QSize(lado, lado));
    }
}

bool TBitBtn::event(QEvent* e) {
    if (e->type() == QEvent::ScreenChangeInternal && !densidadAdecuada(glifo, devicePixelRatioF()))
        ponerGlifo();
    return QPushButton::event(e);
}

void TBitBtn::paintEvent(QPaintEvent* e) {
    // Catches a change of scale that came without a change of screen.
    if (!densidadAdecuada(glifo, devicePixelRatioF()))
        ponerGlifo();
    QPushButton::paintEvent(e);
}

QFont fuente(int pixeles, bool negrita) {
    QFont f(QStringLiteral("Liberation Sans"));
    // Guides Qt's substitute when the named family isn't installed.
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}
