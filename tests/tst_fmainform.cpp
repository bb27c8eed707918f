/*
 * Drives the main window as a user would, by mouse and keyboard, and checks both what it shows and
 * the selection it keeps. init() gives every test a fresh form on screen and cleanup() deletes it.
 * The mouse tests click at points of the whole window, so the layout decides which control is hit.
 * A click that opens a modal window does not return until that window closes; such tests therefore
 * set an AlAbrirseModal handler first, which inspects and closes the window, and check what it
 * recorded once the click is over.
 */
#include "Ayudas.h"
#include "FMainForm.h"
#include "Imagenes.h"
#include "LecturaForm.h"

#include <QMessageBox>
#include <QtTest>

namespace {
// Compares a slot's picture with one of the two hidden sources.
bool muestra(const TImageBoton* ranura, const TImage* fuente) {
    // Pixmaps share a cache key while they are copies of the same data, so this tells which source
    // was assigned without comparing pixels. An equal picture loaded separately would not match.
    return ranura->picture().cacheKey() == fuente->picture().cacheKey();
}
} // namespace

class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ventana();
    void geometria_data();
    void geometria();
    void clicEnRanura_data();
    void clicEnRanura();
    void eleccionRepetidaMuestraElMensaje();
    void bannerAbreLaWebUnaVez();
    void quintaCartaAbreLaLecturaYReinicia_data();
    void quintaCartaAbreLaLecturaYReinicia();
    void teclado();
    void nombresAccesibles();
    void dorsosNitidos();

private:
    TMainForm* form = nullptr;
};

void TestMainForm::init() {
    form = new TMainForm;
    form->show();
    // The tests click on the native window, so it must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void TestMainForm::cleanup() {
    delete form;
    form = nullptr;
}

void TestMainForm::ventana() {
    QCOMPARE(form->windowTitle(), QStringLiteral("Vironda V 1.0"));
    QCOMPARE(form->size(), QSize(627, 409));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!form->ImagenNoSel->isVisible());
    QVERIFY(!form->ImagenSel->isVisible());
    // Both pictures have one size, so turning a card does not alter its slot.
    QCOMPARE(form->ImagenSel->size(), form->ImagenNoSel->size());
    QCOMPARE(
        form->StaticText1->text(),
        QStringLiteral("\n Selecciona cinco cartas mientras piensas en la pregunta a consultar"));
    QVERIFY(form->Label1->text().endsWith(
        QStringLiteral("Visita nuestra web y participa en los foros.")));
    for (const TImageBoton* r : form->ranuras)
        QVERIFY(muestra(r, form->ImagenNoSel));
}

void TestMainForm::geometria_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("rect");
    // The three panels stack without gaps: 91 + 273 = 364, and 364 + 45 = 409, the window's
    // height.
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 0, 627, 91);
    QTest::newRow("PanelSelCartas") << "PanelSelCartas" << QRect(0, 91, 627, 273);
    QTest::newRow("PanelTirada") << "PanelTirada" << QRect(0, 364, 627, 45);
    QTest::newRow("banner") << "Image1" << QRect(1, 1, 625, 89);
    QTest::newRow("Panel2") << "Panel2" << QRect(56, 16, 521, 224);
    QTest::newRow("StaticText1") << "StaticText1" << QRect(1, 0, 520, 49);
    // Slot s is the control named Image(s + 2), and the rectangles are relative to its parent.
    QTest::newRow("slot 0") << "Image2" << QRect(0, 56, 40, 80);
    QTest::newRow("slot 1") << "Image3" << QRect(48, 56, 40, 80);
    QTest::newRow("slot 9") << "Image11" << QRect(432, 56, 40, 80);
    // Columns are 48 apart, so slot 9 is at 9 * 48 = 432, but the last column is at 481 and not
    // 480: its 40 pixels then end at 521, Panel2's width.
    QTest::newRow("slot 10, last column at 481") << "Image12" << QRect(481, 56, 40, 80);
    QTest::newRow("slot 11") << "Image13" << QRect(0, 144, 40, 80);
    QTest::newRow("slot 21") << "Image23" << QRect(481, 144, 40, 80);
}

void TestMainForm::geometria() {
    QFETCH(QString, control);
    QFETCH(QRect, rect);
    // These are reached through the form's members; the other names in the table are looked up as
    // object names.
    const std::map<QString, QWidget*> porNombre = {{"Panel1", form->Panel1},
                                                   {"PanelSelCartas", form->PanelSelCartas},
                                                   {"PanelTirada", form->PanelTirada},
                                                   {"Panel2", form->Panel2},
                                                   {"StaticText1", form->StaticText1}};
    QWidget* w =
        porNombre.count(control) ? porNombre.at(control) : form->findChild<QWidget*>(control);
    // A name that matches no control stops the row here, before the pointer is used.
    QVERIFY(w);
    QCOMPARE(w->geometry(), rect);
}

void TestMainForm::clicEnRanura_data() {
    QTest::addColumn<QPoint>("punto"); // in window coordinates
    QTest::addColumn<int>("slot");
    // Panel2 lies at 56,16 inside PanelSelCartas, which starts at y 91.
    QTest::newRow("upper left") << QPoint(56 + 20, 91 + 16 + 56 + 40) << 0;
    // One pixel in from the slot's upper left corner; the next row takes the very last pixel of
    // its slot, 39 and 79 from the corner. Together they show that the whole card answers.
    QTest::newRow("lower left") << QPoint(56 + 1, 91 + 16 + 144 + 1) << 11;
    QTest::newRow("lower right") << QPoint(56 + 481 + 39, 91 + 16 + 144 + 79) << 21;
}

void TestMainForm::clicEnRanura() {
    QFETCH(QPoint, punto);
    QFETCH(int, slot);
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, punto);
    QCOMPARE(form->seleccion.numSel, 1);
    QCOMPARE(form->seleccion.baraja.seleccion[0], slot);
    QVERIFY(muestra(form->ranuras[std::size_t(slot)], form->ImagenSel));
    // The gap between two cards is no card.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(56 + 44, 91 + 16 + 60));
    QCOMPARE(form->seleccion.numSel, 1);
}

void TestMainForm::eleccionRepetidaMuestraElMensaje() {
    const QPoint carta5 = centroEnVentana(form->ranuras[5]);
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, carta5);
    QString titulo, texto;
    QStringList botones;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    int cajas = 0;
    // Set after the first click, which must open nothing, and before the second, during which it
    // runs.
    AlAbrirseModal cerrar([&](QWidget* modal) {
        auto* caja = qobject_cast<QMessageBox*>(modal);
        QVERIFY(caja);
        ++cajas;
        titulo = caja->windowTitle();
        texto = caja->text();
        icono = caja->icon();
        for (const QAbstractButton* b : caja->buttons())
            botones << b->text();
        // Closes the box, which lets the second click return.
        caja->accept();
    });
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, carta5);
    QCOMPARE(cajas, 1);
    QCOMPARE(titulo, QStringLiteral("Vironda"));
    QCOMPARE(texto, QStringLiteral("La carta ya se ha seleccionado, por favor elige otra"));
    QCOMPARE(icono, QMessageBox::Information);                 // a rule of the game, not a failure
    QCOMPARE(botones, QStringList{QStringLiteral("Aceptar")}); // Qt's own text, in Spanish
    // The refused card is not counted twice.
    QCOMPARE(form->seleccion.numSel, 1);
}

void TestMainForm::bannerAbreLaWebUnaVez() {
    QList<QUrl> abiertas;
    // Stands in for the browser: the address is only noted, and false reports that it could not be
    // opened.
    form->abrirWeb = [&](const QUrl& url) {
        abiertas << url;
        return false; // a failure shows nothing
    };
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, centroEnVentana(form->ranuras[3]));
    // The middle of the banner. The card clicked before it must open no page, and the banner must
    // pick no card: hence one address and one selection below.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(313, 45));
    QCOMPARE(abiertas.size(), 1);
    QCOMPARE(abiertas[0].path(), QStringLiteral("/programa.asp"));
    QVERIFY(abiertas[0].isValid() && !abiertas[0].host().isEmpty());
    QCOMPARE(form->seleccion.numSel, 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(form->Image1->toolTip(), QStringLiteral("Visita nuestra web"));
    QCOMPARE(form->Image1->cursor().shape(), Qt::PointingHandCursor);
}

void TestMainForm::quintaCartaAbreLaLecturaYReinicia_data() {
    QTest::addColumn<bool>("conBoton");
    QTest::newRow("Otra tirada") << true;
    QTest::newRow("close box") << false;
}

void TestMainForm::quintaCartaAbreLaLecturaYReinicia() {
    QFETCH(bool, conBoton);
    // Five different slots, since a repeated one would bring up the message box instead. They take
    // in both rows and the first and last columns; slot 7 comes last.
    const std::array<int, 5> elegidas = {0, 21, 11, 10, 7};
    bool quintaYaMarcada = false;
    TLecturaForm* lectura = nullptr;
    AlAbrirseModal cerrar([&](QWidget* modal) {
        lectura = qobject_cast<TLecturaForm*>(modal);
        QVERIFY(lectura);
        QCOMPARE(lectura->parentWidget(), form);
        // Looked at while the reading is open: the fifth card must already be turned by then, not
        // after the reading closes.
        quintaYaMarcada = muestra(form->ranuras[7], form->ImagenSel);
        if (conBoton)
            QTest::mouseClick(lectura->BitBtn1, Qt::LeftButton);
        else
            lectura->close();
    });
    for (int s : elegidas)
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                          centroEnVentana(form->ranuras[std::size_t(s)]));
    // Only tested for null: the window it pointed to should be gone by now, as the search for
    // children below confirms.
    QVERIFY(lectura);
    QVERIFY(quintaYaMarcada);
    // Back to the start: every card face down, nothing picked, no window left over.
    QCOMPARE(form->seleccion.numSel, 0);
    for (const TImageBoton* r : form->ranuras)
        QVERIFY(muestra(r, form->ImagenNoSel));
    QVERIFY(form->findChildren<TLecturaForm*>().isEmpty());
    // Slot 0 was among the five, so it can be picked again only if the old selection was really
    // cleared.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, centroEnVentana(form->ranuras[0]));
    QCOMPARE(form->seleccion.numSel, 1);
}

void TestMainForm::teclado() {
    form->activateWindow();
    // Play starts on the first card, with the banner before it.
    QTRY_VERIFY(form->ranuras[0]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(form->Image1->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(form->ranuras[0]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(form->ranuras[1]->hasFocus());
    // Down moves to the same column of the lower row, 11 slots on: from 1 to 12.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QVERIFY(form->ranuras[12]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_COMPARE(form->seleccion.numSel, 1);
    QCOMPARE(form->seleccion.baraja.seleccion[0], 12);
    // Tab goes on to the next card from one already picked, and Return picks as Space does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(form->ranuras[13]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(form->seleccion.numSel, 2);
    QCOMPARE(form->seleccion.baraja.seleccion[1], 13);
}

void TestMainForm::nombresAccesibles() {
    // Names count from 1 while slots count from 0, so slot 21 is card 22.
    QCOMPARE(form->ranuras[0]->accessibleName(), QStringLiteral("Carta 1 de 22, fila superior"));
    QCOMPARE(form->ranuras[21]->accessibleName(), QStringLiteral("Carta 22 de 22, fila inferior"));
    QVERIFY(!form->Image1->accessibleName().isEmpty());
    // Picking a card leaves its name as it was.
    form->ranuras[21]->click();
    QCOMPARE(form->ranuras[21]->accessibleName(), QStringLiteral("Carta 22 de 22, fila inferior"));
}

// At a fractional scale (run at 125 % as tst_fmainform_125) every back is the double-size
// drawing reduced to the screen's pixels, drawn on them as it is: not the normal one stretched,
// nor resampled where a slot's corner falls between two pixels (the eleventh column's did).
void TestMainForm::dorsosNitidos() {
    const qreal escala = form->devicePixelRatioF();
    if (escala == std::floor(escala))
        QSKIP("at a whole scale");
    const QImage pantalla = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Both images are brought to one format, so that == compares their colours alone.
    const QImage dorso = imagen(Imagen::dorso, escala).convertToFormat(QImage::Format_RGB32);
    // At 125 % the 40 x 80 slot takes 50 x 100 screen pixels.
    QCOMPARE(dorso.size(), (QSizeF(40, 80) * escala).toSize());
    for (int s = 0; s < numCartas; ++s) {
        // The corner is scaled first and then rounded to a whole pixel. At 125 % slot 10 starts at
        // x (56 + 481) * 1.25 = 671.25, so its back is expected at 671; the upper row's y, 163 *
        // 1.25 = 203.75, gives 204.
        const QPointF esquina =
            QPointF(form->ranuras[std::size_t(s)]->mapTo(form, QPoint())) * escala;
        const QImage vista = pantalla.copy(QRect(esquina.toPoint(), dorso.size()));
        QVERIFY2(vista == dorso, qPrintable(QStringLiteral("slot %1").arg(s)));
    }
}

VIRONDA_TEST_MAIN(TestMainForm)
#include "tst_fmainform.moc"
