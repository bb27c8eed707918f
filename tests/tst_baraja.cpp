#include "Accesibilidad.h"
#include "Ayudas.h"
#include "BarajaForm.h"
#include "FMainForm.h"
#include "Imagenes.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QtTest>

namespace {

QString nombreDe(int n) {
    return QString::fromStdString(vcartas().cartas[std::size_t(n)].nombre);
}

// The actions of the menu a right click on `w` pops up, which is then closed.
QStringList menuDe(QWidget* w) {
    QStringList vistas;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, &vigia, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            vigia.stop();
            for (const QAction* a : menu->actions())
                vistas << a->text() + QLatin1Char('\t') +
                              a->shortcut().toString(QKeySequence::NativeText);
            menu->close();
        }
    });
    vigia.start();
    const QPoint donde = w->rect().center();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, donde, w->mapToGlobal(donde));
    QApplication::sendEvent(w, &evento);
    return vistas;
}

} // namespace

class TestBaraja : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void seAbreConCtrlB();
    void menuContextual_data();
    void menuContextual();
    void teclas_data();
    void teclas();
    void tabPasaPorSusTextos();
    void clicElige();
    void escapeCierraYLaPrimeraVuelve();
    void laPrincipalSigueFuncionando();
    void cadaTextoCabe();
    void nombresAccesibles();

private:
    TMainForm* principal = nullptr;
    TBarajaForm* abrir();
    void comprobarElegida(int n);
};

void TestBaraja::initTestCase() {
    instalarAccesibilidad();
}

void TestBaraja::init() {
    principal = new TMainForm;
    principal->show();
    QVERIFY(QTest::qWaitForWindowActive(principal));
}

void TestBaraja::cleanup() {
    delete principal;
    principal = nullptr;
}

TBarajaForm* TestBaraja::abrir() {
    QTest::keyClick(principal, Qt::Key_B, Qt::ControlModifier);
    TBarajaForm* baraja = principal->ventanaBaraja.get();
    if (baraja && !QTest::qWaitForWindowActive(baraja))
        return nullptr;
    return baraja;
}

// The chosen card's small face has the focus and is the only one framed, and the face, name
// and five texts below are that card's.
void TestBaraja::comprobarElegida(int n) {
    TBarajaForm* baraja = principal->ventanaBaraja.get();
    QCOMPARE(baraja->elegida(), n);
    QCOMPARE(baraja->focusWidget(), baraja->caras[std::size_t(n)]);
    const carta& c = baraja->baraja.cartas[std::size_t(n)];
    QCOMPARE(baraja->nombre->text(), QString::fromStdString(c.nombre));
    for (int k = 0; k < numPosiciones; ++k)
        QCOMPARE(baraja->textos[std::size_t(k)]->text(), QString::fromStdString(textoPara(c, k)));
    QCOMPARE(baraja->cara->picture().cacheKey(), cara(n, baraja->devicePixelRatioF()).cacheKey());
    QCOMPARE(baraja->cara->accessibleName(), nombreDe(n));
}

// Nothing of it is made before it is asked for; then the 22 faces, the first one chosen.
void TestBaraja::seAbreConCtrlB() {
    QVERIFY(!principal->ventanaBaraja);
    TBarajaForm* baraja = abrir();
    QVERIFY(baraja);
    QCOMPARE(baraja->windowTitle(), QStringLiteral("La baraja"));
    QCOMPARE(baraja->caras.size(), std::size_t(22));
    for (const QAbstractButton* c : baraja->caras)
        QVERIFY(c->isVisible());
    comprobarElegida(0);
    for (int k = 0; k < numPosiciones; ++k)
        QCOMPARE(baraja->titulos[std::size_t(k)]->text().trimmed(),
                 QStringList({"A Favor", "En Contra", "Juicio", "Sentencia", "Síntesis"})[k]);
}

void TestBaraja::menuContextual_data() {
    QTest::addColumn<QString>("donde");
    for (const char* donde :
         {"banner", "instruction", "first card", "last card", "footer", "window"})
        QTest::newRow(donde) << QString::fromLatin1(donde);
}

// A right click anywhere in the main window offers it, with its shortcut, before the journal;
// the entry opens it.
void TestBaraja::menuContextual() {
    QFETCH(QString, donde);
    const QHash<QString, QWidget*> sitios = {
        {"banner", principal->Image1},         {"instruction", principal->StaticText1},
        {"first card", principal->ranuras[0]}, {"last card", principal->ranuras[21]},
        {"footer", principal->Label2},         {"window", principal},
    };
    QCOMPARE(menuDe(sitios.value(donde)),
             (QStringList{QStringLiteral("La &baraja…\tCtrl+B"),
                          QStringLiteral("Anotar una &tirada…\tCtrl+T"),
                          QStringLiteral("&Diario de lecturas…\tCtrl+H")}));
    QVERIFY(!principal->ventanaBaraja);
    principal->accionBaraja->trigger();
    QVERIFY(principal->ventanaBaraja && principal->ventanaBaraja->isVisible());
}

void TestBaraja::teclas_data() {
    QTest::addColumn<int>("desde");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("hasta");
    QTest::newRow("right") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("left at the first stays") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("right into the lower row") << 10 << int(Qt::Key_Right) << 11;
    QTest::newRow("right at the last stays") << 21 << int(Qt::Key_Right) << 21;
    QTest::newRow("down") << 3 << int(Qt::Key_Down) << 14;
    QTest::newRow("up") << 14 << int(Qt::Key_Up) << 3;
    QTest::newRow("home") << 17 << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << 5 << int(Qt::Key_End) << 21;
}

void TestBaraja::teclas() {
    QFETCH(int, desde);
    QFETCH(int, tecla);
    QFETCH(int, hasta);
    TBarajaForm* baraja = abrir();
    QVERIFY(baraja);
    baraja->elegir(desde);
    comprobarElegida(desde);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
    comprobarElegida(hasta);
}

// Tab goes from the chosen face through its five texts, each a stop of its own, read alone,
// and back to the face; Shift+Tab the other way. The choice stays.
void TestBaraja::tabPasaPorSusTextos() {
    TBarajaForm* baraja = abrir();
    QVERIFY(baraja);
    baraja->elegir(4);
    const carta& c = baraja->baraja.cartas[4];
    const QStringList titulos{"A Favor", "En Contra", "Juicio", "Sentencia", "Síntesis"};
    for (int k = 0; k < numPosiciones; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        TStaticText* texto = baraja->textos[std::size_t(k)];
        QCOMPARE(QApplication::focusWidget(), texto);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(texto);
        QCOMPARE(i->text(QAccessible::Name),
                 titulos[k] + QStringLiteral(": ") + QString::fromStdString(textoPara(c, k)));
        QCOMPARE(i->childCount(), 0);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    comprobarElegida(4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), baraja->textos[4]);
    QCOMPARE(baraja->elegida(), 4);
}

void TestBaraja::clicElige() {
    TBarajaForm* baraja = abrir();
    QVERIFY(baraja);
    QTest::mouseClick(baraja->caras[11], Qt::LeftButton);
    comprobarElegida(11);
    QCOMPARE(baraja->nombre->text(), QStringLiteral("XII - El Colgado"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // the keys go on from there
    comprobarElegida(12);
}

// Closed, it opens again at the first card; open, Ctrl+B brings it forward as it is, and the
// main window can open it at any card.
void TestBaraja::escapeCierraYLaPrimeraVuelve() {
    TBarajaForm* baraja = abrir();
    QVERIFY(baraja);
    baraja->elegir(7);
    principal->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(principal));
    QCOMPARE(abrir(), baraja);
    comprobarElegida(7);
    principal->abrirBaraja(19);
    comprobarElegida(19);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!baraja->isVisible());
    QVERIFY(principal->isVisible());
    principal->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(principal));
    QCOMPARE(abrir(), baraja);
    comprobarElegida(0);
}

// Not modal: the main window takes picks while it is open, and closing the main window ends
// the program even with it open.
void TestBaraja::laPrincipalSigueFuncionando() {
    TBarajaForm* baraja = abrir();
    QVERIFY(baraja);
    QVERIFY(!QApplication::activeModalWidget());
    QTest::mouseClick(principal->ranuras[4], Qt::LeftButton);
    QCOMPARE(principal->seleccion.numSel, 1);
    QVERIFY(!baraja->testAttribute(Qt::WA_QuitOnClose));
}

// Every card's name and texts, in whatever fonts the machine has (ctest runs this once more
// without Liberation Sans or Arimo).
void TestBaraja::cadaTextoCabe() {
    TBarajaForm* baraja = abrir();
    QVERIFY(baraja);
    QStringList fallos;
    QMap<int, QStringList> porTamano; // the texts by the pixel size they are drawn at
    for (int n = 0; n < numCartas; ++n) {
        baraja->elegir(n);
        for (QLabel* l : baraja->findChildren<QLabel*>())
            if (const QString fuera = seSale(l); !fuera.isEmpty())
                fallos << fuera;
        for (const TStaticText* t : baraja->textos)
            porTamano[t->font().pixelSize()] << t->text();
    }
    // Laid out in Liberation Sans: there every text fits at the size the shortest is drawn at.
    if (qEnvironmentVariableIsEmpty("VIRONDA_SIN_LIBERATION") && porTamano.size() > 1)
        fallos << QStringLiteral("drawn smaller than %1 px: %2")
                      .arg(porTamano.lastKey())
                      .arg(porTamano.first().join(QLatin1Char('\n')));
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join(QLatin1Char('\n'))));
}

// Each small face is a choice among the 22, named by its card and its place, as Orca says it
// when reached, checked while chosen, and describes its five texts in position order, read
// after the name.
void TestBaraja::nombresAccesibles() {
    TBarajaForm* baraja = abrir();
    QVERIFY(baraja);
    QCOMPARE(QAccessible::queryAccessibleInterface(baraja)->text(QAccessible::Name),
             QStringLiteral("La baraja"));
    const vcartas cartas;
    for (int n = 0; n < numCartas; ++n) {
        QAccessibleInterface* i =
            QAccessible::queryAccessibleInterface(baraja->caras[std::size_t(n)]);
        QVERIFY(i->state().focusable);
        QCOMPARE(i->role(), QAccessible::RadioButton);
        QVERIFY(i->state().checkable);
        QCOMPARE(bool(i->state().checked), n == 0);
        QCOMPARE(i->text(QAccessible::Name),
                 QStringLiteral("%1, %2 de 22").arg(nombreDe(n)).arg(n + 1));
        const carta& c = cartas.cartas[std::size_t(n)];
        QCOMPARE(i->text(QAccessible::Description),
                 QStringLiteral("A Favor: %1 En Contra: %2 Juicio: %3 Sentencia: %4 Síntesis: %5")
                     .arg(QString::fromStdString(c.favor), QString::fromStdString(c.contra),
                          QString::fromStdString(c.juicio), QString::fromStdString(c.sentencia),
                          QString::fromStdString(c.sintesis)));
    }
    QCOMPARE(nombreDe(11), QStringLiteral("XII - El Colgado"));
}

VIRONDA_TEST_MAIN(TestBaraja)
#include "tst_baraja.moc"
