// The windows on a desktop: two screens of density 1 and 2 (Qt's offscreen platform, from
// dos_pantallas.json), a modal that must not lose the activation, and maximising.

#include "Ayudas.h"
#include "CajaDeMensaje.h"
#include "FMainForm.h"
#include "LecturaForm.h"
#include "TPanel.h"

#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {

// Every picture the main window shows or keeps, with its density.
QList<qreal> densidades(const TMainForm& f) {
    QList<qreal> d{f.Image1->picture().devicePixelRatio(),
                   f.ImagenNoSel->picture().devicePixelRatio()};
    if (!f.ImagenSel->picture().isNull())
        d << f.ImagenSel->picture().devicePixelRatio();
    for (const TImageBoton* r : f.ranuras)
        d << r->picture().devicePixelRatio();
    return d;
}

QList<qreal> densidades(const TLecturaForm& l) {
    QList<qreal> d{l.BitBtn1->glyph().devicePixelRatio()};
    for (const FilaLectura& fila : l.filas)
        d << fila.imagen->picture().devicePixelRatio();
    return d;
}

bool todas(const QList<qreal>& d, qreal valor) {
    return std::all_of(d.begin(), d.end(), [valor](qreal x) { return x == valor; });
}

void llevarA(QWidget* ventana, QScreen* pantalla) {
    ventana->setScreen(pantalla);
    ventana->move(pantalla->availableGeometry().topLeft() + QPoint(20, 20));
}

} // namespace

class TestEscritorio : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void principalSigueLaDensidad();
    void lecturaSigueLaDensidad();
    void principalActivadaDevuelveLaActivacionAlModal();
    void maximizadaCentraElDiseno();
    void panelComoElEstilo_data();
    void panelComoElEstilo();
    void unSoloPuntoFinal_data();
    void unSoloPuntoFinal();

private:
    QScreen* normal = nullptr;
    QScreen* doble = nullptr;
};

void TestEscritorio::initTestCase() {
    const QList<QScreen*> pantallas = QGuiApplication::screens();
    QCOMPARE(pantallas.size(), 2);
    for (QScreen* p : pantallas)
        (p->name() == QLatin1String("doble") ? doble : normal) = p;
    QCOMPARE(normal->devicePixelRatio(), 1.0);
    QCOMPARE(doble->devicePixelRatio(), 2.0);
}

// Built on one screen and moved to the other and back, the main window shows the pictures
// drawn for the screen it is on, the selected back included, and keeps its layout.
void TestEscritorio::principalSigueLaDensidad() {
    TMainForm form;
    llevarA(&form, normal);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(todas(densidades(form), 1));

    llevarA(&form, doble);
    QTRY_COMPARE(form.devicePixelRatioF(), 2.0);
    QTRY_VERIFY2(todas(densidades(form), 2), qPrintable(QDebug::toString(densidades(form))));
    QCOMPARE(form.ranuras[0]->size(), QSize(40, 80));
    QCOMPARE(form.Image1->geometry(), QRect(1, 1, 625, 89));

    form.Image2Click(form.ranuras[3]); // the selected back, first decoded on this screen
    QCOMPARE(form.ranuras[3]->picture().cacheKey(), form.ImagenSel->picture().cacheKey());
    QVERIFY(todas(densidades(form), 2));

    llevarA(&form, normal);
    QTRY_VERIFY2(todas(densidades(form), 1), qPrintable(QDebug::toString(densidades(form))));
    QCOMPARE(form.ranuras[3]->picture().cacheKey(), form.ImagenSel->picture().cacheKey());
    QCOMPARE(form.ranuras[4]->picture().cacheKey(), form.ImagenNoSel->picture().cacheKey());
}

// The reading's faces and its button glyph, both ways.
void TestEscritorio::lecturaSigueLaDensidad() {
    for (QScreen* inicio : {normal, doble}) {
        LecturaAbierta<> abierta({0, 5, 10, 15, 21});
        TLecturaForm& lectura = abierta.lectura;
        llevarA(&abierta.principal, inicio);
        llevarA(&lectura, inicio);
        QVERIFY(abierta.abrir());
        const qreal antes = inicio->devicePixelRatio();
        QTRY_VERIFY(todas(densidades(lectura), antes));

        QScreen* otra = inicio == normal ? doble : normal;
        llevarA(&lectura, otra);
        QTRY_VERIFY2(todas(densidades(lectura), otra->devicePixelRatio()),
                     qPrintable(QDebug::toString(densidades(lectura))));
        QCOMPARE(lectura.filas[0].imagen->size(), QSize(80, 130));
        QCOMPARE(lectura.BitBtn1->iconSize(), QSize(16, 16));
    }
}

// Counts the times a window becomes the active one.
class Activaciones : public QObject {
public:
    explicit Activaciones(QWidget* w) : ventana(w) { w->installEventFilter(this); }
    int veces = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ActivationChange && ventana->isActiveWindow())
            ++veces;
        return false;
    }

private:
    QWidget* ventana;
};

// A click can activate the main window while the refusal box blocks it (Wayland): the
// activation goes straight back to the box, every time.
void TestEscritorio::principalActivadaDevuelveLaActivacionAlModal() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Image2Click(form.ranuras[0]);
    Activaciones principal(&form);
    bool visto = false;
    AlAbrirseModal cerrar([&](QWidget* caja) {
        struct Cerrar { // also when a check fails, so that the test goes on
            QWidget* caja;
            ~Cerrar() { caja->close(); }
        } cerrar{caja};
        QTRY_COMPARE(QApplication::activeWindow(), caja);
        for (int vez = 1; vez <= 2; ++vez) {
            form.activateWindow(); // as the compositor would
            QTRY_COMPARE(principal.veces, vez);
            QTRY_COMPARE(QApplication::activeWindow(), caja);
        }
        visto = caja->isVisible();
    });
    form.Image2Click(form.ranuras[0]); // the refusal box
    QVERIFY(visto);
}

// Maximised anyway, a fixed-size window keeps its designed layout in the middle, and takes
// its fixed size back on restore.
void TestEscritorio::maximizadaCentraElDiseno() {
    TMainForm form;
    llevarA(&form, normal);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.windowHandle()->setWindowStates(Qt::WindowMaximized);
    QTRY_VERIFY(form.width() > 627 && form.height() > 409);
    const QPoint margen((form.width() - 627) / 2, (form.height() - 409) / 2);
    QCOMPARE(form.Panel1->pos(), margen);
    QCOMPARE(form.PanelSelCartas->pos(), margen + QPoint(0, 91));
    QCOMPARE(form.PanelTirada->pos(), margen + QPoint(0, 364));
    form.windowHandle()->setWindowStates(Qt::WindowNoState);
    QTRY_COMPARE(form.size(), QSize(627, 409));
    QCOMPARE(form.maximumSize(), QSize(627, 409));
    QCOMPARE(form.Panel1->geometry(), QRect(0, 0, 627, 91));
    QCOMPARE(form.PanelSelCartas->geometry(), QRect(0, 91, 627, 273));
}

void TestEscritorio::panelComoElEstilo_data() {
    QTest::addColumn<int>("bisel");
    QTest::addColumn<int>("estilo");
    QTest::addColumn<bool>("enLaDoble");
    for (const bool enLaDoble : {false, true}) {
        const char* pantalla = enLaDoble ? " 2x" : " 1x";
        QTest::addRow("elevado%s", pantalla)
            << int(TPanel::elevado) << int(QFrame::Panel | QFrame::Raised) << enLaDoble;
        QTest::addRow("hundido%s", pantalla)
            << int(TPanel::hundido) << int(QFrame::Panel | QFrame::Sunken) << enLaDoble;
    }
}

// The panel draws its own bevel, which must be the style's to the pixel on either screen.
void TestEscritorio::panelComoElEstilo() {
    QFETCH(int, bisel);
    QFETCH(int, estilo);
    QFETCH(bool, enLaDoble);
    QWidget ventana;
    ventana.resize(627, 100);
    auto* panel = new TPanel(&ventana, TPanel::Bisel(bisel));
    panel->setGeometry(0, 0, 627, 45);
    auto* marco = new QFrame(&ventana);
    marco->setFrameStyle(estilo);
    marco->setLineWidth(1);
    marco->setGeometry(0, 50, 627, 45);
    llevarA(&ventana, enLaDoble ? doble : normal);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QCOMPARE(ventana.devicePixelRatioF(), enLaDoble ? 2.0 : 1.0);
    QCOMPARE(panel->grab().toImage(), marco->grab().toImage());
}

void TestEscritorio::unSoloPuntoFinal_data() {
    QTest::addColumn<QString>("frase");
    QTest::newRow("sin punto") << "No se ha podido guardar: Acceso denegado";
    // Windows' own words end in a full stop and a line break.
    QTest::newRow("con el del sistema") << "No se ha podido guardar: Acceso denegado.\r\n";
    QTest::newRow("con dos y un espacio") << "No se ha podido guardar: Acceso denegado.. ";
}

void TestEscritorio::unSoloPuntoFinal() {
    QFETCH(QString, frase);
    QCOMPARE(conPuntoFinal(frase), QStringLiteral("No se ha podido guardar: Acceso denegado."));
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PANTALLAS);
    Aplicacion app(argc, argv, QStringLiteral("Vironda"));
    QApplication::setFont(fuente(11));
    TestEscritorio prueba;
    return QTest::qExec(&prueba, argc, argv);
}
#include "tst_escritorio.moc"
