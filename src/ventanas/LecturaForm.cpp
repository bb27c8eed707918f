#include "LecturaForm.h"

#include "AccionesLectura.h"
#include "Colocacion.h"
#include "ElementosLectura.h"
#include "Fuente.h"
#include "Imagenes.h"
#include "Maximizado.h"
#include "TextoDelDiario.h"

#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>

namespace {
// Where each position's row stands inside the scrolling area; the irregular
// spacing is the layout's own.
struct Posiciones {
    int imagen, titulo, texto, nombre, altoNombre;
};
constexpr std::array<Posiciones, numPosiciones> posiciones = {{
    {15, 15, 47, 146, 22},
    {191, 192, 224, 325, 20},
    {369, 368, 400, 501, 20},
    {535, 534, 566, 665, 22},
    {721, 720, 752, 851, 22},
}};
constexpr int altoContenido = 873;

// The lines of a box's text as sentences, for a screen reader to read before what follows:
// each ends in a full stop unless it ends in a mark of its own.
QString comoFrases(const QString& texto) {
    QStringList frases;
    for (const QString& linea : texto.split(u'\n')) {
        QString frase = linea.simplified();
        if (frase.isEmpty())
            continue;
        if (!QStringLiteral(".?!…:;").contains(frase.back()))
            frase += u'.';
        frases << frase;
    }
    return frases.join(u' ');
}
} // namespace

TLecturaForm::TLecturaForm(QWidget* owner, Diario* diario) : OcultableEnWayland<QDialog>(owner) {
    setWindowTitle(QStringLiteral("Interpretación de las cartas"));
    setFixedSize(622, 420);
    setBackgroundRole(rolesDe(ColorSistema::btnFace).fondo);
    setFont(fuente(11));
    seguirPantalla(this);

    Panel1 = new TPanel(this, TPanel::elevado);
    Panel1->setGeometry(0, 0, 622, 65);
    StaticText16 = new TStaticText(
        Panel1,
        QStringLiteral("\nBaja con el barra de desplazamiento para ver toda la lectura de cartas"),
        ColorSistema::captionText, fuente(15), Qt::AlignHCenter | Qt::AlignTop);
    StaticText16->setGeometry(56, 4, 513, 53);
    // The panel is named by its text: Orca then takes the text for the panel's label and
    // leaves it out of what it reads as the window opens, which is the window's description.
    StaticText16->setAccessibleName(StaticText16->text().trimmed());
    Panel1->setAccessibleName(StaticText16->accessibleName());

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(0, 65, 622, 314);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setAccessibleName(QStringLiteral("Lectura de cartas"));
    // Not a stop of its own for Tab: a screen reader would find nothing in it but its name.
    // The keys scroll it wherever the focus is (keyPressEvent), and Tab reaches each item.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    auto* contenido = new ContenidoLectura;
    contenido->setMinimumHeight(altoContenido);
    contenido->setBackgroundRole(rolesDe(ColorSistema::btnFace).fondo);

    for (int k = 0; k < numPosiciones; ++k) {
        const Posiciones& p = posiciones[std::size_t(k)];
        FilaLectura& f = filas[std::size_t(k)];
        f.imagen = new TImage(contenido);
        f.imagen->move(40, p.imagen);
        f.titulo = new TStaticText(contenido, QString::fromUtf8(titulosPosicion[std::size_t(k)]),
                                   ColorSistema::infoBk, fuente(pixelesTitulo),
                                   Qt::AlignLeft | Qt::AlignVCenter);
        f.titulo->setGeometry(152, p.titulo, 425, 33);
        f.texto =
            new TStaticText(contenido, QString(), ColorSistema::btnHighlight, fuente(pixelesTexto));
        f.texto->setGeometry(152, p.texto, 425, 121);
        f.nombre = new TStaticText(contenido, QString(), ColorSistema::inactiveCaptionText,
                                   fuente(pixelesNombre, true), Qt::AlignCenter);
        f.nombre->setGeometry(8, p.nombre, 145, p.altoNombre);
        new ElementoLectura(contenido, f.titulo, f.nombre, f.texto);
    }
    ScrollBox1->setWidget(contenido);

    Panel2 = new TPanel(this, TPanel::elevado);
    Panel2->setGeometry(0, 379, 622, 41);
    BitBtn1 = new TBitBtn(Panel2, QStringLiteral("Otra tirada"), glifoBoton, QDialog::Accepted);
    BitBtn1->setGeometry(248, 8, 113, 25);
    BitBtn1->setDefault(true); // Enter closes the window as the button does
    Aviso = new AvisoBreve(Panel2);
    Aviso->setGeometry(8, 8, 232, 25);
    Aviso->setForegroundRole(rolesDe(ColorSistema::btnFace).texto); // it lies on the panel

    acciones = new AccionesLectura(this, Aviso, diario);

    // The reading is read whole as it opens; then the focus is on the way out.
    BitBtn1->setFocus();
    // The arrows scroll it too, wherever the focus is: a button would take them to move the
    // focus.
    for (const auto& [tecla, paso] :
         {std::pair{Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
          std::pair{Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd}})
        connect(new QShortcut(tecla, this), &QShortcut::activated, this,
                [this, paso] { ScrollBox1->verticalScrollBar()->triggerAction(paso); });
    admitirMaximizado(this);
}

TLecturaForm::~TLecturaForm() = default;

void TLecturaForm::ponerGuardada(const Lectura& l) {
    guardada = l;
    cartasGuardadas = std::make_unique<vcartas>();
    ponerCartas(*cartasGuardadas, entradaDe(l));
    baraja = cartasGuardadas.get();
    // Back to the journal, not to another reading.
    BitBtn1->setText(QStringLiteral("Cerrar"));
}

const Lectura& TLecturaForm::lectura() const {
    return acciones->lectura();
}

// The notes of a reading of the journal, below the five positions, in the rows' own style.
void TLecturaForm::ponerNotas(const QString& notas) {
    QWidget* contenido = ScrollBox1->widget();
    constexpr int arriba = altoContenido + 24, altoTitulo = 33;
    auto* titulo = new TStaticText(contenido, QStringLiteral(" Notas:"), ColorSistema::infoBk,
                                   fuente(pixelesTitulo), Qt::AlignLeft | Qt::AlignVCenter);
    titulo->setGeometry(152, arriba, 425, altoTitulo);
    auto* texto =
        new TStaticText(contenido, notas, ColorSistema::btnHighlight, fuente(pixelesTexto));
    texto->setGeometry(152, arriba + altoTitulo - 1, 425, 121);
    contenido->setMinimumHeight(texto->geometry().bottom() + 16);
    auto* elemento = new ElementoLectura(contenido, titulo, nullptr, texto);
    // Made as the window shows, after its other children were shown.
    for (QWidget* w : {static_cast<QWidget*>(titulo), static_cast<QWidget*>(texto),
                       static_cast<QWidget*>(elemento)})
        w->show();
}

void TLecturaForm::showEvent(QShowEvent* e) {
    if (!mostrada) {
        mostrada = true;
        if (!colocaElCompositor())
            centrarSobreLaDuena();
        FormShow(this);
    }
    QDialog::showEvent(e);
}

// Centres the client area over the owner's. Qt's own placement centres the
// frame and, under some window managers, lands a title bar's height too high.
void TLecturaForm::centrarSobreLaDuena() {
    if (!parentWidget())
        return;
    QRect g(QPoint(), size());
    g.moveCenter(parentWidget()->window()->geometry().center());
    if (const QScreen* pantalla = parentWidget()->screen()) {
        const QRect libre = pantalla->availableGeometry();
        const QPoint maximo(libre.x() + libre.width() - g.width(),
                            libre.y() + libre.height() - g.height());
        g.moveTo(std::clamp(g.x(), libre.x(), std::max(libre.x(), maximo.x())),
                 std::clamp(g.y(), libre.y(), std::max(libre.y(), maximo.y())));
    }
    setGeometry(g);
}

// Page keys and Home/End scroll the reading wherever the focus is.
void TLecturaForm::keyPressEvent(QKeyEvent* e) {
    QScrollBar* barra = ScrollBox1->verticalScrollBar();
    switch (e->key()) {
    case Qt::Key_PageUp:
        barra->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        barra->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        barra->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        barra->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        QDialog::keyPressEvent(e);
    }
}

// The instruction box says what reading this is, in place of how to scroll it.
void TLecturaForm::encabezar(const QString& texto) {
    StaticText16->setText(texto);
    StaticText16->setAccessibleName(StaticText16->text().simplified());
    Panel1->setAccessibleName(StaticText16->accessibleName());
}

void TLecturaForm::FormShow(QObject*) {
    if (!baraja)
        return;
    for (int k = 0; k < numPosiciones; ++k) {
        const FilaLectura& f = filas[std::size_t(k)];
        const carta& c = baraja->cartaEnPosicion(k);
        const QString nombre = QString::fromStdString(c.nombre);
        const int numero = baraja->numeroEnPosicion(k);
        f.imagen->setOrigen([numero](qreal escala) { return cara(numero, escala); });
        f.imagen->setAccessibleName(nombre);
        f.nombre->setText(nombre);
        f.texto->setText(QString::fromStdString(baraja->textoEnPosicion(k)));
    }
    ScrollBox1->verticalScrollBar()->setValue(0);
    if (guardada) {
        acciones->leer(*guardada);
        encabezar(encabezadoDelDiario(*guardada, StaticText16->font(), StaticText16->width() - 16));
        if (const QString notas = guardada->notas.trimmed(); !notas.isEmpty())
            ponerNotas(notas);
    } else if (conTusCartas) {
        acciones->leer(*baraja, *conTusCartas, Origen::tusCartas);
        encabezar(QStringLiteral("Lectura del %1\nHecha con tus cartas")
                      .arg(fechaLectura(*conTusCartas)));
    } else {
        acciones->leer(*baraja);
    }
    // Read as the window opens: the instruction, then the five items in order, each a
    // sentence of its own.
    QStringList dicho{comoFrases(StaticText16->text())};
    for (const ElementoLectura* e :
         ScrollBox1->widget()->findChildren<ElementoLectura*>(Qt::FindDirectChildrenOnly))
        dicho << e->lectura();
    setAccessibleDescription(dicho.join(QLatin1Char(' ')));
}
