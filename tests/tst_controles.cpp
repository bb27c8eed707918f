#include "AvisoBreve.h"
#include "Ayudas.h"
#include "TBitBtn.h"
#include "TImage.h"

#include <QDialog>
#include <QPainter>
#include <QtTest>

#include <stdexcept>

class TestControles : public QObject {
    Q_OBJECT
private slots:
    void imagenCentradaSeCortaPorIgual();
    void imagenQueFallaNoPintaNada_data();
    void imagenQueFallaNoPintaNada();
    void botonConGlifoCierraElDialogo();
    void avisoEsperaASuVentanaYSeVa_data();
    void avisoEsperaASuVentanaYSeVa();
};

void TestControles::imagenCentradaSeCortaPorIgual() {
    // A picture wider than its control: each column painted in its own shade.
    QImage ancha(750, 88, QImage::Format_RGB32);
    for (int x = 0; x < ancha.width(); ++x)
        for (int y = 0; y < ancha.height(); ++y)
            ancha.setPixel(x, y, qRgb(x % 256, x / 256, 77));
    TImage control(nullptr, true);
    control.resize(625, 89);
    control.setPicture(ancha);
    QCOMPARE(control.size(), QSize(625, 89)); // the control keeps its size
    const QImage vista = control.grab().toImage();
    const int corte = (750 - 625) / 2;
    for (int x : {0, 1, 312, 623, 624})
        QCOMPARE(QColor(vista.pixel(x, 40)), QColor(ancha.pixel(x + corte, 40)));
}

void TestControles::imagenQueFallaNoPintaNada_data() {
    QTest::addColumn<bool>("estandar");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("std::exception") << true << "vironda: No se puede leer la imagen «x»: roto.";
    QTest::newRow("anything else") << false << "vironda: una imagen no se ha podido obtener";
}

// A picture that fails once the windows are up stops at its control, which paints nothing and
// logs why: no exception reaches Qt's event loop, neither when the origin is set nor at a repaint
// at another density.
void TestControles::imagenQueFallaNoPintaNada() {
    QFETCH(bool, estandar);
    QFETCH(QString, aviso);
    const OrigenImagen falla = [estandar](qreal) -> QImage {
        if (estandar)
            throw std::runtime_error("No se puede leer la imagen «x»: roto.");
        throw 42;
    };
    QWidget fondo;
    fondo.resize(60, 60);
    fondo.setAutoFillBackground(true);
    fondo.setPalette(QPalette(Qt::green));
    auto* control = new TImage(&fondo);
    control->resize(40, 40);
    QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(aviso));
    control->setOrigen(falla);
    QVERIFY(control->picture().isNull());
    QCOMPARE(control->size(), QSize(40, 40));
    QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(aviso));
    const QImage vista = fondo.grab().toImage(); // painted: asks for the picture again
    QCOMPARE(vista.pixelColor(20, 20), QColor(Qt::green));

    QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(aviso));
    TBitBtn boton(nullptr, QStringLiteral("Otra tirada"), falla, 1);
    QVERIFY(boton.glyph().isNull());
    QVERIFY(boton.icon().isNull());
}

void TestControles::botonConGlifoCierraElDialogo() {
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
    AlAbrirseModal cerrar([&](QWidget*) { b->click(); });
    QCOMPARE(d.exec(), 7);
}

namespace {
// Notes a label's text and accessible name each time it is shown, however briefly.
class AlMostrarse : public QObject {
public:
    explicit AlMostrarse(QLabel* etiqueta) : etiqueta(etiqueta) {
        etiqueta->installEventFilter(this);
    }
    QStringList dicho;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == etiqueta && evento->type() == QEvent::Show)
            dicho << etiqueta->text() + QStringLiteral(" / ") + etiqueta->accessibleName();
        return QObject::eventFilter(objeto, evento);
    }

private:
    QLabel* etiqueta;
};
} // namespace

void TestControles::avisoEsperaASuVentanaYSeVa_data() {
    QTest::addColumn<bool>("activada");
    QTest::newRow("until its window is active") << true;
    QTest::newRow("not for ever") << false;
}

// A message for a window that is not active waits for it, or for a while at most; then it
// stands for its time, named for screen readers, and goes.
void TestControles::avisoEsperaASuVentanaYSeVa() {
    QFETCH(bool, activada);
    QWidget suya, otra;
    auto* aviso = new AvisoBreve(&suya);
    aviso->duracion = std::chrono::milliseconds(100);
    aviso->esperaMaxima = activada ? std::chrono::hours(1) : std::chrono::milliseconds(100);
    for (QWidget* w : {&suya, &otra}) {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    // Seen as it shows: its 100 ms may pass between two looks of QTRY on a busy machine.
    AlMostrarse visto(aviso);
    aviso->mostrar(QStringLiteral("Hecho."));
    QVERIFY(!aviso->isVisible());
    if (activada)
        suya.activateWindow();
    QTRY_COMPARE(visto.dicho, QStringList{QStringLiteral("Hecho. / Hecho.")});
    QTRY_VERIFY(!aviso->isVisible());
}

VIRONDA_TEST_MAIN(TestControles)
#include "tst_controles.moc"
