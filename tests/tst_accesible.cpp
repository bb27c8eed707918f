#include "Accesibilidad.h"
#include "AccionesLectura.h"
#include "Ayudas.h"
#include "ElementosLectura.h"
#include "FMainForm.h"
#include "FocoAntesQueVentana.h"
#include "LecturaForm.h"
#include "TextoDelDiario.h"

#include <QAccessible>
#include <QScrollBar>
#include <QtTest>

namespace {

QAccessibleInterface* interfaz(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

QImage captura(QWidget* w) {
    return w->grab().toImage();
}

// Counts the times a widget is shown: Qt tells screen readers each time.
class Muestras : public QObject {
public:
    int veces = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        veces += e->type() == QEvent::Show;
        return false;
    }
};

} // namespace

class TestAccesible : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void roles_data();
    void roles();
    void ventanaDiceLaInstruccion();
    void ranuraMarcadaMientrasEstaElegida();
    void lecturaEnCincoElementos();
    void lecturaDelDiarioEnFrases_data();
    void lecturaDelDiarioEnFrases();
    void copiaAnunciada();
    void tabRecorreLaLecturaYLaDesplaza();
    void anilloSoloConFoco();
    void trasLaLectura_data();
    void trasLaLectura();
    void unVigiaPorVentana();
};

void TestAccesible::initTestCase() {
    instalarAccesibilidad();
}

void TestAccesible::roles_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("rol");
    QTest::newRow("the main window") << "" << int(QAccessible::Window);
    QTest::newRow("top panel") << "Panel1" << int(QAccessible::Pane);
    QTest::newRow("cards panel") << "PanelSelCartas" << int(QAccessible::Pane);
    QTest::newRow("inner panel") << "Panel2" << int(QAccessible::Pane);
    QTest::newRow("footer") << "PanelTirada" << int(QAccessible::Pane);
    QTest::newRow("banner") << "Image1" << int(QAccessible::Button);
    QTest::newRow("first card") << "Image2" << int(QAccessible::CheckBox);
    QTest::newRow("last card") << "Image23" << int(QAccessible::CheckBox);
}

void TestAccesible::roles() {
    QFETCH(QString, control);
    QFETCH(int, rol);
    TMainForm form;
    const QHash<QString, QObject*> controles = {
        {"", &form},
        {"Panel1", form.Panel1},
        {"PanelSelCartas", form.PanelSelCartas},
        {"Panel2", form.Panel2},
        {"PanelTirada", form.PanelTirada},
        {"Image1", form.Image1},
        {"Image2", form.ranuras[0]},
        {"Image23", form.ranuras[21]},
    };
    QCOMPARE(int(interfaz(controles.value(control))->role()), rol);
}

void TestAccesible::ventanaDiceLaInstruccion() {
    TMainForm form;
    QAccessibleInterface* v = interfaz(&form);
    QCOMPARE(v->text(QAccessible::Name), QStringLiteral("Vironda V 1.0"));
    QCOMPARE(v->text(QAccessible::Description),
             QStringLiteral("Selecciona cinco cartas mientras piensas en la pregunta a consultar"));
}

void TestAccesible::ranuraMarcadaMientrasEstaElegida() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAccessibleInterface* tercera = interfaz(form.ranuras[2]);
    QVERIFY(tercera->state().checkable);
    QVERIFY(!tercera->state().checked);
    QVERIFY(tercera->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    tercera->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(form.seleccion.numSel, 1);
    QVERIFY(tercera->state().checked);
    QVERIFY(!interfaz(form.ranuras[3])->state().checked);
    // Picked is said once, by the state: the name stays.
    QCOMPARE(tercera->text(QAccessible::Name), QStringLiteral("Carta 3 de 22, fila superior"));
    // How many are picked, announced.
    QAccessibleInterface* cuenta = interfaz(form.cuenta);
    QCOMPARE(cuenta->role(), QAccessible::Notification);
    QCOMPARE(cuenta->text(QAccessible::Name), QStringLiteral("1 de 5"));
    QVERIFY(!cuenta->state().invisible);
    interfaz(form.ranuras[4])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(cuenta->text(QAccessible::Name), QStringLiteral("2 de 5"));
    // Heard, not seen: the window looks as it did.
    QVERIFY(form.cuenta->size().isEmpty());
}

void TestAccesible::lecturaEnCincoElementos() {
    LecturaAbierta<> abierta({8, 0, 21, 3, 12});
    QVERIFY(abierta.abrir());
    TLecturaForm& lectura = abierta.lectura;

    QAccessibleInterface* contenido = interfaz(lectura.ScrollBox1->widget());
    // Only the five items: no heading, name, text or picture is met twice.
    QCOMPARE(contenido->childCount(), numPosiciones);
    // What a screen reader reads as the window opens: the instruction, then the items, each
    // a sentence of its own.
    QStringList alAbrirse{
        QStringLiteral("Baja con el barra de desplazamiento para ver toda la lectura de cartas.")};
    for (int k = 0; k < numPosiciones; ++k) {
        QAccessibleInterface* e = contenido->child(k);
        QCOMPARE(contenido->indexOfChild(e), k);
        // A plain item, not a label: a focused label is read with its role's name.
        QCOMPARE(e->role(), QAccessible::Client);
        QCOMPARE(e->childCount(), 0);
        QVERIFY(e->state().focusable);
        const carta& c = abierta.baraja.cartaEnPosicion(k);
        QCOMPARE(e->text(QAccessible::Name),
                 QStringLiteral("%1 %2. %3")
                     .arg(QString::fromUtf8(titulosPosicion[std::size_t(k)]).trimmed(),
                          QString::fromStdString(c.nombre),
                          QString::fromStdString(textoPara(c, k))));
        alAbrirse << e->text(QAccessible::Name);
    }
    QCOMPARE(contenido->child(0)->text(QAccessible::Name).left(30),
             QStringLiteral("A Favor: IX - El Hermitaño. Gu"));
    QCOMPARE(interfaz(&lectura)->text(QAccessible::Description), alAbrirse.join(' '));
}

void TestAccesible::lecturaDelDiarioEnFrases_data() {
    QTest::addColumn<QString>("pregunta");
    QTest::addColumn<QString>("dicha");
    QTest::newRow("con su signo") << "¿Saldrá bien el viaje?"
                                  << "¿Saldrá bien el viaje? A Favor: I - El Mago.";
    QTest::newRow("sin signo") << "El viaje de junio"
                               << "El viaje de junio. A Favor: I - El Mago.";
    QTest::newRow("sin pregunta") << ""
                                  << "Sin pregunta. A Favor: I - El Mago.";
}

// A reading of the journal opens with its date and its question in place of the instruction,
// each a sentence of its own before the first position.
void TestAccesible::lecturaDelDiarioEnFrases() {
    QFETCH(QString, pregunta);
    QFETCH(QString, dicha);
    Entrada guardada;
    guardada.id = 1;
    guardada.fecha = QDateTime(QDate(2026, 12, 15), QTime(12, 30)).toSecsSinceEpoch();
    guardada.pregunta = pregunta.toStdString();
    guardada.cartas = {0, 1, 2, 3, 4};
    LecturaAbierta<> abierta;
    abierta.lectura.ponerGuardada(lecturaDe(guardada));
    QVERIFY(abierta.abrir());
    const QString descripcion = interfaz(&abierta.lectura)->text(QAccessible::Description);
    const QString fecha = QStringLiteral("Lectura del martes, 15 de diciembre de 2026, 12:30. ");
    QVERIFY2(descripcion.startsWith(fecha + dicha), qPrintable(descripcion));
}

// A copy is announced as a notification as it shows, each time, even the same message again
// (Qt tells screen readers of a widget each time it shows).
// It is heard alone: to screen readers it is the application's, not the reading's, which Orca
// would name first. While it shows or waits for its window, the reading does not describe
// itself: Orca reads a dialog's description each time it is active again, as after the save
// dialog, and would read the whole reading before the message.
void TestAccesible::copiaAnunciada() {
    LecturaAbierta<> abierta;
    QVERIFY(abierta.abrir());
    TLecturaForm& lectura = abierta.lectura;
    lectura.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&lectura));
    lectura.Aviso->duracion = std::chrono::milliseconds(200);
    QAccessibleInterface* ventana = interfaz(&lectura);
    const QString descripcion = ventana->text(QAccessible::Description);
    QVERIFY(descripcion.startsWith(QStringLiteral("Baja con")));

    Muestras muestras;
    lectura.Aviso->installEventFilter(&muestras);
    lectura.acciones->copiar->trigger();
    lectura.acciones->copiar->trigger();
    QCOMPARE(muestras.veces, 2);

    QAccessibleInterface* aviso = interfaz(lectura.Aviso);
    QCOMPARE(aviso->role(), QAccessible::Notification);
    QCOMPARE(aviso->parent(), interfaz(qApp));
    QCOMPARE(aviso->text(QAccessible::Name), AccionesLectura::copiada);
    QVERIFY(!aviso->state().invisible);
    QCOMPARE(ventana->text(QAccessible::Description), QString());
    QVERIFY2(seSale(lectura.Aviso).isEmpty(), qPrintable(seSale(lectura.Aviso)));
    QTRY_VERIFY(!lectura.Aviso->isVisible());
    QCOMPARE(ventana->text(QAccessible::Description), descripcion);
}

void TestAccesible::tabRecorreLaLecturaYLaDesplaza() {
    LecturaAbierta<> abierta;
    QVERIFY(abierta.abrir());
    TLecturaForm& lectura = abierta.lectura;
    lectura.activateWindow();
    // Once the reading has been read as it opens, the focus is on its button, and Tab goes
    // round the five items and the button, with no stop between where nothing is said.
    QTRY_VERIFY(lectura.BitBtn1->hasFocus());
    QWidget* vista = lectura.ScrollBox1->viewport();
    const auto elementos =
        lectura.ScrollBox1->widget()->findChildren<ElementoLectura*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(elementos.size(), numPosiciones);
    for (ElementoLectura* e : elementos) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(e->hasFocus());
        // Reached, it is shown whole.
        const QRect enVista(e->mapTo(vista, QPoint()), e->size());
        QVERIFY2(vista->rect().contains(enVista), qPrintable(e->lectura().left(20)));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(lectura.BitBtn1->hasFocus());
    // Back from the button, with the reading scrolled to its top.
    lectura.ScrollBox1->verticalScrollBar()->setValue(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ElementoLectura* ultimo = elementos.last();
    QVERIFY(ultimo->hasFocus());
    QVERIFY(vista->rect().contains(QRect(ultimo->mapTo(vista, QPoint()), ultimo->size())));
}

void TestAccesible::anilloSoloConFoco() {
    LecturaAbierta<> abierta;
    QVERIFY(abierta.abrir());
    TLecturaForm& lectura = abierta.lectura;
    lectura.activateWindow();
    QTRY_VERIFY(lectura.BitBtn1->hasFocus());
    QWidget* contenido = lectura.ScrollBox1->widget();
    auto* primero = contenido->findChild<ElementoLectura*>();
    const QImage antes = captura(contenido);
    primero->setFocus(Qt::TabFocusReason);
    QVERIFY(primero->hasFocus());
    QVERIFY(captura(contenido) != antes);
    lectura.BitBtn1->setFocus();
    QCOMPARE(captura(contenido), antes);
    // Clicks reach the texts below.
    QCOMPARE(contenido->childAt(primero->geometry().center()), lectura.filas[0].texto);
}

// After the reading the main window is active again: keyboard play goes on from
// the first card, and a mouse player finds the focus where it was.
void TestAccesible::trasLaLectura_data() {
    QTest::addColumn<bool>("conTeclado");
    QTest::newRow("keyboard") << true;
    QTest::newRow("mouse") << false;
}

void TestAccesible::trasLaLectura() {
    QFETCH(bool, conTeclado);
    TMainForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget* antes = conTeclado ? static_cast<QWidget*>(form.ranuras[7]) : form.Image1;
    antes->setFocus();
    QTRY_VERIFY(antes->hasFocus());
    AlAbrirseModal cerrar([](QWidget* lectura) { static_cast<QDialog*>(lectura)->accept(); });
    for (int s : {3, 4, 5, 6, 7})
        form.ranuras[std::size_t(s)]->click();
    QCOMPARE(form.seleccion.numSel, 0);
    QTRY_VERIFY(form.isActiveWindow());
    if (conTeclado) {
        QTRY_VERIFY(form.ranuras[0]->hasFocus());
        QVERIFY(!interfaz(form.ranuras[0])->state().checked);
        QVERIFY(!interfaz(form.ranuras[7])->state().checked);
    } else {
        QCoreApplication::sendPostedEvents(); // a queued move would run now
        QVERIFY(form.Image1->hasFocus());
    }
}

// However many refusals open a box over the window before it is active again, it is watched
// once: each watcher filters every event of the application.
void TestAccesible::unVigiaPorVentana() {
    QWidget ventana;
    const auto vigias = [&] {
        return ventana.findChildren<QObject*>(QStringLiteral("vironda_focoAntesQueVentana")).size();
    };
    for (int i = 0; i < 3; ++i)
        focoAntesQueVentana(&ventana);
    QCOMPARE(vigias(), 1);
    ventana.show();
    ventana.activateWindow();
    QTRY_COMPARE(vigias(), 0); // done once the window is active
    focoAntesQueVentana(&ventana);
    QCOMPARE(vigias(), 1);
}

VIRONDA_TEST_MAIN(TestAccesible)
#include "tst_accesible.moc"
