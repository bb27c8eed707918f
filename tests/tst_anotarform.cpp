#include "AccionesLectura.h"
#include "AnotarForm.h"
#include "AvisoBreve.h"
#include "Ayudas.h"
#include "Copia.h"
#include "FMainForm.h"
#include "TextoDelDiario.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <optional>

namespace {

QString nombreDe(int n) {
    return QString::fromStdString(vcartas().cartas[std::size_t(n)].nombre);
}

constexpr int muerte = 12;

// A key where the keyboard sends it: to the list of suggestions while it is open.
void tecla(QWidget* w, Qt::Key k, const QString& texto = {}) {
    if (QWidget* lista = QApplication::activePopupWidget())
        w = lista;
    QTest::sendKeyEvent(QTest::Click, w, k, texto, {});
}

} // namespace

class TestAnotar : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ventana();
    void seEncuentraAlEscribir_data();
    void seEncuentraAlEscribir();
    void cartaRepetidaRechazada_data();
    void cartaRepetidaRechazada();
    void flechasSaltanLasYaElegidas();
    void verSoloConLasCinco();
    void abreLaLecturaDeEsasCartas();

private:
    std::optional<TAnotarForm> dialogo;
    // Types `texto` into position k's chooser and leaves it as `fin` says.
    void escribir(int k, const QString& texto, const QString& fin = QStringLiteral("tab"));
};

void TestAnotar::init() {
    dialogo.emplace(nullptr);
    dialogo->show();
    QVERIFY(QTest::qWaitForWindowActive(&*dialogo));
}

void TestAnotar::cleanup() {
    dialogo.reset();
}

void TestAnotar::escribir(int k, const QString& texto, const QString& fin) {
    QComboBox* c = dialogo->cartas[std::size_t(k)];
    c->setFocus();
    QTRY_VERIFY(c->hasFocus());
    c->lineEdit()->selectAll();
    if (texto.isEmpty())
        tecla(c, Qt::Key_Delete);
    else
        for (const QChar letra : texto) // one key each, accented letters too
            tecla(c, Qt::Key_unknown, QString(letra));
    if (fin == "sugerencia") {
        // The first suggestion, taken from the list with the keys.
        QTRY_VERIFY(c->completer()->popup()->isVisible());
        tecla(c, Qt::Key_Down);
    }
    tecla(c, fin == "tab" ? Qt::Key_Tab : Qt::Key_Return);
}

// The five positions in order, each chooser named by its own; the date is now's.
void TestAnotar::ventana() {
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("Anotar una tirada"));
    const QStringList posiciones = {"A Favor", "En Contra", "Juicio", "Sentencia", "Síntesis"};
    for (int k = 0; k < numPosiciones; ++k) {
        QComboBox* c = dialogo->cartas[std::size_t(k)];
        QCOMPARE(c->count(), numCartas);
        QCOMPARE(c->currentIndex(), -1);
        QCOMPARE(QAccessible::queryAccessibleInterface(c)->text(QAccessible::Name), posiciones[k]);
        if (k > 0)
            QVERIFY(dialogo->cartas[std::size_t(k - 1)]->y() < c->y());
    }
    QVERIFY(dialogo->cartas[0]->hasFocus());
    QVERIFY(qAbs(dialogo->cuando->dateTime().secsTo(QDateTime::currentDateTime())) < 60);
    QCOMPARE(dialogo->ver->text(), QStringLiteral("&Ver la lectura"));
    QVERIFY(dialogo->ver->isDefault());
    QCOMPARE(dialogo->cancelar->text(), QStringLiteral("Cancelar"));
}

void TestAnotar::seEncuentraAlEscribir_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("fin");
    QTest::addColumn<int>("carta");
    QTest::newRow("numeral") << "xiii"
                             << "tab" << muerte;
    QTest::newRow("numeral, Enter") << "XIII"
                                    << "intro" << muerte;
    QTest::newRow("number") << "13"
                            << "tab" << muerte;
    QTest::newRow("one numeral inside others") << "x"
                                               << "tab" << 9;
    QTest::newRow("word") << "muerte"
                          << "tab" << muerte;
    QTest::newRow("name, Enter") << "la muerte"
                                 << "intro" << muerte;
    QTest::newRow("name begun, as suggested") << "la mue"
                                              << "sugerencia" << muerte;
    QTest::newRow("no accent") << "hermitano"
                               << "tab" << 8;
    QTest::newRow("its accent") << "Hermitaño"
                                << "tab" << 8;
    QTest::newRow("no numeral") << "loco"
                                << "tab" << 21;
    QTest::newRow("nothing") << "Sintesis"
                             << "tab" << -1;
}

// Typed, a card is found by its numeral or its name, accents aside; and shown by its name.
void TestAnotar::seEncuentraAlEscribir() {
    QFETCH(QString, texto);
    QFETCH(QString, fin);
    QFETCH(int, carta);
    escribir(2, texto, fin);
    QComboBox* c = dialogo->cartas[2];
    QTRY_COMPARE(dialogo->elegidas()[2], carta);
    QCOMPARE(c->currentIndex(), carta);
    QTRY_COMPARE(c->currentText(), carta < 0 ? QString() : nombreDe(carta));
    // Heard: the position, then the card; or why nothing was taken.
    QTRY_VERIFY(dialogo->aviso->isVisible());
    QCOMPARE(dialogo->aviso->accessibleName(),
             carta < 0 ? QStringLiteral("Ninguna carta se llama «%1»").arg(texto)
                       : QStringLiteral("Juicio: ") + nombreDe(carta));
}

void TestAnotar::cartaRepetidaRechazada_data() {
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("antes"); // the card A Favor had, or -1
    QTest::newRow("typed") << "tab" << -1;
    QTest::newRow("typed over a card") << "tab" << 0;
    QTest::newRow("suggested") << "sugerencia" << 3;
    QTest::newRow("from the list") << "lista" << 0;
}

// A card that another position has is refused where it is chosen, and said so; the chooser
// keeps what it had.
void TestAnotar::cartaRepetidaRechazada() {
    QFETCH(QString, como);
    QFETCH(int, antes);
    escribir(2, QStringLiteral("xiii"));
    QTRY_COMPARE(dialogo->elegidas()[2], muerte);
    if (antes >= 0) {
        escribir(0, nombreDe(antes));
        QTRY_COMPARE(dialogo->elegidas()[0], antes);
    }
    if (como == "lista")
        dialogo->cartas[0]->setCurrentIndex(muerte); // as a click in its list does
    else
        escribir(0, QStringLiteral("la muerte"), como);
    QTRY_COMPARE(dialogo->aviso->accessibleName(),
                 QStringLiteral("XIII - La Muerte ya está en Juicio, por favor elige otra"));
    QVERIFY(dialogo->aviso->isVisible());
    QCOMPARE(dialogo->elegidas()[0], antes);
    QCOMPARE(dialogo->elegidas()[2], muerte);
    // Once what a suggestion writes in is put back.
    QTRY_COMPARE(dialogo->cartas[0]->currentText(), antes < 0 ? QString() : nombreDe(antes));
    QCOMPARE(dialogo->cartas[0]->currentIndex(), antes);
}

// Up and Down go from card to card over the list, past those other positions have.
void TestAnotar::flechasSaltanLasYaElegidas() {
    escribir(1, QStringLiteral("ii"));
    QTRY_COMPARE(dialogo->elegidas()[1], 1);
    QComboBox* c = dialogo->cartas[0];
    c->setFocus();
    QTRY_VERIFY(c->hasFocus());
    QTest::keyClick(c, Qt::Key_Down);
    QCOMPARE(dialogo->elegidas()[0], 0);
    QTest::keyClick(c, Qt::Key_Down);
    QCOMPARE(dialogo->elegidas()[0], 2);
    QCOMPARE(dialogo->aviso->accessibleName(), QStringLiteral("A Favor: ") + nombreDe(2));
    QTest::keyClick(c, Qt::Key_Up);
    QCOMPARE(dialogo->elegidas()[0], 0);
    QTest::keyClick(c, Qt::Key_Up);
    QCOMPARE(dialogo->elegidas()[0], 0);
}

// "Ver la lectura" only once the five have their cards; emptied again, one has none.
void TestAnotar::verSoloConLasCinco() {
    const QStringList cartas = {"mago", "xxi", "loco", "muerte", "sol"};
    for (int k = 0; k < numPosiciones; ++k) {
        QVERIFY(!dialogo->ver->isEnabled());
        escribir(k, cartas[k]);
    }
    QTRY_VERIFY(dialogo->ver->isEnabled());
    QCOMPARE(dialogo->elegidas(), (std::array<int, numPosiciones>{0, 20, 21, 12, 18}));
    escribir(3, QString());
    QTRY_COMPARE(dialogo->elegidas()[3], -1);
    QVERIFY(!dialogo->ver->isEnabled());
}

// Ctrl+T in the main window; "Ver la lectura" opens the reading of those five cards, as a
// drawn one reads them, with the date given and said to be done with the user's cards. The main
// window's own picks stay as they were.
void TestAnotar::abreLaLecturaDeEsasCartas() {
    dialogo.reset();
    TMainForm principal;
    principal.show();
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    QTest::mouseClick(principal.windowHandle(), Qt::LeftButton, {},
                      centroEnVentana(principal.ranuras[4]));
    QCOMPARE(principal.seleccion.numSel, 1);

    const std::array<int, numPosiciones> elegidas = {12, 0, 21, 7, 16};
    const QDateTime ayer(QDate::currentDate().addDays(-1), QTime(21, 30));
    std::optional<AlAbrirseModal> enLaLectura;
    TLecturaForm* lectura = nullptr;
    QString encabezado, copia;
    std::array<QString, numPosiciones> nombres, textos;
    Lectura leida;
    AlAbrirseModal enElDialogo([&](QWidget* modal) {
        auto* d = qobject_cast<TAnotarForm*>(modal);
        QVERIFY(d);
        for (int k = 0; k < numPosiciones; ++k)
            d->cartas[std::size_t(k)]->setCurrentIndex(elegidas[std::size_t(k)]);
        d->cuando->setDateTime(ayer);
        enLaLectura.emplace([&](QWidget* modal) {
            lectura = qobject_cast<TLecturaForm*>(modal);
            QVERIFY(lectura);
            encabezado = lectura->StaticText16->text();
            for (int k = 0; k < numPosiciones; ++k) {
                nombres[std::size_t(k)] = lectura->filas[std::size_t(k)].nombre->text();
                textos[std::size_t(k)] = lectura->filas[std::size_t(k)].texto->text();
            }
            leida = lectura->acciones->lectura();
            copia = textoPlano(leida);
            QTest::mouseClick(lectura->BitBtn1, Qt::LeftButton);
        });
        QTest::mouseClick(d->ver, Qt::LeftButton);
    });
    QTest::keyClick(&principal, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(lectura);

    const vcartas baraja;
    for (int k = 0; k < numPosiciones; ++k) {
        const carta& c = baraja.cartas[std::size_t(elegidas[std::size_t(k)])];
        QCOMPARE(nombres[std::size_t(k)], QString::fromStdString(c.nombre));
        QCOMPARE(textos[std::size_t(k)], QString::fromStdString(textoPara(c, k)));
        QCOMPARE(leida.posiciones[std::size_t(k)].numero, elegidas[std::size_t(k)]);
    }
    QCOMPARE(encabezado,
             QStringLiteral("Lectura del %1\nHecha con tus cartas").arg(fechaLectura(ayer)));
    QCOMPARE(leida.cuando, ayer);
    QCOMPARE(leida.origen, Origen::tusCartas);
    QCOMPARE(entradaDe(leida).fecha, ayer.toSecsSinceEpoch()); // as Ctrl+D keeps it
    QCOMPARE(entradaDe(leida).origen, Origen::tusCartas);
    QCOMPARE(copia.section(u'\n', 1, 1),
             fechaLecturaSola(ayer) + QStringLiteral(", hecha con tus cartas"));

    QCOMPARE(principal.seleccion.numSel, 1);
    QVERIFY(principal.seleccion.seleccionada[4]);
    QVERIFY(principal.findChildren<TAnotarForm*>().isEmpty());
}

VIRONDA_TEST_MAIN(TestAnotar)
#include "tst_anotarform.moc"
