/*
 * Drives the reading dialog through its real widgets and checks its fixed layout, the card shown
 * in each position, scrolling, closing by key, text fit and placement over the main window. A
 * fresh fixture holding the deck, main window and dialog is built before each test and destroyed
 * after it. Most tests choose five slots through one helper, which writes them into the deck and
 * opens the dialog, and then read the labels back. Data-driven tests take their expected numbers
 * from a companion function whose name ends in _data.
 */
#include "Ayudas.h"
#include "Imagenes.h"
#include "LecturaForm.h"

#include <QScrollBar>
#include <QtTest>

#include <optional>
#include <set>

namespace {

// Picks the expected text independently of textoPara, so the dialog is checked against the card's
// own fields. Any name other than the first four falls through to sintesis, so a misspelt name in
// a data row is compared with that text. The result refers into c, which must outlive it.
const std::string& campo(const carta& c, const QString& nombre) {
    if (nombre == "favor")
        return c.favor;
    if (nombre == "contra")
        return c.contra;
    if (nombre == "juicio")
        return c.juicio;
    if (nombre == "sentencia")
        return c.sentencia;
    return c.sintesis;
}

} // namespace

// Qt Test runs the private slots as tests, except init, cleanup and the _data functions. Init and
// cleanup surround every data row as well as every plain test, so no row inherits a shuffled deck
// or an open dialog from the one before.
class TestLectura : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ventana();
    void filas_data();
    void filas();
    void cincoCartasDistintasEnOrden();
    void cadaPosicionSuCampo_data();
    void cadaPosicionSuCampo();
    void abreArribaYBajaHastaElFinal();
    void tecladoCierra_data();
    void tecladoCierra();
    void todoCabeEnSuCaja();
    void centradaSobreLaPrincipal();

private:
    // Optional so that the fixture can be destroyed and rebuilt between tests. The two pointers
    // below point inside it and are valid only between init and cleanup.
    std::optional<LecturaAbierta<>> abierta;
    QWidget* principal = nullptr;
    TLecturaForm* lectura = nullptr;
    void mostrar(const std::array<std::int32_t, numPosiciones>& elegidas);
};

void TestLectura::init() {
    abierta.emplace();
    principal = &abierta->principal;
    principal->show();
    lectura = &abierta->lectura;
}

void TestLectura::cleanup() {
    abierta.reset();
    principal = nullptr;
    lectura = nullptr;
}

// The values are slots in the deck's order, not card numbers. They must be stored before abrir,
// which opens the dialog on that selection.
void TestLectura::mostrar(const std::array<std::int32_t, numPosiciones>& elegidas) {
    abierta->baraja.seleccion = elegidas;
    QVERIFY(abierta->abrir());
}

void TestLectura::ventana() {
    mostrar({0, 1, 2, 3, 4});
    QCOMPARE(lectura->windowTitle(), QStringLiteral("Interpretación de las cartas"));
    QCOMPARE(lectura->size(), QSize(622, 420));
    // The three bands stack without gaps: 65 + 314 = 379, where the lower panel starts, and 379 +
    // 41 = 420, the window's height.
    QCOMPARE(lectura->Panel1->geometry(), QRect(0, 0, 622, 65));
    QCOMPARE(lectura->StaticText16->geometry(), QRect(56, 4, 513, 53));
    QCOMPARE(
        lectura->StaticText16->text(),
        QStringLiteral("\nBaja con el barra de desplazamiento para ver toda la lectura de cartas"));
    QCOMPARE(lectura->ScrollBox1->geometry(), QRect(0, 65, 622, 314));
    QCOMPARE(lectura->ScrollBox1->widget()->height(), 873);
    QCOMPARE(lectura->Panel2->geometry(), QRect(0, 379, 622, 41));
    QCOMPARE(lectura->BitBtn1->geometry(), QRect(248, 8, 113, 25));
    QCOMPARE(lectura->BitBtn1->text(), QStringLiteral("Otra tirada"));
    QVERIFY(!lectura->BitBtn1->icon().isNull());
}

void TestLectura::filas_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("yImagen");
    QTest::addColumn<int>("yTitulo");
    QTest::addColumn<int>("yTexto");
    QTest::addColumn<QRect>("nombre");
    // The rows are not evenly spaced (images at 15, 191, 369, 535 and 721), so each is listed in
    // full. In every row the name label ends level with the text box: in row 0, 146 + 22 = 47 +
    // 121 = 168. Row 4 ends at 851 + 22 = 873, the height of the scrolled content.
    QTest::newRow("0") << 0 << " A Favor:" << 15 << 15 << 47 << QRect(8, 146, 145, 22);
    QTest::newRow("1") << 1 << " En Contra:" << 191 << 192 << 224 << QRect(8, 325, 145, 20);
    QTest::newRow("2") << 2 << " Juicio:" << 369 << 368 << 400 << QRect(8, 501, 145, 20);
    QTest::newRow("3") << 3 << " Sentencia:" << 535 << 534 << 566 << QRect(8, 665, 145, 22);
    QTest::newRow("4") << 4 << " Síntesis:" << 721 << 720 << 752 << QRect(8, 851, 145, 22);
}

void TestLectura::filas() {
    QFETCH(int, k);
    QFETCH(QString, titulo);
    QFETCH(int, yImagen);
    QFETCH(int, yTitulo);
    QFETCH(int, yTexto);
    QFETCH(QRect, nombre);
    mostrar({9, 1, 2, 3, 4});
    const FilaLectura& fila = lectura->filas[std::size_t(k)];
    QCOMPARE(fila.imagen->geometry(), QRect(40, yImagen, 80, 130));
    QCOMPARE(fila.titulo->geometry(), QRect(152, yTitulo, 425, 33));
    QCOMPARE(fila.titulo->text(), titulo);
    QCOMPARE(fila.texto->geometry(), QRect(152, yTexto, 425, 121));
    QCOMPARE(fila.nombre->geometry(), nombre);
}

void TestLectura::cincoCartasDistintasEnOrden() {
    const vcartas& b = abierta->baraja;
    // After shuffling, slot and card numbers no longer coincide, so a dialog that took the slot
    // for the card would be caught. The reference b sees the new order because it names the same
    // deck.
    abierta->baraja.barajar();
    mostrar({20, 3, 11, 0, 7});
    std::set<QString> nombres;
    for (int k = 0; k < numPosiciones; ++k) {
        const FilaLectura& fila = lectura->filas[std::size_t(k)];
        const int c = b.orden[std::size_t(b.seleccion[std::size_t(k)])];
        QCOMPARE(fila.nombre->text(), QString::fromStdString(b.cartas[std::size_t(c)].nombre));
        // Equal cache keys mean the same shared image, not merely equal pixels, so cara must be
        // asked for the same card at the dialog's own pixel ratio.
        QCOMPARE(fila.imagen->picture().cacheKey(),
                 cara(c, lectura->devicePixelRatioF()).cacheKey());
        nombres.insert(fila.nombre->text());
    }
    QCOMPARE(nombres.size(), std::size_t(5));
}

void TestLectura::cadaPosicionSuCampo_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("campo");
    QTest::newRow("El Mago a favor") << 0 << 0 << "favor";
    QTest::newRow("La Rueda en contra") << 1 << 9 << "contra";
    QTest::newRow("El Juicio en el juicio") << 2 << 19 << "juicio";
    QTest::newRow("El Mago en la sentencia") << 3 << 0 << "sentencia";
    QTest::newRow("El Loco en la sentencia") << 3 << 21 << "sentencia";
    QTest::newRow("El Hermitaño en la síntesis") << 4 << 8 << "sintesis";
}

void TestLectura::cadaPosicionSuCampo() {
    QFETCH(int, k);
    QFETCH(int, numero);
    QFETCH(QString, campo);
    std::array<std::int32_t, numPosiciones> sel = {1, 2, 3, 4, 5};
    // Gives 13 to 17, a range that holds no numero from the data rows, so the five picks stay
    // distinct. For k = 2 and numero = 19 the selection becomes 13, 14, 19, 16, 17.
    for (auto& s : sel)
        s += 12; // keep the other positions away from `numero`
    sel[std::size_t(k)] = numero;
    mostrar(sel);
    // The deck is not shuffled here, and the test counts on slot n then holding card n.
    const carta& c = abierta->baraja.cartas[std::size_t(numero)];
    // The fetched variable campo hides the function of that name, hence the leading colons.
    QCOMPARE(lectura->filas[std::size_t(k)].texto->text(),
             QString::fromStdString(::campo(c, campo)));
    QCOMPARE(lectura->filas[std::size_t(k)].nombre->text(), QString::fromStdString(c.nombre));
}

void TestLectura::abreArribaYBajaHastaElFinal() {
    mostrar({0, 1, 2, 3, 4});
    QScrollBar* barra = lectura->ScrollBox1->verticalScrollBar();
    QCOMPARE(barra->value(), 0);
    QCOMPARE(barra->maximum(), 873 - lectura->ScrollBox1->viewport()->height());
    // The keys scroll it from the button, where the focus starts.
    QVERIFY(lectura->BitBtn1->hasFocus());
    // The order of keys matters: Down is measured from the top, and PageUp can only lower the
    // value once End has moved the bar away from it.
    QTest::keyClick(lectura->BitBtn1, Qt::Key_Down);
    QCOMPARE(barra->value(), barra->singleStep());
    QTest::keyClick(lectura->BitBtn1, Qt::Key_End);
    QCOMPARE(barra->value(), barra->maximum());
    QTest::keyClick(lectura->BitBtn1, Qt::Key_PageUp);
    QVERIFY(barra->value() < barra->maximum());
}

void TestLectura::tecladoCierra_data() {
    QTest::addColumn<int>("tecla");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestLectura::tecladoCierra() {
    QFETCH(int, tecla);
    // Must be set up before exec, which blocks until the dialog closes. The key goes to whichever
    // widget has the focus, as a user's would.
    AlAbrirseModal cerrar([&](QWidget* modal) {
        QCOMPARE(modal, lectura);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
    });
    lectura->exec();
    QVERIFY(!lectura->isVisible());
}

// Every name and text, through the real labels: at their designed sizes in the font the windows
// are laid out in, or in one with its metrics; in any other font smaller where they must be, but
// never cut. ctest runs this once more without Liberation Sans or Arimo.
void TestLectura::todoCabeEnSuCaja() {
    const vcartas b;
    const FilaLectura& fila = lectura->filas[1]; // its name label is the lowest, 20 high
    // QFontInfo reports the font actually found, whereas QFont would only repeat the family asked
    // for. The exact pixel size is required only when that font is one of these two.
    const bool metricasPrevistas =
        QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}.contains(
            QFontInfo(fuente(pixelesTexto)).family());
    const auto revisar = [&](TStaticText* caja, const QString& texto, int pixeles) {
        caja->setText(texto);
        QVERIFY2(seSale(caja).isEmpty(), qPrintable(seSale(caja)));
        // Fitting is not enough, since a shortened text would fit too; the text displayed must
        // equal the whole text given.
        QCOMPARE(caja->textoMostrado(), texto);
        if (metricasPrevistas)
            QCOMPARE(caja->font().pixelSize(), pixeles);
    };
    for (const carta& c : b.cartas) {
        revisar(fila.nombre, QString::fromStdString(c.nombre), pixelesNombre);
        for (int k = 0; k < numPosiciones; ++k)
            revisar(fila.texto, QString::fromStdString(textoPara(c, k)), pixelesTexto);
    }
}

void TestLectura::centradaSobreLaPrincipal() {
    // Moved before opening, so that a dialog placed at a fixed spot or centred on the screen is
    // unlikely to pass.
    principal->move(40, 300);
    mostrar({0, 1, 2, 3, 4});
    const QPoint d = lectura->geometry().center() - principal->geometry().center();
    // The horizontal and vertical offsets are added together, leaving a little room for rounding:
    // (2, -2) passes with 4, (3, 2) fails with 5.
    QVERIFY2(d.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2").arg(d.x()).arg(d.y())));
}

VIRONDA_TEST_MAIN(TestLectura)
#include "tst_lecturaform.moc"
