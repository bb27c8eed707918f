/*
 * Runs a live Qt event loop to check what becomes of exceptions thrown in event handlers, and how
 * an image control and a glyph button draw and behave. The tests that provoke errors swap
 * app->mostrarError for a handler of their own through a scoped Cambio, so messages land in a
 * local list. Outside those scopes they land in erroresSinDueno, through the handler that
 * initTestCase installs before the other slots run.
 */
#include "Ayudas.h"
#include "ControlesImagen.h"
#include "Plataforma.h"

#include <QDialog>
#include <QPainter>
#include <QtTest>

#include <stdexcept>

class TestPlataforma : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void excepcionEnUnManejador_data();
    void excepcionEnUnManejador();
    void errorMientrasSeMuestraOtro();
    void imagenCentradaSeCortaPorIgual();
    void botonConGlifoCierraElDialogo();
    void ayudasDeUnaPruebaAcabanConElla();

private:
    using Mostrar = std::function<void(const QString&)>;
    QStringList erroresSinDueno; // errors that reach the handler set for the whole test case
};

void TestPlataforma::initTestCase() {
    // The cast is unchecked, so the application object has to be an Aplicacion. The lambda keeps
    // this, so it must not be called once the test object is gone.
    static_cast<Aplicacion*>(qApp)->mostrarError = [this](const QString& m) {
        erroresSinDueno << m;
    };
}

void TestPlataforma::excepcionEnUnManejador_data() {
    QTest::addColumn<bool>("estandar");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("std::exception") << true << "Algo ha fallado";
    QTest::newRow("anything else") << false << "";
}

void TestPlataforma::excepcionEnUnManejador() {
    QFETCH(bool, estandar);
    QFETCH(QString, mensaje);
    auto* app = static_cast<Aplicacion*>(qApp);
    QStringList mostrados;
    // Declared after mostrados, so it is destroyed first and the handler never outlives the list
    // it refers to.
    Cambio<Mostrar> mostrar(app->mostrarError, [&](const QString& m) { mostrados << m; });
    // The timer fires only once QTRY_COMPARE runs the event loop, so the throw comes out of a
    // handler and not out of this function.
    QTimer::singleShot(0, app, [estandar] {
        if (estandar)
            throw std::runtime_error("Algo ha fallado");
        throw 42;
    });
    QTRY_COMPARE(mostrados, QStringList{mensaje});
    // The event loop goes on.
    bool despues = false;
    QTimer::singleShot(0, app, [&] { despues = true; });
    QTRY_VERIFY(despues);
    // Looked at again after a later timer has run, so a second report of the same exception would
    // show.
    QCOMPARE(mostrados.size(), 1);
}

void TestPlataforma::errorMientrasSeMuestraOtro() {
    auto* app = static_cast<Aplicacion*>(qApp);
    int cajas = 0;
    Cambio<Mostrar> mostrar(app->mostrarError, [&](const QString&) {
        ++cajas;
        // While the box is up its event loop runs, and another handler fails.
        QTimer::singleShot(0, qApp, [] { throw std::runtime_error("otra vez"); });
        // Runs a nested event loop inside the first call, so the second exception arrives while
        // that call is still on the stack. Showing it too would raise cajas to 2.
        QTest::qWait(50);
    });
    QTimer::singleShot(0, app, [] { throw std::runtime_error("primero"); });
    QTRY_COMPARE(cajas, 1);
    // Leaves time for an error that was put off, not dropped, to turn up late.
    QTest::qWait(100);
    QCOMPARE(cajas, 1);
}

void TestPlataforma::imagenCentradaSeCortaPorIgual() {
    // A picture wider than its control: each column painted in its own shade.
    QImage ancha(750, 88, QImage::Format_RGB32);
    // 750 columns don't fit in one colour channel, so red holds the remainder and green the
    // quotient: column 62 is (62, 0, 77) and column 318 is (62, 1, 77).
    for (int x = 0; x < ancha.width(); ++x)
        for (int y = 0; y < ancha.height(); ++y)
            ancha.setPixel(x, y, qRgb(x % 256, x / 256, 77));
    TImage control(nullptr, true);
    control.resize(625, 89);
    control.setPicture(ancha);
    QCOMPARE(control.size(), QSize(625, 89)); // the control keeps its size
    const QImage vista = control.grab().toImage();
    // 125 columns are too many, and integer division gives 62: control column 0 shows picture
    // column 62, and 624 shows 686. The right side loses the odd one, 63.
    const int corte = (750 - 625) / 2;
    for (int x : {0, 1, 312, 623, 624})
        QCOMPARE(QColor(vista.pixel(x, 40)), QColor(ancha.pixel(x + corte, 40)));
}

void TestPlataforma::botonConGlifoCierraElDialogo() {
    // Two 16-pixel halves side by side: the left is the normal glyph, the right the disabled one.
    // Pixel (24, 8) here is therefore (8, 8) in the disabled icon.
    QImage glifo(32, 16, QImage::Format_RGB32);
    glifo.fill(Qt::white);
    glifo.setPixel(8, 8, qRgb(200, 0, 0));
    glifo.setPixel(24, 8, qRgb(128, 128, 128));
    QDialog d;
    auto* b = new TBitBtn(
        &d, QStringLiteral("Otra tirada"), [glifo](qreal) { return glifo; }, 7);
    const QImage normal = b->icon().pixmap(16, QIcon::Normal).toImage();
    const QImage apagado = b->icon().pixmap(16, QIcon::Disabled).toImage();
    QCOMPARE(qAlpha(normal.pixel(0, 15)), 0); // the bottom-left colour is transparent
    QCOMPARE(QColor(normal.pixel(8, 8)), QColor(200, 0, 0));
    QCOMPARE(QColor(apagado.pixel(8, 8)), QColor(128, 128, 128));
    // Has to be in place before exec(), which blocks until the dialog closes. The click then ends
    // it with 7, the number given to the button.
    AlAbrirseModal cerrar([&](QWidget*) { b->click(); });
    QCOMPARE(d.exec(), 7);
}

// A test's modal action and error display end with the test: what comes after meets
// neither, and no reference into a finished test is left behind.
void TestPlataforma::ayudasDeUnaPruebaAcabanConElla() {
    auto* app = static_cast<Aplicacion*>(qApp);
    bool accionVieja = false;
    QStringList mostrados;
    {
        // No dialog opens and nothing is thrown inside this block, so both helpers go unused and
        // must leave nothing behind when it closes.
        AlAbrirseModal nunca([&](QWidget*) { accionVieja = true; });
        Cambio<Mostrar> mostrar(app->mostrarError, [&](const QString& m) { mostrados << m; });
    }
    QDialog d;
    AlAbrirseModal cerrar([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    d.exec();
    QVERIFY(!accionVieja);

    // Emptied so that only the error thrown next can match. Its arrival here shows that Cambio put
    // back the handler from initTestCase.
    erroresSinDueno.clear();
    QTimer::singleShot(0, app, [] { throw std::runtime_error("después"); });
    QTRY_COMPARE(erroresSinDueno, QStringList{"después"});
    QVERIFY(mostrados.isEmpty());
}

VIRONDA_TEST_MAIN(TestPlataforma)
#include "tst_plataforma.moc"
