/*
 * Tests the catalogue's wording and the shuffle of vcartas. barajar takes its clock, seeding and
 * random draws as the three callables of an Azar, so a test can fix the second, replay a seed or
 * count the calls. Each test builds its own vcartas and needs no other test run first; the C
 * library's generator is shared by the process, but is seeded again by every shuffle that uses it.
 */
#include "Baraja.h"

#include <QString>
#include <QtTest>

#include <algorithm>
#include <set>

namespace {

// Unicode code points of a UTF-8 string; QString does the decoding.
QList<uint> codigos(const std::string& s) {
    // Lengths counted on the result are in characters, not bytes: an "ó" is two bytes in UTF-8 but
    // one code point here.
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toUcs4();
}

bool enWindows1252(uint c) {
    // The characters Windows-1252 puts in 0x80..0x9F; the rest of it is Latin-1.
    static const std::set<uint> extra = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                         0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                         0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    // Control characters fail, so a line break (0x0A) inside a text is refused. U+2026, the
    // ellipsis, passes through the set, while U+0085, the code point equal to its Windows-1252
    // byte, does not.
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF) || extra.count(c);
}

// A fixed clock and a generator that replays the C library's values for that second.
Azar azarFijo(std::time_t segundo) {
    // The second is captured by value because the callables outlive this call.
    return {[segundo] { return segundo; }, [](unsigned s) { std::srand(s); },
            [] { return std::rand(); }};
}

} // namespace

class TestVcartas : public QObject {
    Q_OBJECT
private slots:
    void nombres_data();
    void nombres();
    void textosDelCatalogo();
    void barajarConGeneradorNulo();
    void barajarMismoSegundoMismoOrden();
    void barajarEmpiezaSiempreDeCero();
};

void TestVcartas::nombres_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("nombre");
    const char* const nombres[] = {"I - El Mago",           "II - La Sacerdotisa",
                                   "III - La Emperatriz",   "IV - El Emperador",
                                   "V - El Sumo Sacerdote", "VI - Los Enamorados",
                                   "VII - El Carro",        "VIII - La Justicia",
                                   "IX - El Hermitaño",     "X - La Rueda de la Fortuna",
                                   "XI - La Fuerza",        "XII - El Colgado",
                                   "XIII - La Muerte",      "XIV - La Templanza",
                                   "XV - El Diablo",        "XVI - La Torre",
                                   "XVII - La Estrella",    "XVIII - La Luna",
                                   "XIX - El Sol",          "XX - El Juicio",
                                   "XXI - El Mundo",        "El Loco"};
    // The array takes its size from its initialisers while the loop runs to numCartas, so a new
    // card needs its name added above or the loop reads past the end.
    for (int c = 0; c < numCartas; ++c)
        QTest::addRow("%d", c) << c << QString::fromUtf8(nombres[c]);
}

void TestVcartas::nombres() {
    QFETCH(int, numero);
    QFETCH(QString, nombre);
    const vcartas baraja;
    QCOMPARE(QString::fromStdString(baraja.cartas[std::size_t(numero)].nombre), nombre);
    // Before any shuffle the order is the identity: position 5 holds card 5.
    QCOMPARE(baraja.orden[std::size_t(numero)], numero);
}

void TestVcartas::textosDelCatalogo() {
    const vcartas baraja;
    QCOMPARE(baraja.cartas[0].sentencia,
             "El resultado a tu pregunta será una sorpresa: espontanea y "
             "sin premeditación. Impredecible.");
    std::set<std::string> vistos;
    for (const carta& c : baraja.cartas) {
        for (const auto& s : {c.nombre, c.favor, c.contra, c.juicio, c.sentencia, c.sintesis}) {
            const QList<uint> cps = codigos(s);
            QVERIFY2(std::all_of(cps.begin(), cps.end(), enWindows1252), s.c_str());
        }
        for (int k = 0; k < numPosiciones; ++k) {
            const std::string& t = textoPara(c, k);
            const auto largo = codigos(t).size();
            QVERIFY2(largo >= 39 && largo <= 217, t.c_str());
            // The set spans the whole catalogue, so a text repeated under another card fails just
            // as one repeated within the same card.
            QVERIFY2(vistos.insert(t).second, t.c_str());
        }
    }
    QCOMPARE(vistos.size(), std::size_t(numCartas * numPosiciones));
}

void TestVcartas::barajarConGeneradorNulo() {
    vcartas baraja;
    std::vector<unsigned> semillas;
    int sacados = 0;
    const Azar cero{[] { return std::time_t(1234); }, [&](unsigned s) { semillas.push_back(s); },
                    [&] { return ++sacados, 0; }};
    baraja.barajar(cero);
    baraja.barajar(cero);
    // What exchanging position 0 with each position in ascending turn leaves: with three cards, 0
    // 1 2 becomes 1 0 2, then 2 0 1. Had the second shuffle gone on from the first one's result,
    // the order would begin 20, 21, 0.
    const std::array<std::int32_t, numCartas> esperado = {
        21, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    QCOMPARE(baraja.orden, esperado);
    QCOMPARE(semillas, (std::vector<unsigned>{1234, 1234})); // seeded at every call
    QCOMPARE(sacados, 2 * numCartas);
}

void TestVcartas::barajarMismoSegundoMismoOrden() {
    vcartas a, b;
    a.barajar(azarFijo(1'700'000'000));
    std::rand(); // whatever happened in between does not matter
    b.barajar(azarFijo(1'700'000'000));
    QCOMPARE(a.orden, b.orden);
    // Sorted, the order must read 0 to 21, which shows that no card was lost or dealt twice.
    auto ordenado = a.orden;
    std::sort(ordenado.begin(), ordenado.end());
    for (int i = 0; i < numCartas; ++i)
        QCOMPARE(ordenado[std::size_t(i)], i);
    b.barajar(azarFijo(1'700'000'001));
    QVERIFY(a.orden != b.orden);
}

void TestVcartas::barajarEmpiezaSiempreDeCero() {
    vcartas a, b;
    // With equal seeds the draws are equal, so only a dependence on the previous order could make
    // the two results differ.
    std::reverse(b.orden.begin(), b.orden.end()); // a leftover order from an earlier reading
    a.barajar(azarFijo(42));
    b.barajar(azarFijo(42));
    QCOMPARE(a.orden, b.orden);
}

// No application object is created: nothing here needs a window or an event loop.
QTEST_APPLESS_MAIN(TestVcartas)
#include "tst_vcartas.moc"
