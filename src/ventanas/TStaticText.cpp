#include "Controles.h"

#include "Imagenes.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

bool densidadAdecuada(const QImage& imagen, qreal escala) {
    return !imagen.isNull() && imagen.devicePixelRatio() == densidadPara(escala);
}

void pintarImagen(QPainter& p, const QRect& rect, const QImage& imagen, bool centrada) {
    if (imagen.isNull())
        return;
    // Whole pixels, so that nothing is resampled.
    const QSize tam = imagen.deviceIndependentSize().toSize();
    QPoint origen = rect.topLeft();
    if (centrada)
        origen += QPoint((rect.width() - tam.width()) / 2, (rect.height() - tam.height()) / 2);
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
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void TImageBoton::keyPressEvent(QKeyEvent* e) {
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
    return QPalette::Window;
}

QPalette::ColorRole rolTextoDe(ColorSistema color) {
    switch (color) {
    case ColorSistema::btnFace:
    case ColorSistema::btnHighlight: // the lit edge of a button
    case ColorSistema::inactiveCaptionText:
        return QPalette::ButtonText;
    case ColorSistema::infoBk:
        return QPalette::ToolTipText;
    case ColorSistema::captionText:
        // No text is meant to sit on this colour: the window's text, as on the window itself.
        return QPalette::WindowText;
    }
    return QPalette::WindowText;
}

namespace {
// Relative luminance of a colour in sRGB.
double luminancia(const QColor& c) {
    const auto lineal = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
}
} // namespace

double contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textoLegible(const QColor& texto, const QColor& fondo) {
    if (contraste(texto, fondo) >= 4.5)
        return texto;
    const QColor negro(Qt::black), blanco(Qt::white);
    return contraste(negro, fondo) >= contraste(blanco, fondo) ? negro : blanco;
}

namespace {
// Below this a text is no longer comfortable to read: it is cut short instead.
constexpr int pixelesMinimos = 8;
} // namespace

TStaticText::TStaticText(QWidget* parent, const QString& texto, ColorSistema fondo,
                         const QFont& letra, Qt::Alignment alineacion)
    : QLabel(texto, parent), fondo(fondo), letraPrevista(letra) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setBackgroundRole(rolDe(fondo));
    setForegroundRole(rolTextoDe(fondo));
    setAutoFillBackground(true);
    setFont(letra);
    setAlignment(alineacion);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    ajustarColor();
}

void TStaticText::setText(const QString& texto) {
    QLabel::setText(texto);
    ajustarLetra();
}

QRect TStaticText::cajaDelTexto(const QFont& letra) const {
    QRect caja = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int sangria = indent();
    if (sangria < 0 && frameWidth() > 0)
        sangria = QFontMetrics(letra).horizontalAdvance(u'x') / 2 - margin();
    if (sangria > 0) {
        const Qt::Alignment a = alignment();
        caja.adjust(a & Qt::AlignLeft ? sangria : 0, a & Qt::AlignTop ? sangria : 0,
                    a & Qt::AlignRight ? -sangria : 0, a & Qt::AlignBottom ? -sangria : 0);
    }
    return caja;
}

bool TStaticText::cabe(const QFont& letra) const {
    if (text().isEmpty())
        return true;
    const QRect caja = cajaDelTexto(letra);
    return caja.contains(QFontMetrics(letra).boundingRect(
        caja, int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0), text()));
}

// As many lines as fit the box, the last one ending in an ellipsis.
QString TStaticText::recortar(const QFont& letra) const {
    const QRect caja = cajaDelTexto(letra);
    const QFontMetrics medida(letra);
    QString texto = text();
    texto.replace(u'\n', QChar::LineSeparator);
    QTextLayout capa(texto, letra);
    QTextOption opcion;
    opcion.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    capa.setTextOption(opcion);
    QStringList lineas;
    capa.beginLayout();
    for (QTextLine linea = capa.createLine(); linea.isValid(); linea = capa.createLine()) {
        linea.setLineWidth(caja.width());
        QString parte = texto.mid(linea.textStart(), linea.textLength());
        while (!parte.isEmpty() && parte.back().isSpace())
            parte.chop(1); // the space or line break it was broken at
        lineas << parte;
    }
    capa.endLayout();
    QString recorte;
    for (qsizetype n = lineas.size(); n >= 1; --n) {
        QStringList primeras = lineas.mid(0, n - 1);
        primeras << medida.elidedText(lineas.mid(n - 1).join(u' '), Qt::ElideRight, caja.width());
        recorte = primeras.join(u'\n');
        if (caja.contains(medida.boundingRect(caja, int(alignment()), recorte)))
            break;
    }
    return recorte;
}

// Starts from the designed size each time, so that a text that fits again grows back.
void TStaticText::ajustarLetra() {
    QFont letra = letraPrevista;
    const int minimo = std::min(letra.pixelSize(), pixelesMinimos);
    bool cabido = cabe(letra);
    while (!cabido && letra.pixelSize() > minimo) {
        letra.setPixelSize(letra.pixelSize() - 1);
        cabido = cabe(letra);
    }
    if (font().pixelSize() != letra.pixelSize())
        QLabel::setFont(letra);
    const QString antes = recortado;
    recortado = cabido ? QString() : recortar(letra);
    if (recortado != antes)
        update();
}

void TStaticText::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    ajustarLetra();
}

void TStaticText::paintEvent(QPaintEvent* e) {
    if (recortado.isEmpty()) {
        QLabel::paintEvent(e);
        return;
    }
    QFrame::paintEvent(e);
    QPainter p(this);
    style()->drawItemText(&p, cajaDelTexto(font()), int(alignment()), palette(), isEnabled(),
                          recortado, foregroundRole());
}

void TStaticText::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::PaletteChange && !ajustandoColor)
        ajustarColor();
}

// Only the text colour is ever set here, and only where the inherited one would not read (in
// an active or inactive window; these texts are never disabled); everything else follows the
// desktop's palette as it changes.
void TStaticText::ajustarColor() {
    const QPalette heredada = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    QPalette propia;
    for (const auto grupo : {QPalette::Active, QPalette::Inactive}) {
        const QColor texto = heredada.color(grupo, rolTextoDe(fondo));
        const QColor legible = textoLegible(texto, heredada.color(grupo, rolDe(fondo)));
        if (legible != texto)
            propia.setColor(grupo, rolTextoDe(fondo), legible);
    }
    if (propia.resolveMask() == 0 && !testAttribute(Qt::WA_SetPalette))
        return; // the usual case: nothing to set, nothing to undo
    ajustandoColor = true;
    setPalette(propia); // an empty one goes back to the inherited palette
    ajustandoColor = false;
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
        if (auto* dialogo = qobject_cast<QDialog*>(window()))
            dialogo->done(resultado);
    });
}

void TBitBtn::ponerGlifo() {
    glifo = origen(devicePixelRatioF());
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
    if (!densidadAdecuada(glifo, devicePixelRatioF()))
        ponerGlifo();
    QPushButton::paintEvent(e);
}

namespace {
// The first of the families installed, chosen once. Handing Qt the whole list instead made it
// ask fontconfig for every font's fallbacks as it loaded it, and QFontDatabase::hasFamily()
// asks it for aliases: 3% and 1% more work at start-up.
QString familiaSans() {
    const QStringList instaladas = QFontDatabase::families();
    for (const QString& familia : {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}) {
        // Made by two foundries, a family is listed once for each, as "Family [Foundry]".
        const QString deUnFabricante = familia + QStringLiteral(" [");
        for (const QString& instalada : instaladas)
            if (instalada == familia || instalada.startsWith(deUnFabricante))
                return instalada;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}
} // namespace

QFont fuente(int pixeles, bool negrita) {
    static const QString familia = familiaSans();
    QFont f(familia);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}
