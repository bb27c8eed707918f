#include "Aplicacion.h"
#include "Ayudas.h"
#include "Imagenes.h"

#include <QDialog>
#include <QtTest>

#include <stdexcept>

class TestAplicacion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void errorAlArrancar_data();
    void errorAlArrancar();
    void imagenesIntegradasComprobadas();
    void teclasComoEnElEscritorio_data();
    void teclasComoEnElEscritorio();
    void ayudasDeUnaPruebaAcabanConElla();

private:
    using Mostrar = std::function<void(const QString&)>;
    QStringList erroresSinDueno; // errors that reach the handler set for the whole test case
};

void TestAplicacion::initTestCase() {
    static_cast<Aplicacion*>(qApp)->mostrarError = [this](const QString& m) {
        erroresSinDueno << m;
    };
}

void TestAplicacion::errorAlArrancar_data() {
    QTest::addColumn<bool>("estandar");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("std::exception") << true << "Algo ha fallado";
    QTest::newRow("anything else") << false << "";
}

// What start-up shows when it fails: the exception's message, or nothing to say.
void TestAplicacion::errorAlArrancar() {
    QFETCH(bool, estandar);
    QFETCH(QString, mensaje);
    auto* app = static_cast<Aplicacion*>(qApp);
    QStringList mostrados;
    Cambio<Mostrar> mostrar(app->mostrarError, [&](const QString& m) { mostrados << m; });
    try {
        if (estandar)
            throw std::runtime_error("Algo ha fallado");
        throw 42;
    } catch (...) {
        app->mostrarExcepcion(std::current_exception());
    }
    QCOMPARE(mostrados, QStringList{mensaje});
}

// The check start-up runs passes on the pictures this build carries.
void TestAplicacion::imagenesIntegradasComprobadas() {
    comprobarImagenes();
}

void TestAplicacion::teclasComoEnElEscritorio_data() {
    QTest::addColumn<QKeySequence>("tecla");
    QTest::addColumn<QString>("vista");
    QTest::newRow("copy") << QKeySequence(QKeySequence::Copy) << "Ctrl+C";
    QTest::newRow("with shift") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << "Ctrl+Mayús+Z";
    QTest::newRow("alt") << QKeySequence(Qt::ALT | Qt::Key_F4) << "Alt+F4";
}

// A shortcut as menus show it, ours and Qt's own: as Spanish desktops write it.
void TestAplicacion::teclasComoEnElEscritorio() {
    QFETCH(QKeySequence, tecla);
    QFETCH(QString, vista);
    QCOMPARE(tecla.toString(QKeySequence::NativeText), vista);
}

// A test's modal action and error display end with the test: what comes after meets
// neither, and no reference into a finished test is left behind.
void TestAplicacion::ayudasDeUnaPruebaAcabanConElla() {
    auto* app = static_cast<Aplicacion*>(qApp);
    bool accionVieja = false;
    QStringList mostrados;
    {
        AlAbrirseModal nunca([&](QWidget*) { accionVieja = true; });
        Cambio<Mostrar> mostrar(app->mostrarError, [&](const QString& m) { mostrados << m; });
    }
    QDialog d;
    AlAbrirseModal cerrar([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    d.exec();
    QVERIFY(!accionVieja);

    erroresSinDueno.clear();
    app->mostrarExcepcion(std::make_exception_ptr(std::runtime_error("después")));
    QCOMPARE(erroresSinDueno, QStringList{"después"});
    QVERIFY(mostrados.isEmpty());
}

VIRONDA_TEST_MAIN(TestAplicacion)
#include "tst_aplicacion.moc"
