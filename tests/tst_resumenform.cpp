#include "Ayudas.h"
#include "Colores.h"
#include "DiarioForm.h"
#include "GuardarEnDiario.h"
#include "ResumenForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The summary is counted from here: the middle of a year.
const QDateTime ahora(QDate(2026, 6, 15), QTime(12, 0));

// Breeze Dark, as a KDE desktop hands it over.
QPalette oscura() {
    const QColor claro(0xef, 0xf0, 0xf1), gris(0x31, 0x36, 0x3b);
    QPalette p(gris);
    p.setColor(QPalette::Window, gris);
    p.setColor(QPalette::WindowText, claro);
    p.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    p.setColor(QPalette::Text, claro);
    p.setColor(QPalette::ButtonText, claro);
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, claro);
    return p;
}

// The row of `carta` in the table as it is sorted now.
int filaDe(const TResumenForm& f, int carta) {
    for (int i = 0; i < f.ordenado->rowCount(); ++i)
        if (f.ordenado->index(i, 0).data(Qt::UserRole).toInt() == carta)
            return i;
    return -1;
}

} // namespace

class TestResumenForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void desdeElDiario();
    void cifrasYMarcas();
    void pocasLecturas();
    void ordenar();
    void cambiarDePeriodo();
    void periodos_data();
    void periodos();
    void temas_data();
    void temas();

private:
    QTemporaryDir dir;
    std::unique_ptr<Diario> diario;
    QPalette original;
    // The summary's window on the journal, counted from `ahora`, over all of it.
    std::unique_ptr<TResumenForm> abrir();
};

// Thirty readings, twenty this year and ten the year before: XIII - La Muerte in every one of
// them, six times in each position; XXI - El Mundo in none; the others in turn.
void TestResumenForm::initTestCase() {
    original = QApplication::palette();
    QVERIFY(dir.isValid());
    diario = std::make_unique<Diario>(fs::path(dir.path().toStdString()) / "diario.sqlite");
    std::vector<int> otras;
    for (int c = 0; c < numCartas; ++c)
        if (c != 12 && c != 20)
            otras.push_back(c);
    for (int i = 0; i < 30; ++i) {
        Entrada e;
        e.fecha = (i < 20 ? ahora.addDays(-i) : ahora.addYears(-1).addDays(-i)).toSecsSinceEpoch();
        e.pregunta = "¿Qué viene?";
        for (int k = 0, j = 0; k < 5; ++k)
            e.cartas[std::size_t(k)] =
                k == i % 5 ? 12 : otras[std::size_t((i * 4 + j++) % int(otras.size()))];
        QVERIFY(!diario->guardar(e));
    }
}

void TestResumenForm::cleanup() {
    QApplication::setPalette(original);
}

std::unique_ptr<TResumenForm> TestResumenForm::abrir() {
    auto f = std::make_unique<TResumenForm>(nullptr, *diario);
    f->ahora = ahora;
    if (!f->cargar())
        return nullptr;
    return f;
}

// Ctrl+R in the journal's window opens the summary, counted over the journal.
void TestResumenForm::desdeElDiario() {
    TDiarioForm diarioForm(nullptr, *diario);
    QVERIFY(diarioForm.cargar());
    diarioForm.show();
    QVERIFY(QTest::qWaitForWindowActive(&diarioForm));
    bool visto = false;
    AlAbrirseModal alAbrirse([&](QWidget* modal) {
        auto* f = qobject_cast<TResumenForm*>(modal);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Resumen del diario"));
        QCOMPARE(f->cuantas->text(), QStringLiteral("30 lecturas en este periodo."));
        QCOMPARE(QApplication::focusWidget(), f->periodo);
        visto = true;
        f->close();
    });
    QTest::keyClick(&diarioForm, Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(visto);
}

// Every figure the window gives, and the cards marked: XIII - La Muerte in all 30 readings,
// XXI - El Mundo in none, where chance gives each 6.8.
void TestResumenForm::cifrasYMarcas() {
    const auto f = abrir();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral("Resumen del diario"));
    QCOMPARE(f->cuantas->text(), QStringLiteral("30 lecturas en este periodo."));
    QVERIFY(f->nota->text().contains(QStringLiteral("prueba binomial exacta de dos colas al 5")));
    QVERIFY(f->nota->text().contains(QStringLiteral("Bonferroni")));
    QVERIFY(!f->nota->text().contains(QStringLiteral("dicen poco")));
    QCOMPARE(f->nunca->text(), QStringLiteral("No salió en este periodo: XXI - El Mundo."));

    const ModeloResumen* m = f->modelo;
    const auto celda = [&](int carta, int columna, int rol = Qt::DisplayRole) {
        return m->index(carta, columna).data(rol).toString();
    };
    QCOMPARE(celda(12, ModeloResumen::carta), QStringLiteral("XIII - La Muerte"));
    // Heard whole where Up and Down go; every other cell says what its figure is.
    QCOMPARE(celda(12, ModeloResumen::carta, Qt::AccessibleTextRole), m->lineaDeCarta(12));
    QCOMPARE(celda(12, ModeloResumen::veces), QStringLiteral("30 ▲"));
    QCOMPARE(celda(12, ModeloResumen::veces, Qt::AccessibleTextRole),
             QStringLiteral("30 veces, más que por azar"));
    QCOMPARE(celda(12, ModeloResumen::azar), QStringLiteral("6,8"));
    QCOMPARE(celda(12, ModeloResumen::primeraPosicion + 4, Qt::AccessibleTextRole),
             QStringLiteral("6 en Síntesis"));
    QCOMPARE(celda(20, ModeloResumen::veces), QStringLiteral("0 ▼"));
    // Six in thirty is about what chance gives: not marked.
    QCOMPARE(celda(0, ModeloResumen::veces), QStringLiteral("6"));
    QCOMPARE(m->lineaDeCarta(12),
             QStringLiteral("XIII - La Muerte: 30 veces, más que por azar; por azar, 6,8; 6 en A "
                            "Favor, 6 en En Contra, 6 en Juicio, 6 en Sentencia y 6 en Síntesis."));
    QCOMPARE(
        m->headerData(ModeloResumen::primeraPosicion, Qt::Horizontal, Qt::DisplayRole).toString(),
        QStringLiteral("A Favor\n(azar: 1,4)"));
    // Every control named for a screen reader.
    for (QWidget* w : std::initializer_list<QWidget*>{f->periodo, f->desde, f->hasta, f->orden,
                                                      f->tabla, f->grafico, f->cerrar})
        QVERIFY2(!w->accessibleName().isEmpty() || !w->property("text").toString().isEmpty(),
                 w->metaObject()->className());
}

// Twenty readings: too few for a mark, and the window says so.
void TestResumenForm::pocasLecturas() {
    const auto f = abrir();
    QVERIFY(f);
    f->periodo->setCurrentIndex(int(TipoPeriodo::esteAno));
    QCOMPARE(f->cuantas->text(), QStringLiteral("20 lecturas en este periodo."));
    QVERIFY(f->nota->text().contains(
        QStringLiteral("Con 20 lecturas, estas cifras aún dicen poco: hasta tener 26")));
    QCOMPARE(f->modelo->index(12, ModeloResumen::veces).data().toString(), QStringLiteral("20"));
}

// By card number, or by how often, the most first; a header clicked sorts as well.
void TestResumenForm::ordenar() {
    const auto f = abrir();
    QVERIFY(f);
    QCOMPARE(filaDe(*f, 0), 0);
    f->orden->setCurrentIndex(1);
    QCOMPARE(filaDe(*f, 12), 0);
    QCOMPARE(filaDe(*f, 20), numCartas - 1);
    f->orden->setCurrentIndex(0);
    QCOMPARE(filaDe(*f, 12), 12);
    f->tabla->horizontalHeader()->setSortIndicator(ModeloResumen::veces, Qt::DescendingOrder);
    QCOMPARE(filaDe(*f, 12), 0);
    QCOMPARE(f->orden->currentIndex(), 1);
}

// The dates are offered only between two dates, and every change counts again.
void TestResumenForm::cambiarDePeriodo() {
    const auto f = abrir();
    QVERIFY(f);
    QVERIFY(!f->desde->isEnabled());
    f->periodo->setCurrentIndex(int(TipoPeriodo::entreFechas));
    QVERIFY(f->desde->isEnabled() && f->hasta->isEnabled());
    f->desde->setDate(QDate(2025, 1, 1));
    f->hasta->setDate(QDate(2025, 12, 31));
    QCOMPARE(f->cuantas->text(), QStringLiteral("10 lecturas en este periodo."));
    f->hasta->setDate(QDate(2025, 1, 2));
    QCOMPARE(f->cuantas->text(), QStringLiteral("No hay lecturas en este periodo."));
    QVERIFY(!f->nunca->isVisible());
    f->periodo->setCurrentIndex(int(TipoPeriodo::ultimos30Dias));
    QVERIFY(!f->desde->isEnabled());
    QCOMPARE(f->cuantas->text(), QStringLiteral("20 lecturas en este periodo."));
}

// Local days, around a change of year and at the ends of a day.
void TestResumenForm::periodos_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QDateTime>("cuando");
    QTest::addColumn<QDateTime>("desde");
    QTest::addColumn<QDateTime>("hasta");
    const auto dia = [](int a, int m, int d, QTime t = QTime(0, 0)) {
        return QDateTime(QDate(a, m, d), t);
    };
    const QTime ultimo(23, 59, 59);
    QTest::newRow("30 días, el primero del año")
        << int(TipoPeriodo::ultimos30Dias) << dia(2027, 1, 1, QTime(0, 0, 30)) << dia(2026, 12, 3)
        << dia(2027, 1, 1, ultimo);
    QTest::newRow("este año, el primero del año")
        << int(TipoPeriodo::esteAno) << dia(2027, 1, 1, QTime(0, 0, 30)) << dia(2027, 1, 1)
        << dia(2027, 12, 31, ultimo);
    QTest::newRow("este año, su último segundo")
        << int(TipoPeriodo::esteAno) << dia(2026, 12, 31, ultimo) << dia(2026, 1, 1)
        << dia(2026, 12, 31, ultimo);
    QTest::newRow("30 días en un año bisiesto")
        << int(TipoPeriodo::ultimos30Dias) << dia(2028, 3, 1) << dia(2028, 2, 1)
        << dia(2028, 3, 1, ultimo);
}

void TestResumenForm::periodos() {
    QFETCH(int, tipo);
    QFETCH(QDateTime, cuando);
    QFETCH(QDateTime, desde);
    QFETCH(QDateTime, hasta);
    const Periodo p = periodoDe(TipoPeriodo(tipo), cuando);
    QCOMPARE(QDateTime::fromSecsSinceEpoch(p.desde), desde);
    QCOMPARE(QDateTime::fromSecsSinceEpoch(p.hasta), hasta);
    // Between two dates, given either way round, both whole.
    const Periodo entre = periodoDe(TipoPeriodo::entreFechas, cuando, hasta.date(), desde.date());
    QCOMPARE(entre.desde, p.desde);
    QCOMPARE(entre.hasta, p.hasta);
}

void TestResumenForm::temas_data() {
    QTest::addColumn<QPalette>("paleta");
    QTest::newRow("claro") << original;
    QTest::newRow("oscuro") << oscura();
}

// In pixels: the chart's five positions, each in a colour of its own that stands 3:1 on the
// chart's ground, and the texts in the ground's own ink.
void TestResumenForm::temas() {
    QFETCH(QPalette, paleta);
    QApplication::setPalette(paleta);
    const auto f = abrir();
    QVERIFY(f);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    const QImage imagen = f->grafico->grab().toImage();
    const QColor fondo = f->grafico->palette().color(QPalette::Base);
    std::map<QRgb, int> cuenta;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            ++cuenta[imagen.pixel(x, y) | 0xff000000];
    QCOMPARE(QColor(std::max_element(cuenta.begin(), cuenta.end(),
                                     [](auto& a, auto& b) { return a.second < b.second; })
                        ->first),
             fondo);
    int barras = 0;
    for (const auto& [rgb, n] : cuenta)
        if (n > 1500 && QColor(rgb) != fondo) {
            ++barras;
            QVERIFY2(contraste(QColor(rgb), fondo) >= 3,
                     qPrintable(QColor(rgb).name() + QStringLiteral(" on ") + fondo.name()));
        }
    QCOMPARE(barras, 5);
    QVERIFY(contraste(f->grafico->palette().color(QPalette::Text), fondo) >= 4.5);
    // The selected row, focused or not: its text, the colour that stands out most from the
    // row's own ground, reads on it.
    for (const bool foco : {true, false}) {
        if (foco)
            f->tabla->setFocus();
        else
            f->cerrar->setFocus();
        QTRY_COMPARE(f->tabla->hasFocus(), foco);
        const QRect fila = f->tabla->visualRect(f->ordenado->index(0, 0));
        const QImage vista = f->tabla->viewport()->grab(fila).toImage();
        std::map<QRgb, int> colores;
        for (int y = 0; y < vista.height(); ++y)
            for (int x = 0; x < vista.width(); ++x)
                ++colores[vista.pixel(x, y) | 0xff000000];
        const QColor suelo(std::max_element(colores.begin(), colores.end(), [](auto& a, auto& b) {
                               return a.second < b.second;
                           })->first);
        double mejor = 1;
        for (const auto& [rgb, n] : colores)
            mejor = std::max(mejor, contraste(QColor(rgb), suelo));
        QVERIFY2(mejor >= 4.5, qPrintable(QStringLiteral("%1: %2:1 on %3")
                                              .arg(foco ? "focused" : "unfocused")
                                              .arg(mejor)
                                              .arg(suelo.name())));
    }
    QVERIFY(contraste(f->cuantas->palette().color(QPalette::WindowText),
                      f->palette().color(QPalette::Window)) >= 4.5);
}

VIRONDA_TEST_MAIN(TestResumenForm)
#include "tst_resumenform.moc"
