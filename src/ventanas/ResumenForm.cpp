/*
 * Shows how often each of the 22 cards came up in the journal's readings of a chosen period,
 * beside what chance would give. The window turns the choice into a range of seconds, has the
 * journal summed over it into a Resumen and puts that into the model. Chart and table read the
 * model through the same sorting proxy, so sorting the table reorders the bars too. The labels are
 * rewritten after each load that succeeds, while a failed one leaves the earlier figures standing.
 * The first load comes before the window is shown, and if it fails no window opens.
 */
#include "ResumenForm.h"

#include "AvisoBreve.h"
#include "Baraja.h"
#include "Colores.h"
#include "GuardarEnDiario.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// One locale for the figures and the date fields, so that both read in Spanish whatever the
// desktop's language.
const QLocale& espanol() {
    static const QLocale l(QLocale::Spanish, QLocale::Spain);
    return l;
}

// A figure of chance, with one decimal and the decimal comma.
QString cifra(double v) {
    return espanol().toString(v, 'f', 1);
}

QString veces(std::int64_t n) {
    return n == 1 ? QStringLiteral("1 vez") : QStringLiteral("%1 veces").arg(n);
}

QString lecturas(std::int64_t n) {
    return n == 1 ? QStringLiteral("1 lectura") : QStringLiteral("%1 lecturas").arg(n);
}

// "A Favor", with no leading space or colon.
QString posicion(int k) {
    QString t = QString::fromUtf8(titulosPosicion[std::size_t(k)]).trimmed();
    if (t.endsWith(u':'))
        t.chop(1);
    return t;
}

// A deck built once and used here just to look up a card's name by its number, 0 to 21.
const vcartas& catalogo() {
    static const vcartas baraja;
    return baraja;
}

QString nombre(int carta) {
    return QString::fromStdString(catalogo().cartas[std::size_t(carta)].nombre);
}

// Under a bar: the card's number, or its name when it has none ("Loco").
QString rotulo(int carta) {
    const QString n = nombre(carta);
    const qsizetype guion = n.indexOf(QStringLiteral(" - "));
    // In "X - La Rueda de la Fortuna" the separator is found at 1, which leaves "X"; a name
    // without it gives its last word.
    return guion > 0 ? n.left(guion) : n.section(u' ', -1);
}

// "a, b y c".
QString enumerar(const QStringList& partes) {
    // An empty list gives an empty text and a single part stands alone, since " y " needs
    // something before it.
    if (partes.size() < 2)
        return partes.join(QString());
    return partes.mid(0, partes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") +
           partes.last();
}

QString marca(Desvio d) {
    switch (d) {
    case Desvio::mas:
        return QStringLiteral("más que por azar");
    case Desvio::menos:
        return QStringLiteral("menos que por azar");
    default:
        return {};
    }
}

// The five positions' colours in the chart: told apart by people with any colour vision
// (Okabe and Ito's set), each made light or dark enough to stand 3:1 on the chart's ground.
QColor colorDePosicion(int k, const QColor& fondo) {
    static const QColor base[5] = {QColor(0x00, 0x72, 0xb2), QColor(0xd5, 0x5e, 0x00),
                                   QColor(0x00, 0x9e, 0x73), QColor(0xcc, 0x79, 0xa7),
                                   QColor(0xe6, 0x9f, 0x00)};
    QColor c = base[k];
    const bool oscuro = fondo.lightnessF() < 0.5;
    // Each turn moves the colour 15 % away from the ground, lighter on a dark one and darker on a
    // light one. Ten turns at most, so the loop ends even if the contrast of 3 is not reached.
    for (int i = 0; i < 10 && contraste(c, fondo) < 3; ++i)
        c = oscuro ? c.lighter(115) : c.darker(115);
    return c;
}

// The chart: a bar a card, in the table's order, cut in its five positions from the bottom,
// and a dashed line at what chance gives each card. Painted with QPainter: Debian's Qt Charts
// is not built for the Qt the Windows program is built with. A screen reader is pointed to
// the table, which says the same figures.
class GraficoResumen : public QWidget {
public:
    GraficoResumen(const QSortFilterProxyModel* orden, const ModeloResumen* modelo)
        : orden(orden), modelo(modelo) {
        setAccessibleName(QStringLiteral("Gráfico de barras"));
        setAccessibleDescription(
            QStringLiteral("Las veces que salió cada carta, por posiciones, y la línea de lo "
                           "que da el azar. La tabla de debajo dice las mismas cifras."));
        // 26 pixels for each of the 22 cards and 60 besides: 632 wide.
        setMinimumSize(22 * 26 + 60, 190);
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        // The chart keeps no figures of its own, so it has to repaint when they move: a new
        // sorting arrives as layoutChanged, a new summary as modelReset.
        connect(orden, &QAbstractItemModel::layoutChanged, this, [this] { update(); });
        connect(orden, &QAbstractItemModel::modelReset, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPalette& pal = palette();
        const QColor fondo = pal.color(QPalette::Base), tinta = pal.color(QPalette::Text);
        const QFontMetrics m(font());
        const Resumen& r = modelo->resumen();
        const int alto = m.height();

        // The legend along the top.
        int x = 8;
        const int yLeyenda = 6;
        for (int k = 0; k < 5; ++k) {
            p.fillRect(QRect(x, yLeyenda + (alto - 10) / 2, 10, 10), colorDePosicion(k, fondo));
            x += 14;
            p.setPen(tinta);
            p.drawText(QPoint(x, yLeyenda + m.ascent()), posicion(k));
            x += m.horizontalAdvance(posicion(k)) + 14;
        }
        QPen discontinua(tinta, 1.5, Qt::DashLine);
        p.setPen(discontinua);
        p.drawLine(QPointF(x, yLeyenda + alto / 2.0), QPointF(x + 22, yLeyenda + alto / 2.0));
        p.setPen(tinta);
        p.drawText(QPoint(x + 28, yLeyenda + m.ascent()), QStringLiteral("Por azar"));

        // The plot, with room for the scale on the left and the numbers below.
        const int izquierda = m.horizontalAdvance(QStringLiteral("0000")) + 8;
        const QRectF zona(izquierda, yLeyenda + alto + 12, width() - izquierda - 10,
                          height() - (yLeyenda + alto + 12) - alto - 8);
        // The legend is already painted by now; a plot this small is left out, and the scale and
        // bars below can count on a positive width and height.
        if (zona.height() < 20 || zona.width() < 22)
            return;
        const double esperado = double(r.lecturas) * azarEnLectura;
        // Starting at 1 keeps the scale above zero for a period without readings, as y() divides
        // by tope.
        std::int64_t maximo = 1;
        for (int c = 0; c < 22; ++c)
            maximo = std::max(maximo, r.total(c));
        // The 8 % and the half leave some air above the tallest bar or the line of chance. If the
        // commonest card came up 20 times and chance gives 10, the top is 20 * 1.08 + 0.5 = 22.1.
        const double tope = std::max(double(maximo), esperado) * 1.08 + 0.5;
        // Lines of the scale at 1, 2 or 5 times a power of ten, three to six of them.
        double paso = std::pow(10.0, std::floor(std::log10(std::max(1.0, tope / 5))));
        for (double f : {1.0, 2.0, 5.0, 10.0})
            if (tope / (paso * f) <= 6) {
                paso *= f;
                break;
            }
        paso = std::max(1.0, paso);
        // Turns a count into a height on the widget: 0 lies on the bottom edge of the plot and
        // tope on its top edge, since pixels grow downwards.
        const auto y = [&](double v) { return zona.bottom() - v / tope * zona.height(); };
        QColor rejilla = tinta;
        rejilla.setAlphaF(0.18);
        for (double v = 0; v <= tope; v += paso) {
            p.setPen(QPen(rejilla, 1));
            p.drawLine(QPointF(zona.left(), y(v)), QPointF(zona.right(), y(v)));
            p.setPen(tinta);
            const QString t = QString::number(std::int64_t(v));
            p.drawText(QRectF(0, y(v) - alto / 2.0, izquierda - 6, alto),
                       Qt::AlignRight | Qt::AlignVCenter, t);
        }

        // Each card gets an equal slot and its bar 68 % of it: a plot 572 wide gives slots of 26
        // and bars of about 17.7.
        const double hueco = zona.width() / 22;
        const double ancho = std::max(4.0, hueco * 0.68);
        for (int fila = 0; fila < 22 && fila < orden->rowCount(); ++fila) {
            // The row gives the bar's place and the sort value of column 0 gives the card, because
            // that value is the card's number. After a sort by count, the first bar may be card
            // 10.
            const int c = orden->index(fila, 0).data(Qt::UserRole).toInt();
            const double cx = zona.left() + hueco * (fila + 0.5);
            double v = 0;
            for (int k = 0; k < 5; ++k) {
                const double n = double(r.veces[std::size_t(c)][std::size_t(k)]);
                if (n <= 0)
                    continue;
                // v is the height already stacked. With 3 in the first position and 2 in the
                // second, the parts run from 0 to 3 and from 3 to 5; after the last one v is the
                // card's total, and the mark is drawn above it.
                const QRectF barra(cx - ancho / 2, y(v + n), ancho, y(v) - y(v + n));
                p.fillRect(barra, colorDePosicion(k, fondo));
                // A line of the ground between the parts, so that they stand apart.
                p.setPen(QPen(fondo, 1));
                p.drawLine(barra.topLeft(), barra.topRight());
                v += n;
            }
            p.setPen(tinta);
            p.drawText(QRectF(cx - hueco / 2, zona.bottom() + 4, hueco, alto), Qt::AlignCenter,
                       rotulo(c));
            const Desvio d = modelo->desvioDe(c);
            if (d != Desvio::ninguno)
                p.drawText(QRectF(cx - hueco / 2, y(v) - alto - 1, hueco, alto),
                           Qt::AlignHCenter | Qt::AlignBottom,
                           d == Desvio::mas ? QStringLiteral("▲") : QStringLiteral("▼"));
        }
        p.setPen(QPen(tinta, 1));
        p.drawLine(zona.bottomLeft(), zona.bottomRight());
        // Without readings the expected count is 0 and its line would lie on the axis, so a
        // message takes its place.
        if (r.lecturas > 0) {
            p.setPen(discontinua);
            p.drawLine(QPointF(zona.left(), y(esperado)), QPointF(zona.right(), y(esperado)));
        } else {
            p.setPen(tinta);
            p.drawText(zona, Qt::AlignCenter, QStringLiteral("No hay lecturas en este periodo."));
        }
    }

private:
    const QSortFilterProxyModel* orden;
    const ModeloResumen* modelo;
};

// The selected row's text in black or white where the theme's own does not read on its
// highlight (white on light blue, as Breeze Dark has it).
class DelegadoLegible : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        // Both groups are corrected because a view draws its selection with the inactive colours
        // once its window is not the active one.
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            o->palette.setColor(g, QPalette::HighlightedText,
                                textoLegible(o->palette.color(g, QPalette::HighlightedText),
                                             o->palette.color(g, QPalette::Highlight)));
    }
};

// The table. Qt tells a screen reader of the current cell only when it changes: reached by
// Tab, the table would name itself alone.
class TablaResumen : public QTableView {
protected:
    void focusInEvent(QFocusEvent* e) override {
        QTableView::focusInEvent(e);
        // After the table's own focus, which Qt tells once this returns.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QModelIndex i = currentIndex();
                // Tested when the queued call runs, not when the focus came in: by then the focus
                // may have moved on.
                if (!QAccessible::isActive() || !hasFocus() || !i.isValid())
                    return;
                // The cell's place among the table's children, as QTableView counts it: the
                // headers first, shown or not.
                const int columnas = model()->columnCount() + 1;
                QAccessibleEvent foco(this, QAccessible::Focus);
                // Children count from 0, row by row, with the row header as the first of each row.
                // In a table of eight columns columnas is 9, the column headers take 0 to 8, and
                // the cell at row 2, column 1 is 3 * 9 + 1 + 1 = 29.
                foco.setChild((i.row() + 1) * columnas + i.column() + 1);
                QAccessible::updateAccessibility(&foco);
            },
            Qt::QueuedConnection);
    }
};

} // namespace

Periodo periodoDe(TipoPeriodo tipo, const QDateTime& ahora, QDate desde, QDate hasta) {
    const QDate hoy = ahora.date();
    switch (tipo) {
    case TipoPeriodo::todo:
        return {};
    case TipoPeriodo::ultimos30Dias:
        // Today is one of the thirty days, hence 29: on 30 March the period starts on 1 March.
        desde = hoy.addDays(-29);
        hasta = hoy;
        break;
    case TipoPeriodo::esteAno:
        // The calendar year whole, up to 31 December and not just to today.
        desde = QDate(hoy.year(), 1, 1);
        hasta = QDate(hoy.year(), 12, 31);
        break;
    case TipoPeriodo::entreFechas:
        // Dates given the wrong way round are swapped: from the 10th to the 1st means from the 1st
        // to the 10th.
        if (hasta < desde)
            std::swap(desde, hasta);
        break;
    }
    return {desde.startOfDay().toSecsSinceEpoch(), hasta.endOfDay().toSecsSinceEpoch()};
}

void ModeloResumen::poner(const Resumen& r) {
    beginResetModel();
    datos = r;
    // Worked out once for each summary, because painting the chart and drawing the cells both ask
    // for it again and again.
    for (int c = 0; c < numCartas; ++c)
        desvios[std::size_t(c)] = desvio(datos.total(c), datos.lecturas);
    endResetModel();
    // The headers of the positions carry a figure too, what chance gives for this number of
    // readings, so they change with the summary.
    emit headerDataChanged(Qt::Horizontal, 0, numColumnas - 1);
}

int ModeloResumen::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : numCartas;
}

int ModeloResumen::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : numColumnas;
}

// The whole row as one sentence, used for the tooltip and for the accessible text of the card's
// cell. It joins the total, the mark if there is one, the figure of chance and the count in each
// position, zeros included.
QString ModeloResumen::lineaDeCarta(int c) const {
    const std::int64_t total = datos.total(c);
    // The :: reaches the function that words a count; inside this class plain veces is the column.
    QString t = QStringLiteral("%1: %2").arg(nombre(c), ::veces(total));
    const QString m = marca(desvios[std::size_t(c)]);
    if (!m.isEmpty())
        t += QStringLiteral(", ") + m;
    t += QStringLiteral("; por azar, %1").arg(cifra(double(datos.lecturas) * azarEnLectura));
    QStringList partes;
    for (int k = 0; k < 5; ++k)
        partes << QStringLiteral("%1 en %2")
                      .arg(datos.veces[std::size_t(c)][std::size_t(k)])
                      .arg(posicion(k));
    return t + QStringLiteral("; ") + enumerar(partes) + QLatin1Char('.');
}

QVariant ModeloResumen::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= numCartas || i.column() >= numColumnas)
        return {};
    const int c = i.row();
    const std::int64_t total = datos.total(c);
    const Desvio d = desvios[std::size_t(c)];
    // Counts the position columns from 0. In the columns before them it is negative, and
    // enPosicion stays 0 without a look into the array.
    const int k = i.column() - primeraPosicion;
    const std::int64_t enPosicion = k >= 0 ? datos.veces[std::size_t(c)][std::size_t(k)] : 0;
    switch (rol) {
    case Qt::DisplayRole:
        switch (i.column()) {
        case carta:
            return nombre(c);
        case veces:
            return d == Desvio::mas     ? QStringLiteral("%1 ▲").arg(total)
                   : d == Desvio::menos ? QStringLiteral("%1 ▼").arg(total)
                                        : QString::number(total);
        case azar:
            return cifra(double(datos.lecturas) * azarEnLectura);
        default:
            return QString::number(enPosicion);
        }
    // Each cell says what it is, as it is heard alone; the card's, where Up and Down go, the
    // whole row (Orca 43 reads only the cell it reaches in a Qt table).
    case Qt::AccessibleTextRole:
        switch (i.column()) {
        case carta:
            return lineaDeCarta(c);
        case veces: {
            const QString m = marca(d);
            return m.isEmpty() ? ::veces(total) : ::veces(total) + QStringLiteral(", ") + m;
        }
        case azar:
            return QStringLiteral("%1 por azar").arg(cifra(double(datos.lecturas) * azarEnLectura));
        default:
            return QStringLiteral("%1 en %2").arg(enPosicion).arg(posicion(k));
        }
    case Qt::ToolTipRole:
        return lineaDeCarta(c);
    case Qt::UserRole: // what it is sorted by
        // Plain numbers, because the shown texts would sort as text, "10" before "9", and may end
        // in a mark. The column of chance has the same figure in each row, so it sorts by the
        // total. The chart relies on the card column giving the card's number.
        return i.column() == carta ? qlonglong(c)
               : k >= 0            ? qlonglong(enPosicion)
                                   : qlonglong(total);
    case Qt::TextAlignmentRole:
        return i.column() == carta ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                   : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (i.column() == veces && d != Desvio::ninguno) {
            // Only the weight is set; the delegate takes the rest from the table's own font.
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant ModeloResumen::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o != Qt::Horizontal || seccion < 0 || seccion >= numColumnas)
        return QAbstractTableModel::headerData(seccion, o, rol);
    // The same for the five positions: at the 1 in 22 that the window's note speaks of, 44
    // readings give "2,0".
    const QString azarPorPosicion = cifra(double(datos.lecturas) * azarEnPosicion);
    if (rol == Qt::DisplayRole)
        switch (seccion) {
        case carta:
            return QStringLiteral("Carta");
        case veces:
            return QStringLiteral("Veces");
        case azar:
            return QStringLiteral("Por azar");
        default:
            return QStringLiteral("%1\n(azar: %2)")
                .arg(posicion(seccion - primeraPosicion), azarPorPosicion);
        }
    if (rol == Qt::ToolTipRole && seccion >= primeraPosicion)
        return QStringLiteral("Por azar, cada carta saldría %1 veces en %2 en estas lecturas.")
            .arg(azarPorPosicion, posicion(seccion - primeraPosicion));
    return QAbstractTableModel::headerData(seccion, o, rol);
}

// Builds the controls and their connections but reads nothing from the journal; cargar() does
// that. The time is taken once, so the periods counted from today do not shift while the window
// stays open past midnight. The window keeps a reference to the journal, which must outlive it.
TResumenForm::TResumenForm(QWidget* owner, Diario& diario)
    : OcultableEnWayland<QDialog>(owner), ahora(QDateTime::currentDateTime()), diario(diario) {
    setWindowTitle(QStringLiteral("Resumen del diario"));

    periodo = new QComboBox;
    // These must stand in the order of TipoPeriodo, since the index chosen is cast to it.
    periodo->addItems({QStringLiteral("Todo"), QStringLiteral("Últimos 30 días"),
                       QStringLiteral("Este año"), QStringLiteral("Entre dos fechas")});
    periodo->setAccessibleName(QStringLiteral("Periodo"));
    auto* etiquetaPeriodo = new QLabel(QStringLiteral("&Periodo:"));
    etiquetaPeriodo->setBuddy(periodo);
    const QDate hoy = ahora.date();
    desde = new QDateEdit(QDate(hoy.year(), 1, 1));
    hasta = new QDateEdit(hoy);
    for (QDateEdit* f : {desde, hasta}) {
        f->setCalendarPopup(true);
        f->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        f->setLocale(espanol());
        // alCambiarPeriodo() enables them for the choice between two dates, the one kind of period
        // that uses them.
        f->setEnabled(false);
    }
    desde->setAccessibleName(QStringLiteral("Desde el día"));
    hasta->setAccessibleName(QStringLiteral("Hasta el día"));
    auto* etiquetaDesde = new QLabel(QStringLiteral("&del"));
    etiquetaDesde->setBuddy(desde);
    auto* etiquetaHasta = new QLabel(QStringLiteral("a&l"));
    etiquetaHasta->setBuddy(hasta);

    orden = new QComboBox;
    // The two connections on sorting below go by these positions: 0 is by card, 1 by count.
    orden->addItems({QStringLiteral("Carta"), QStringLiteral("Veces, de más a menos")});
    orden->setAccessibleName(QStringLiteral("Ordenar por"));
    auto* etiquetaOrden = new QLabel(QStringLiteral("&Ordenar por:"));
    etiquetaOrden->setBuddy(orden);

    cuantas = new QLabel;
    QFont negrita = cuantas->font();
    negrita.setBold(true);
    cuantas->setFont(negrita);
    nota = new QLabel;
    nota->setWordWrap(true);

    modelo = new ModeloResumen(this);
    ordenado = new QSortFilterProxyModel(this);
    ordenado->setSourceModel(modelo);
    // Without this the proxy would sort by the texts shown.
    ordenado->setSortRole(Qt::UserRole);
    grafico = new GraficoResumen(ordenado, modelo);

    tabla = new TablaResumen;
    tabla->setModel(ordenado);
    tabla->setItemDelegate(new DelegadoLegible(tabla));
    tabla->setAccessibleName(QStringLiteral("Cartas del periodo"));
    tabla->setSortingEnabled(true);
    // Enabling sorting sorts at once by whatever the header indicates, so the order wanted is set
    // after it.
    tabla->sortByColumn(ModeloResumen::carta, Qt::AscendingOrder);
    tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla->setTabKeyNavigation(false); // Tab leaves the table; the arrows move in it
    tabla->verticalHeader()->hide();
    // Rows of a line each: more of the 22 in view.
    tabla->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tabla->verticalHeader()->setDefaultSectionSize(tabla->fontMetrics().height() + 8);
    tabla->setWordWrap(false);
    tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow both setModel(), which gives the header its sections, and the call for all
    // sections, which would undo it. The card's column takes the width the others leave.
    tabla->horizontalHeader()->setSectionResizeMode(ModeloResumen::carta, QHeaderView::Stretch);
    tabla->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    nunca = new QLabel;
    nunca->setWordWrap(true);

    aviso = new AvisoBreve(this);
    cerrar = new QPushButton(QStringLiteral("&Cerrar"));
    // A button in a dialog is otherwise auto-default, and Enter pressed in another control could
    // close the window.
    cerrar->setAutoDefault(false);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Connected once the controls are filled: addItems() moves the index from -1 to 0, which would
    // already load the journal from the constructor.
    connect(periodo, &QComboBox::currentIndexChanged, this, [this] { alCambiarPeriodo(); });
    for (QDateEdit* f : {desde, hasta})
        connect(f, &QDateEdit::dateChanged, this, [this] { alCambiarPeriodo(); });
    connect(orden, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == 0)
            tabla->sortByColumn(ModeloResumen::carta, Qt::AscendingOrder);
        else
            tabla->sortByColumn(ModeloResumen::veces, Qt::DescendingOrder);
    });
    // A header clicked sorts too; the list follows it where it can.
    connect(tabla->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int columna) {
                // Setting the list must not sort again. A click for the counts in ascending order
                // puts the list at 1, and its own handler would then turn the table back to
                // descending. Sorting by any other column leaves the list as it was.
                const QSignalBlocker sin(orden);
                if (columna == ModeloResumen::carta)
                    orden->setCurrentIndex(0);
                else if (columna == ModeloResumen::veces)
                    orden->setCurrentIndex(1);
            });

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiquetaPeriodo);
    arriba->addWidget(periodo);
    arriba->addSpacing(8);
    arriba->addWidget(etiquetaDesde);
    arriba->addWidget(desde);
    arriba->addWidget(etiquetaHasta);
    arriba->addWidget(hasta);
    arriba->addStretch(1);
    arriba->addWidget(etiquetaOrden);
    arriba->addWidget(orden);
    auto* partes = new QSplitter(Qt::Vertical);
    partes->addWidget(grafico);
    partes->addWidget(tabla);
    partes->setChildrenCollapsible(false);
    partes->setStretchFactor(0, 2);
    partes->setStretchFactor(1, 3);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(aviso);
    abajo->addStretch(1);
    abajo->addWidget(cerrar);
    // The controls made without a parent become children of the window as the layouts are added to
    // this one, and are deleted with it.
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(arriba);
    columna->addWidget(cuantas);
    columna->addWidget(nota);
    columna->addWidget(partes, 1);
    columna->addWidget(nunca);
    columna->addLayout(abajo);

    // Comes after the layouts because setTabOrder() needs both controls in the same window.
    setTabOrder(periodo, desde);
    setTabOrder(desde, hasta);
    setTabOrder(hasta, orden);
    setTabOrder(orden, tabla);
    setTabOrder(tabla, cerrar);

    // As large as the screen has room for.
    QSize tam(860, 760);
    if (const QScreen* s = owner ? owner->screen() : QGuiApplication::primaryScreen())
        tam = tam.boundedTo(s->availableGeometry().size() - QSize(40, 60));
    resize(tam);
}

// Reads the journal for the chosen period and shows the result; false means nothing on view has
// changed. The summary is gathered in a local first, so a failed reading never reaches the model.
bool TResumenForm::cargar() {
    Resumen r;
    const Periodo p =
        periodoDe(TipoPeriodo(periodo->currentIndex()), ahora, desde->date(), hasta->date());
    if (!usarDiario(this, diario, UsoDiario::abrir, [&](Diario& d) { return resumir(d, p, r); }))
        return false;
    modelo->poner(r);
    // After the model has its new data, since the labels are written from it.
    mostrarResumen();
    return true;
}

void TResumenForm::alCambiarPeriodo() {
    const bool fechas = TipoPeriodo(periodo->currentIndex()) == TipoPeriodo::entreFechas;
    desde->setEnabled(fechas);
    hasta->setEnabled(fechas);
    // The notice appears only once the new figures are in place, and reads like "Este año: 12
    // lecturas."
    if (cargar())
        aviso->mostrar(QStringLiteral("%1: %2.").arg(periodo->currentText(),
                                                     lecturas(modelo->resumen().lecturas)));
}

void TResumenForm::mostrarResumen() {
    const Resumen& r = modelo->resumen();
    cuantas->setText(r.lecturas == 0
                         ? QStringLiteral("No hay lecturas en este periodo.")
                         : QStringLiteral("%1 en este periodo.").arg(lecturas(r.lecturas)));
    QString texto = QStringLiteral(
        "Por azar, cada carta saldría en 5 de cada 22 lecturas, y en cada posición en 1 de cada "
        "22. ▲ y ▼ marcan las cartas que salieron claramente más o menos veces: prueba binomial "
        "exacta de dos colas al 5\u00a0%, con la corrección de Bonferroni para las 22 cartas.");
    const std::int64_t bastan = lecturasSuficientes();
    // With too few readings the marks cannot appear, and the note says so. A period with none is
    // left out, as the label above already tells it.
    if (r.lecturas > 0 && r.lecturas < bastan)
        texto += QStringLiteral(" Con %1, estas cifras aún dicen poco: hasta tener %2, ninguna "
                                "carta se distingue del azar.")
                     .arg(lecturas(r.lecturas))
                     .arg(bastan);
    nota->setText(texto);
    QStringList ausentes;
    for (int c = 0; c < numCartas; ++c)
        if (r.total(c) == 0)
            ausentes << nombre(c);
    // With no readings all 22 cards would be listed as absent, so the label is hidden.
    nunca->setVisible(r.lecturas > 0);
    nunca->setText(
        ausentes.isEmpty() ? QStringLiteral("Todas las cartas salieron en este periodo.")
        : ausentes.size() == 1
            ? QStringLiteral("No salió en este periodo: %1.").arg(ausentes.first())
            : QStringLiteral("No salieron en este periodo: %1.").arg(enumerar(ausentes)));
    // The model's reset leaves the table without a current cell. The first one in the present
    // order is made current, so that the arrows have a place to start and focusInEvent() has a
    // cell to tell a screen reader of.
    if (!tabla->currentIndex().isValid())
        tabla->setCurrentIndex(ordenado->index(0, 0));
}

void TResumenForm::mostrar(QWidget* owner, Diario& diario) {
    TResumenForm resumen(owner, diario);
    // Loaded before exec(), so the window opens with its figures in place.
    if (!resumen.cargar())
        return;
    resumen.periodo->setFocus();
    resumen.exec();
}
