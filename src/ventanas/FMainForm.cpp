#include "FMainForm.h"

#include "AnotarForm.h"
#include "Aplicacion.h"
#include "BarajaForm.h"
#include "CajaDeMensaje.h"
#include "Colocacion.h"
#include "DiarioForm.h"
#include "FocoAntesQueVentana.h"
#include "Fuente.h"
#include "Imagenes.h"
#include "LecturaForm.h"
#include "Maximizado.h"
#include "Rejilla.h"

#include <QAction>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace {
constexpr std::array<int, cartasPorFila> columnas = {0,   48,  96,  144, 192, 240,
                                                     288, 336, 384, 432, 481};
constexpr std::array<int, 2> filas = {56, 144};

OrigenImagen origenDe(Imagen cual) {
    return [cual](qreal escala) { return imagen(cual, escala); };
}
} // namespace

TMainForm::TMainForm(QWidget* owner, Diario* guardadas)
    : OcultableEnWayland<QWidget>(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint |
                                             Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                             Qt::WindowCloseButtonHint),
      seleccion(*this), diarioDeLecturas(guardadas) {
    setWindowTitle(QStringLiteral("Vironda V 1.0"));
    setFixedSize(627, 409);
    setBackgroundRole(rolesDe(ColorSistema::btnFace).fondo);
    setAutoFillBackground(true);
    setFont(fuente(11));
    seguirPantalla(this);

    Panel1 = new TPanel(this, TPanel::elevado);
    Panel1->setGeometry(0, 0, 627, 91);
    PanelSelCartas = new TPanel(this, TPanel::hundido);
    PanelSelCartas->setGeometry(0, 91, 627, 273);
    PanelTirada = new TPanel(this, TPanel::elevado);
    PanelTirada->setGeometry(0, 364, 627, 45);

    Image1 = new TImageBoton(Panel1, true);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 1, 625, 89);
    Image1->setOrigen(origenDe(Imagen::banner));
    Image1->setToolTip(QStringLiteral("Visita nuestra web"));
    Image1->setAccessibleName(QStringLiteral("Visita nuestra web"));
    // Said after the name: what it does, not the address.
    Image1->setAccessibleDescription(QStringLiteral("Abre en el navegador nuestra página web"));
    connect(Image1, &QAbstractButton::clicked, this, [this] { Image1Click(Image1); });

    ImagenNoSel = new TImage(PanelSelCartas);
    ImagenNoSel->setOrigen(origenDe(Imagen::dorso));
    ImagenNoSel->hide();
    // The selected back is decoded at the first pick (ponerDorso), when it is first shown.
    ImagenSel = new TImage(PanelSelCartas);
    ImagenSel->resize(ImagenNoSel->size());
    ImagenSel->hide();

    Panel2 = new TPanel(PanelSelCartas, TPanel::ninguno);
    Panel2->setGeometry(56, 16, 521, 224);
    StaticText1 = new TStaticText(
        Panel2,
        QStringLiteral("\n Selecciona cinco cartas mientras piensas en la pregunta a consultar"),
        ColorSistema::infoBk, fuente(13), Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setGeometry(1, 0, 520, 49);
    // Read with the title when the window opens.
    setAccessibleDescription(StaticText1->text().trimmed());

    for (int s = 0; s < numCartas; ++s) {
        auto* ranura = new TImageBoton(Panel2);
        ranura->setObjectName(QStringLiteral("Image%1").arg(s + 2));
        ranura->move(columnas[std::size_t(s % cartasPorFila)],
                     filas[std::size_t(s / cartasPorFila)]);
        ranura->setOrigen(origenDe(Imagen::dorso));
        ranura->installEventFilter(this);
        connect(ranura, &QAbstractButton::clicked, this, [this, ranura] { Image2Click(ranura); });
        ranuras[std::size_t(s)] = ranura;
        nombrarRanura(s, false);
    }

    Label1 = new QLabel(QStringLiteral("Vironda V 1.0, tarot de los arcanos mayores. Visita "
                                       "nuestra web y participa en los foros."),
                        PanelTirada);
    Label1->setGeometry(8, 5, 611, 16);
    Label2 = new QLabel(QStringLiteral("Las cartas orientan; la decisión es siempre tuya."),
                        PanelTirada);
    Label2->setGeometry(8, 23, 611, 16);
    for (QLabel* l : {Label1, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        l->setForegroundRole(rolesDe(ColorSistema::btnFace).texto); // they lie on the window
    }

    // The menu of a right click anywhere in the window lists these commands, in this order.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    accionBaraja = orden(QStringLiteral("La &baraja…"), QKeySequence(Qt::CTRL | Qt::Key_B),
                         [this] { abrirBaraja(); });
    anotar = orden(QStringLiteral("Anotar una &tirada…"), QKeySequence(Qt::CTRL | Qt::Key_T),
                   [this] { TAnotarForm::anotar(this); });
    diario =
        orden(QStringLiteral("&Diario de lecturas…"), QKeySequence(Qt::CTRL | Qt::Key_H), [this] {
            if (diarioDeLecturas)
                TDiarioForm::mostrar(this, *diarioDeLecturas);
        });
    diario->setEnabled(diarioDeLecturas);

    // How many cards are picked, told to screen readers only: the window shows it by the backs.
    cuenta = new AvisoBreve(this);
    cuenta->resize(0, 0);

    // Play starts on the first card; the banner is a Tab away.
    ranuras[0]->setFocus();

    admitirMaximizado(this);
    if (!colocaElCompositor())
        move(screen()->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() = default;

// A command of the window: its shortcut, and an entry of its context menu.
QAction* TMainForm::orden(const QString& texto, const QKeySequence& tecla,
                          std::function<void()> hacer) {
    auto* accion = new QAction(texto, this);
    accion->setShortcut(tecla);
    accion->setShortcutVisibleInContextMenu(true);
    connect(accion, &QAction::triggered, this, std::move(hacer));
    addAction(accion);
    return accion;
}

void TMainForm::abrirBaraja(std::optional<int> carta) {
    if (!ventanaBaraja)
        ventanaBaraja = std::make_unique<TBarajaForm>(this);
    ventanaBaraja->abrir(carta);
}

void TMainForm::changeEvent(QEvent* e) {
    // Wayland lets a click activate a window that a modal blocks, and may raise it over the modal.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        devolverActivacionAlModal(this);
    QWidget::changeEvent(e);
}

void TMainForm::closeEvent(QCloseEvent* e) {
    // The deck's window is hidden as a window is (see OcultableEnWayland), not just deleted
    // with this one.
    if (ventanaBaraja)
        ventanaBaraja->hide();
    QWidget::closeEvent(e);
}

QUrl TMainForm::direccionWeb() {
    return QUrl(QStringLiteral("https://" VIRONDA_WEB_HOST "/programa.asp"));
}

void TMainForm::Image1Click(QObject*) {
    abrirWeb(direccionWeb()); // a page that can't be opened is not worth a message
}

void TMainForm::Image2Click(QObject* sender) {
    const auto it = std::find(ranuras.begin(), ranuras.end(), sender);
    if (it == ranuras.end())
        return;
    const int antes = seleccion.numSel;
    seleccion.elegir(int(it - ranuras.begin()));
    // The fifth pick is told by the reading it opens.
    if (seleccion.numSel > antes)
        cuenta->mostrar(QStringLiteral("%1 de %2").arg(seleccion.numSel).arg(numPosiciones));
}

void TMainForm::ponerDorso(int slot, Dorso dorso) {
    const Imagen cual = dorso == Dorso::seleccionado ? Imagen::dorsoSeleccionado : Imagen::dorso;
    if (cual == Imagen::dorsoSeleccionado && ImagenSel->picture().isNull())
        ImagenSel->setOrigen(origenDe(cual));
    ranuras[std::size_t(slot)]->setOrigen(origenDe(cual));
    // The name follows the back shown: the rules mark a pick only once its back is up.
    nombrarRanura(slot, dorso == Dorso::seleccionado);
}

void TMainForm::mostrarInformacion(const std::string& mensaje) {
    // Back from the box, a screen reader's user only needs to hear the card again.
    focoAntesQueVentana(this);
    ::mostrarInformacion(this, QString::fromStdString(mensaje));
}

void TMainForm::mostrarLecturaModal(const vcartas& baraja) {
    // A child of this window, released as soon as it closes.
    TLecturaForm lectura(this, diarioDeLecturas);
    lectura.baraja = &baraja;
    lectura.exec();
    // The main window takes the keyboard back: some compositors (weston) leave
    // it inactive when the reading closes.
    activateWindow();
    // Play by keyboard goes on from the first card, once every card is face down
    // again (the reset follows this call), and a screen reader announces it.
    if (std::find(ranuras.begin(), ranuras.end(), focusWidget()) != ranuras.end())
        QMetaObject::invokeMethod(
            this, [this] { ranuras[0]->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void TMainForm::mostrarError(std::exception_ptr fallo) {
    // As start-up shows its errors, but over the window, whose game goes on.
    focoAntesQueVentana(this);
    if (auto* app = qobject_cast<Aplicacion*>(QCoreApplication::instance()))
        app->mostrarExcepcion(fallo);
    else
        mostrarErrorEnCaja(this, mensajeDe(fallo));
}

void TMainForm::nombrarRanura(int slot, bool elegida) {
    // Whether it is picked is its checked state, which screen readers say in a word of their own.
    ranuras[std::size_t(slot)]->setAccessibleName(
        QStringLiteral("Carta %1 de %2, fila %3")
            .arg(slot + 1)
            .arg(numCartas)
            .arg(slot < cartasPorFila ? QStringLiteral("superior") : QStringLiteral("inferior")));
    marcarRanura(ranuras[std::size_t(slot)], elegida);
}

// Arrow keys move the focus over the two rows of cards.
bool TMainForm::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    const auto it = std::find(ranuras.begin(), ranuras.end(), objeto);
    if (it == ranuras.end())
        return QWidget::eventFilter(objeto, evento);
    const int s = int(it - ranuras.begin());
    const auto destino = destinoConTecla(s, static_cast<QKeyEvent*>(evento)->key());
    if (!destino)
        return QWidget::eventFilter(objeto, evento);
    if (*destino >= 0 && *destino < numCartas)
        ranuras[std::size_t(*destino)]->setFocus(Qt::TabFocusReason);
    return true;
}
