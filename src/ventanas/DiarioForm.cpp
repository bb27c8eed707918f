#include "DiarioForm.h"

#include "AccionesLectura.h"
#include "Busqueda.h"
#include "CajaDeMensaje.h"
#include "GuardarEnDiario.h"
#include "Lectura.h"
#include "LecturaForm.h"

#include <QAction>
#include <QCache>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

QString pregunta(const Entrada& e) {
    const QString p = QString::fromStdString(e.pregunta).simplified();
    return p.isEmpty() ? QStringLiteral("Sin pregunta") : p;
}

QDateTime cuando(const Entrada& e) {
    return QDateTime::fromSecsSinceEpoch(e.fecha);
}

// An entry is one line, cut short with an ellipsis. The style's own item text is laid out as a
// paragraph that may wrap, then elided: ten times the cost of a line, on every row painted.
// Each line is shaped once for its width and kept for the rows on screen, so that a row
// painted again, as the list scrolls or a search narrows it, only draws its glyphs.
class DelegadoLinea : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcion,
               const QModelIndex& i) const override {
        QStyleOptionViewItem o = opcion;
        initStyleOption(&o, i);
        const QString texto = o.text;
        o.text.clear();
        const QWidget* w = o.widget;
        const QStyle* estilo = w->style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w); // background, selection, focus
        const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect r = estilo->subElementRect(QStyle::SE_ItemViewItemText, &o, w)
                            .adjusted(margen, 0, -margen, 0);
        const QPalette::ColorGroup grupo = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (o.state & QStyle::State_Active) ? QPalette::Normal
                                                                              : QPalette::Inactive;
        const LineaCortada& linea = cortada(texto, o.font, r.width());
        p->save();
        p->setPen(o.palette.color(
            grupo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics& m = o.fontMetrics;
        const int base = r.top() + (r.height() - m.height()) / 2 + m.ascent();
        const QPointF origen(r.left(), base - linea.ascenso);
        for (const QGlyphRun& g : linea.glifos)
            p->drawGlyphRun(origen, g);
        p->restore();
    }

private:
    struct Guardada {
        LineaCortada linea;
        QFont fuente;
        int ancho;
    };
    const LineaCortada& cortada(const QString& texto, const QFont& fuente, int ancho) const {
        Guardada* g = lineas.object(texto);
        if (!g || g->ancho != ancho || g->fuente != fuente) {
            g = new Guardada{cortarLinea(texto, fuente, ancho), fuente, ancho};
            lineas.insert(texto, g);
        }
        return g->linea;
    }
    // A few screenfuls of rows.
    mutable QCache<QString, Guardada> lineas{200};
};

// One unwrapped line of `texto`, its shaping kept for the questions asked of it afterwards.
struct Disposicion {
    QTextLayout layout;
    QTextLine linea;
    Disposicion(const QString& texto, const QFont& fuente) : layout(texto, fuente) {
        layout.setCacheEnabled(true);
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(opcion);
        layout.beginLayout();
        linea = layout.createLine();
        layout.endLayout();
    }
};

// Right-to-left text reorders what is kept when cut: Qt elides it and lays it out again.
bool tieneDerechaAIzquierda(const QString& texto) {
    for (const char32_t u : texto.toUcs4())
        switch (QChar::direction(u)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    return false;
}

} // namespace

LineaCortada cortarLinea(const QString& texto, const QFont& fuente, qreal ancho) {
    const QString elipsis(QChar(0x2026));
    Disposicion d(texto, fuente);
    LineaCortada c;
    c.ascenso = d.linea.ascent();
    c.corte = int(texto.size());
    if (d.linea.naturalTextWidth() <= ancho) {
        c.glifos = d.layout.glyphRuns();
        return c;
    }
    if (tieneDerechaAIzquierda(texto)) {
        const QString cortado = QFontMetricsF(fuente).elidedText(texto, Qt::ElideRight, ancho);
        Disposicion e(cortado, fuente);
        c.ascenso = e.linea.ascent();
        c.corte = int(cortado.size()) - (cortado.endsWith(elipsis) ? 1 : 0);
        c.glifos = e.layout.glyphRuns();
        return c;
    }
    // The longest start, whole characters only, that leaves room for the ellipsis.
    Disposicion e(elipsis, fuente);
    const qreal limite = ancho - e.linea.naturalTextWidth();
    if (limite < 0) { // not even the ellipsis fits: nothing drawn past the width
        c.corte = 0;
        return c;
    }
    c.corte = d.linea.xToCursor(limite);
    while (c.corte > 0 && d.linea.cursorToX(c.corte) > limite)
        c.corte = d.layout.previousCursorPosition(c.corte);
    if (c.corte > 0)
        c.glifos = d.layout.glyphRuns(0, c.corte);
    // Then the ellipsis, on the same baseline.
    const QPointF desplazamiento(d.linea.cursorToX(c.corte), c.ascenso - e.linea.ascent());
    for (QGlyphRun g : e.layout.glyphRuns()) {
        QList<QPointF> posiciones = g.positions();
        for (QPointF& q : posiciones)
            q += desplazamiento;
        g.setPositions(posiciones);
        c.glifos.push_back(g);
    }
    return c;
}

QString lineaDelDiario(const Entrada& e) {
    static const vcartas baraja;
    QStringList cartas;
    // An unreadable entry's cards may be -1.
    for (int c : e.cartas)
        cartas << (c >= 0 && c < numCartas
                       ? QString::fromStdString(baraja.cartas[std::size_t(c)].nombre)
                       : QStringLiteral("?"));
    static const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    const QString fecha = espanol.toString(cuando(e), QStringLiteral("d MMM yyyy, HH:mm"));
    const QString linea =
        QStringLiteral("%1 — %2 — %3").arg(fecha, pregunta(e), cartas.join(QStringLiteral(", ")));
    return e.legible ? linea : QStringLiteral("Lectura dañada — ") + linea;
}

QString encabezadoDelDiario(const Entrada& e, const QWidget* caja) {
    const QFontMetrics m(caja->font());
    const int ancho = caja->width() - 16;
    return m.elidedText(QStringLiteral("Lectura del %1").arg(fechaLectura(cuando(e))),
                        Qt::ElideRight, ancho) +
           QLatin1Char('\n') + m.elidedText(pregunta(e), Qt::ElideRight, ancho);
}

void ponerCartas(vcartas& baraja, const Entrada& e) {
    if (!cartasValidas(e.cartas)) // an unreadable entry is never laid out
        return;
    // Slots 0..4 hold the five cards, picked in that order; the others follow.
    std::vector<int> resto(numCartas);
    std::iota(resto.begin(), resto.end(), 0);
    std::size_t i = 0;
    for (int c : e.cartas)
        baraja.orden[i++] = c;
    for (int c : resto)
        if (std::find(e.cartas.begin(), e.cartas.end(), c) == e.cartas.end())
            baraja.orden[i++] = c;
    std::iota(baraja.seleccion.begin(), baraja.seleccion.end(), 0);
}

void ModeloDiario::poner(std::vector<Entrada> entradas) {
    todas.clear();
    todas.reserve(entradas.size());
    for (Entrada& e : entradas)
        todas.push_back(Fila{std::move(e), {}, false, {}});
    plegadas = todas.empty();
    filtrar(busqueda);
}

void ModeloDiario::anadir(std::vector<Entrada> entradas) {
    if (entradas.empty())
        return;
    const std::size_t desde = todas.size();
    for (Entrada& e : entradas)
        todas.push_back(Fila{std::move(e), {}, false, {}});
    plegadas = false;
    const Busqueda b(busqueda.toStdString());
    if (!b.vacia())
        plegar();
    std::vector<std::size_t> nuevas;
    for (std::size_t i = desde; i < todas.size(); ++i)
        if (b.vacia() || b.coincide(todas[i].plegado, todas[i].entrada.cartas))
            nuevas.push_back(i);
    if (nuevas.empty())
        return;
    beginInsertRows({}, int(visibles.size()), int(visibles.size() + nuevas.size() - 1));
    visibles.insert(visibles.end(), nuevas.begin(), nuevas.end());
    endInsertRows();
}

void ModeloDiario::plegar() {
    if (plegadas)
        return;
    for (Fila& f : todas)
        if (!f.plegada) {
            f.plegado = normalizar(f.entrada.pregunta) + '\n' + normalizar(f.entrada.notas);
            f.plegada = true;
        }
    plegadas = true;
}

void ModeloDiario::filtrar(const QString& texto) {
    beginResetModel();
    busqueda = texto;
    const Busqueda b(texto.toStdString());
    visibles.clear();
    visibles.reserve(todas.size());
    if (!b.vacia())
        plegar();
    for (std::size_t i = 0; i < todas.size(); ++i)
        if (b.vacia() || b.coincide(todas[i].plegado, todas[i].entrada.cartas))
            visibles.push_back(i);
    endResetModel();
}

void ModeloDiario::cambiar(std::int64_t id, const Entrada* e) {
    const auto it = std::find_if(todas.begin(), todas.end(),
                                 [id](const Fila& f) { return f.entrada.id == id; });
    if (it == todas.end())
        return;
    if (e) {
        *it = Fila{*e, {}, false, {}};
        plegadas = false;
    } else {
        todas.erase(it);
    }
    filtrar(busqueda);
}

int ModeloDiario::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(visibles.size());
}

QVariant ModeloDiario::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount())
        return {};
    const Fila& f = todas[visibles[std::size_t(i.row())]];
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (f.linea.isEmpty())
            f.linea = lineaDelDiario(f.entrada);
        return f.linea;
    case Qt::ToolTipRole:
        return f.entrada.notas.empty() ? QVariant() : QString::fromStdString(f.entrada.notas);
    default:
        return {};
    }
}

TDiarioForm::TDiarioForm(QWidget* owner) : OcultableEnWayland<QDialog>(owner) {
    setWindowTitle(QStringLiteral("Diario de lecturas"));
    resize(720, 460);

    buscar = new QLineEdit;
    buscar->setPlaceholderText(QStringLiteral("Pregunta, notas o carta"));
    buscar->setAccessibleName(QStringLiteral("Buscar"));
    buscar->setClearButtonEnabled(true);
    auto* etiquetaBuscar = new QLabel(QStringLiteral("&Buscar (Ctrl+F):"));
    etiquetaBuscar->setBuddy(buscar);
    auto* irABuscar = new QAction(this);
    irABuscar->setShortcut(QKeySequence::Find);
    connect(irABuscar, &QAction::triggered, this, [this] {
        buscar->setFocus(Qt::ShortcutFocusReason);
        buscar->selectAll();
    });
    addAction(irABuscar);

    modelo = new ModeloDiario(this);
    lista = new QTreeView;
    lista->setModel(modelo);
    lista->setHeaderHidden(true);
    lista->setRootIsDecorated(false);
    lista->setUniformRowHeights(true); // ten thousand entries lay out at once
    lista->setItemDelegate(new DelegadoLinea(lista));
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setAccessibleName(QStringLiteral("Lecturas guardadas"));
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->installEventFilter(this);
    buscar->installEventFilter(this);
    connect(lista, &QTreeView::doubleClicked, this, [this] { abrirActual(); });
    connect(lista->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { alCambiarSeleccion(); });
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] {
        seleccionar(0);
        alCambiarSeleccion();
    });

    vacio = new QLabel;
    vacio->setWordWrap(true);
    vacio->setAlignment(Qt::AlignCenter);
    notas = new QLabel;
    notas->setWordWrap(true);
    notas->setTextInteractionFlags(Qt::TextSelectableByMouse);

    abrir = new QPushButton(QStringLiteral("&Abrir (Intro)"));
    editar = new QPushButton(QStringLiteral("&Editar… (F2)"));
    borrar = new QPushButton(QStringLiteral("B&orrar (Supr)"));
    cerrar = new QPushButton(QStringLiteral("&Cerrar"));
    // Enter belongs to the list: it opens the entry, whatever button had the focus last.
    for (QPushButton* b : {abrir, editar, borrar, cerrar})
        b->setAutoDefault(false);
    connect(abrir, &QPushButton::clicked, this, [this] { abrirActual(); });
    connect(editar, &QPushButton::clicked, this, [this] { editarActual(); });
    connect(borrar, &QPushButton::clicked, this, [this] { borrarActual(); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto* f2 = new QAction(this);
    f2->setShortcut(Qt::Key_F2);
    connect(f2, &QAction::triggered, this, [this] { editarActual(); });
    addAction(f2);

    connect(buscar, &QLineEdit::textChanged, modelo, &ModeloDiario::filtrar);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiquetaBuscar);
    arriba->addWidget(buscar, 1);
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {abrir, editar, borrar})
        botones->addWidget(b);
    botones->addStretch(1);
    botones->addWidget(cerrar);
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(arriba);
    columna->addWidget(lista, 1);
    columna->addWidget(vacio, 1);
    columna->addWidget(notas);
    columna->addLayout(botones);
    alCambiarSeleccion();
}

bool TDiarioForm::cargar() {
    // A screenful first, so that a long journal opens as fast as a short one; the rest is
    // read once the window is up, well before a key can be typed.
    constexpr std::size_t primeras = 60;
    std::vector<Entrada> entradas;
    if (!usarDiario(parentWidget(), UsoDiario::abrir,
                    [&](Diario& d) { return d.listar(entradas, primeras); }))
        return false;
    const bool hayMas = entradas.size() == primeras;
    const Entrada ultima = hayMas ? entradas.back() : Entrada{};
    modelo->poner(std::move(entradas));
    if (!hayMas) {
        QTimer::singleShot(0, modelo, &ModeloDiario::plegar);
        return true;
    }
    // After the list's first paint; a window never painted reads the rest all the same.
    restoDesde = ultima;
    lista->viewport()->installEventFilter(this);
    QTimer::singleShot(250, this, &TDiarioForm::cargarResto);
    return true;
}

void TDiarioForm::cargarResto() {
    if (!restoDesde)
        return;
    lista->viewport()->removeEventFilter(this);
    const Entrada ultima = *restoDesde;
    restoDesde.reset();
    std::vector<Entrada> resto;
    // A failure is told, and the first screenful stays.
    if (usarDiario(this, UsoDiario::abrir, [&](Diario& d) {
            return d.listar(resto, std::numeric_limits<std::size_t>::max(), &ultima);
        }))
        modelo->anadir(std::move(resto));
    // Ready for the first search by the time a key is typed.
    modelo->plegar();
}

void TDiarioForm::mostrar(QWidget* owner) {
    TDiarioForm diario(owner);
    if (!diario.cargar())
        return;
    // The newest entry, selected, has the keyboard.
    diario.lista->setFocus();
    diario.exec();
}

int TDiarioForm::filaActual() const {
    const QModelIndex i = lista->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TDiarioForm::seleccionar(int fila) {
    if (fila < 0 || fila >= modelo->rowCount())
        return;
    const QModelIndex i = modelo->index(fila);
    lista->setCurrentIndex(i);
    lista->scrollTo(i);
}

void TDiarioForm::alCambiarSeleccion() {
    const bool hay = modelo->rowCount() > 0;
    lista->setVisible(hay);
    vacio->setVisible(!hay);
    if (!hay)
        vacio->setText(modelo->total() == 0
                           ? QStringLiteral("Aún no hay lecturas en el diario. En la ventana de "
                                            "una lectura, Ctrl+D la guarda aquí.")
                           : QStringLiteral("Ninguna lectura guardada tiene «%1».")
                                 .arg(buscar->text().trimmed()));
    const int fila = filaActual();
    for (QPushButton* b : {abrir, editar, borrar})
        b->setEnabled(fila >= 0);
    const QString n =
        fila >= 0 ? QString::fromStdString(modelo->entrada(fila).notas).trimmed() : QString();
    notas->setText(n.isEmpty() ? QString() : QStringLiteral("Notas: %1").arg(n));
    notas->setVisible(!n.isEmpty());
}

bool TDiarioForm::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lista->viewport() && evento->type() == QEvent::Paint && restoDesde)
        QTimer::singleShot(0, this, &TDiarioForm::cargarResto);
    if (objeto == lista && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            abrirActual();
            return true;
        case Qt::Key_Delete:
            borrarActual();
            return true;
        default:
            break;
        }
    }
    // Down from the search goes to the entries found.
    if (objeto == buscar && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
            lista->isVisible()) {
            lista->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// The entry whole, as a reading that can be opened; false, and the user told, when it cannot.
static bool entradaEntera(QWidget* padre, const Entrada& deLaLista, Entrada& e) {
    e = deLaLista;
    if (e.legible && e.recortada && !usarDiario(padre, UsoDiario::abrirLectura, [&](Diario& d) {
            return d.leer(deLaLista.id, e);
        }))
        return false;
    if (!e.legible) {
        mostrarAviso(padre, mensajeDeFallo({Problema::ilegible, {}, 0}, UsoDiario::abrirLectura,
                                           diarioDelPrograma().archivo()));
        return false;
    }
    return true;
}

void TDiarioForm::abrirActual() {
    const int fila = filaActual();
    if (fila < 0)
        return;
    Entrada e;
    if (!entradaEntera(this, modelo->entrada(fila), e))
        return;
    vcartas baraja;
    ponerCartas(baraja, e);
    std::int64_t guardada = e.id;
    {
        TLecturaForm lectura(this);
        lectura.baraja = &baraja;
        lectura.guardada = &e;
        lectura.exec();
        // Kept again from there: its question and notes, under a new id if it was gone.
        const Entrada& despues = lectura.acciones->entrada();
        if (despues.id != e.id) {
            cargar();
            guardada = despues.id;
        } else {
            modelo->cambiar(e.id, &despues);
        }
    }
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->entrada(i).id == guardada)
            seleccionar(i);
    lista->setFocus();
}

void TDiarioForm::editarActual() {
    const int fila = filaActual();
    if (fila < 0)
        return;
    Entrada e;
    if (!entradaEntera(this, modelo->entrada(fila), e))
        return;
    const std::int64_t id = e.id;
    if (!guardarEnDiario(this, e))
        return;
    if (e.id == id)
        modelo->cambiar(id, &e);
    else
        cargar();
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->entrada(i).id == e.id)
            seleccionar(i);
}

void TDiarioForm::borrarActual() {
    const int fila = filaActual();
    if (fila < 0)
        return;
    const Entrada e = modelo->entrada(fila);
    OcultableEnWayland<QMessageBox> pregunta(
        QMessageBox::Question, windowTitle(),
        QStringLiteral("¿Borrar del diario esta lectura? No se puede deshacer.\n\n%1")
            .arg(lineaDelDiario(e)),
        QMessageBox::NoButton, this);
    QPushButton* si = pregunta.addButton(QStringLiteral("Borrar"), QMessageBox::DestructiveRole);
    pregunta.setDefaultButton(
        pregunta.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
    pregunta.exec();
    if (pregunta.clickedButton() != si)
        return;
    if (!usarDiario(this, UsoDiario::borrar, [&](Diario& d) { return d.borrar(e.id); }))
        return;
    modelo->cambiar(e.id, nullptr);
    seleccionar(std::min(fila, modelo->rowCount() - 1));
    lista->setFocus();
}
