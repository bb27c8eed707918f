#include "BarajaForm.h"

#include "Colocacion.h"
#include "Fuente.h"
#include "Imagenes.h"
#include "Maximizado.h"
#include "Rejilla.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int ancho = 600;
constexpr int alto = 566;

// The small faces: half the size of a face, in two rows of eleven as on the main window.
constexpr QSize tamPequena(40, 65);
constexpr int paso = 48;
constexpr int margenAnillo = 3; // room around a small face for the ring of the chosen one
constexpr int xPequenas = (ancho - (cartasPorFila - 1) * paso - tamPequena.width()) / 2;
constexpr std::array<int, 2> yPequenas = {16, 91};

// The chosen card, in a panel below: its face and name on the left, its five texts on the
// right, each under its heading.
constexpr int yPanel = 170;
// A multiple of 4, as is their width: at 125 % the boxes then begin and end on whole pixels, and
// their right border is drawn (174 lost it).
constexpr int xTextos = 176;
constexpr int anchoTextos = ancho - xTextos - 12;
constexpr int altoTitulo = 21;
constexpr int altoTexto = 52;
constexpr int pasoTexto = 74;
constexpr int pixelesTitulo = 13;
constexpr int pixelesTexto = 13;

// A position's heading as this window shows it: "A Favor", with no colon.
QString tituloSinDosPuntos(int k) {
    QString t = QString::fromUtf8(titulosPosicion[std::size_t(k)]).trimmed();
    if (t.endsWith(u':'))
        t.chop(1);
    return t;
}

// The face at half its size, for a window at device pixel ratio `escala`. At 200 % this is the
// single-size drawing pixel for pixel; at 100 % it is drawn down from it.
QImage carita(int numero, qreal escala) {
    const QSize destino = (QSizeF(tamPequena) * escala).toSize();
    const QImage origen = caraOVacia(numero, destino.width() > 80 ? 2.0 : 1.0);
    QImage hecha = origen.size() == destino
                       ? origen.copy()
                       : origen.scaled(destino, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    hecha.setDevicePixelRatio(escala);
    return hecha;
}

// A choice among the faces, for screen readers: its state says whether it is the chosen one.
class CaraAccesible : public QAccessibleWidget {
public:
    explicit CaraAccesible(QWidget* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = static_cast<const CaraPequena*>(widget())->elegida();
        return s;
    }
};

void anillo(QWidget* w, int grosor) {
    QPainter p(w);
    p.setPen(QPen(w->palette().color(QPalette::Highlight), grosor));
    const qreal medio = grosor / 2.0;
    p.drawRect(QRectF(w->rect()).adjusted(medio, medio, -medio, -medio));
}

} // namespace

CaraPequena::CaraPequena(QWidget* parent, int numero) : QAbstractButton(parent), numero(numero) {
    // Tab stops at the chosen face only; the arrows go to the others, and a click.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    resize(tamPequena + QSize(2 * margenAnillo, 2 * margenAnillo));
}

void CaraPequena::setElegida(bool si) {
    if (si == esLaElegida)
        return;
    esLaElegida = si;
    setFocusPolicy(si ? Qt::StrongFocus : Qt::ClickFocus);
    update();
    QAccessible::State cambio;
    cambio.checked = true;
    QAccessibleStateChangeEvent evento(this, cambio);
    QAccessible::updateAccessibility(&evento);
}

QAccessibleInterface* CaraPequena::accesible(QWidget* w) {
    return new CaraAccesible(w);
}

void CaraPequena::paintEvent(QPaintEvent*) {
    const qreal escala = devicePixelRatioF();
    if (imagen.isNull() || imagen.devicePixelRatio() != escala)
        imagen = carita(numero, escala);
    QPainter(this).drawImage(QPoint(margenAnillo, margenAnillo), imagen);
    if (esLaElegida)
        anillo(this, margenAnillo);
}

TextoDeCarta::TextoDeCarta(QWidget* parent, const QFont& letra)
    : TStaticText(parent, QString(), ColorSistema::btnHighlight, letra) {
    setFocusPolicy(Qt::TabFocus);
}

// Its name and nothing more: as a label Orca would add "etiqueta" to it.
QAccessibleInterface* TextoDeCarta::accesible(QWidget* w) {
    return new QAccessibleWidget(w, QAccessible::Client);
}

void TextoDeCarta::paintEvent(QPaintEvent* e) {
    TStaticText::paintEvent(e);
    if (hasFocus())
        anillo(this, 2);
}

TBarajaForm::TBarajaForm(QWidget* principal)
    : OcultableEnWayland<QWidget>(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint |
                                               Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                               Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("La baraja"));
    setFixedSize(ancho, alto);
    setBackgroundRole(rolesDe(ColorSistema::btnFace).fondo);
    setAutoFillBackground(true);
    setFont(fuente(11));
    // Open or not, it never keeps the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    seguirPantalla(this);

    for (int n = 0; n < numCartas; ++n) {
        auto* pequena = new CaraPequena(this, n);
        pequena->move(xPequenas + paso * (n % cartasPorFila) - margenAnillo,
                      yPequenas[std::size_t(n / cartasPorFila)] - margenAnillo);
        const carta& c = baraja.cartas[std::size_t(n)];
        pequena->setToolTip(QString::fromStdString(c.nombre));
        // Named as it is reached, with its place among the 22, then its five texts read in
        // order.
        pequena->setAccessibleName(QStringLiteral("%1, %2 de %3")
                                       .arg(QString::fromStdString(c.nombre))
                                       .arg(n + 1)
                                       .arg(numCartas));
        QStringList dichos;
        for (int k = 0; k < numPosiciones; ++k)
            dichos << QStringLiteral("%1: %2").arg(tituloSinDosPuntos(k),
                                                   QString::fromStdString(textoPara(c, k)));
        pequena->setAccessibleDescription(dichos.join(QLatin1Char(' ')));
        pequena->installEventFilter(this);
        connect(pequena, &QAbstractButton::clicked, this, [this, n] { elegir(n); });
        caras[std::size_t(n)] = pequena;
    }

    PanelCarta = new TPanel(this, TPanel::hundido);
    PanelCarta->setGeometry(0, yPanel, ancho, alto - yPanel);
    cara = new TImage(PanelCarta);
    cara->setGeometry(47, 14, 80, 130);
    nombre = new TStaticText(PanelCarta, QString(), ColorSistema::inactiveCaptionText,
                             fuente(11, true), Qt::AlignCenter);
    nombre->setGeometry(12, 150, 150, 22);
    for (int k = 0; k < numPosiciones; ++k) {
        const int y = 14 + pasoTexto * k;
        auto* titulo = new TStaticText(PanelCarta, QLatin1Char(' ') + tituloSinDosPuntos(k),
                                       ColorSistema::infoBk, fuente(pixelesTitulo, true),
                                       Qt::AlignLeft | Qt::AlignVCenter);
        titulo->setGeometry(xTextos, y, anchoTextos, altoTitulo);
        // Overlapping the heading's bottom edge by a pixel, as in the reading.
        auto* texto = new TextoDeCarta(PanelCarta, fuente(pixelesTexto));
        texto->setGeometry(xTextos, y + altoTitulo - 1, anchoTextos, altoTexto);
        titulos[std::size_t(k)] = titulo;
        textos[std::size_t(k)] = texto;
    }

    admitirMaximizado(this);
    if (!colocaElCompositor())
        colocarJuntoA(principal);
}

void TBarajaForm::elegir(int n) {
    if (n < 0 || n >= numCartas)
        return;
    // Chosen before it has the focus, so that it is read as the chosen one.
    if (n != numero) {
        if (numero >= 0)
            static_cast<CaraPequena*>(caras[std::size_t(numero)])->setElegida(false);
        numero = n;
        static_cast<CaraPequena*>(caras[std::size_t(n)])->setElegida(true);
        const carta& c = baraja.cartas[std::size_t(n)];
        cara->setOrigen([n](qreal escala) { return ::cara(n, escala); });
        cara->setAccessibleName(QString::fromStdString(c.nombre));
        nombre->setText(QString::fromStdString(c.nombre));
        for (int k = 0; k < numPosiciones; ++k) {
            const QString texto = QString::fromStdString(textoPara(c, k));
            textos[std::size_t(k)]->setText(texto);
            textos[std::size_t(k)]->setAccessibleName(
                QStringLiteral("%1: %2").arg(tituloSinDosPuntos(k), texto));
        }
    }
    caras[std::size_t(n)]->setFocus(Qt::OtherFocusReason);
}

void TBarajaForm::abrir(std::optional<int> carta) {
    if (!isVisible())
        elegir(carta.value_or(0));
    else if (carta)
        elegir(*carta);
    show();
    raise();
    activateWindow();
}

// Beside the main window where the screen has room, so that both can be seen at once; else
// centred over it.
void TBarajaForm::colocarJuntoA(const QWidget* principal) {
    QScreen* pantalla = principal ? principal->screen() : screen();
    const QRect libre = pantalla->availableGeometry();
    const QRect junto = principal ? principal->frameGeometry() : libre;
    QRect g(QPoint(), size());
    g.moveCenter(junto.center());
    if (principal) {
        if (junto.right() + 8 + g.width() <= libre.right())
            g.moveLeft(junto.right() + 8);
        else if (junto.left() - 8 - g.width() >= libre.left())
            g.moveRight(junto.left() - 8);
    }
    g.moveTo(std::clamp(g.x(), libre.x(), std::max(libre.x(), libre.right() - g.width())),
             std::clamp(g.y(), libre.y(), std::max(libre.y(), libre.bottom() - g.height())));
    move(g.topLeft());
}

void TBarajaForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Arrow keys, Home and End move the choice over the two rows, and a face that gets the focus
// (a click) is chosen. Tab goes on to the chosen card's texts: the other faces are no stops.
bool TBarajaForm::eventFilter(QObject* objeto, QEvent* evento) {
    const auto it = std::find(caras.begin(), caras.end(), objeto);
    if (it == caras.end())
        return QWidget::eventFilter(objeto, evento);
    const int n = int(it - caras.begin());
    if (evento->type() == QEvent::FocusIn) {
        elegir(n);
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto destino = destinoConTecla(n, static_cast<QKeyEvent*>(evento)->key());
    if (!destino)
        return false;
    elegir(*destino);
    return true;
}
