/*
 * Checks how a journal of readings is tallied over a period, and the binomial test that marks
 * cards drawn more or less often than chance explains. initTestCase fills one temporary SQLite
 * journal, good rows through Diario and bad ones through raw SQL, and the counting tests share it,
 * so their expected figures change if those rows do. One of them compares the tally with fixed
 * tables, the other with a tally rebuilt row by row. The tests of chance use no journal.
 */
#include "Diario.h"
#include "Resumen.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <limits>
#include <memory>

// Lets the type be a column of a Qt Test data table. The macro has to stand outside any namespace,
// hence its place above the anonymous one.
Q_DECLARE_METATYPE(Desvio)

namespace fs = std::filesystem;

using Posiciones = std::array<std::int64_t, 5>;
Q_DECLARE_METATYPE(Posiciones)

namespace {

// The ends of the 64-bit range, so a period from nunca to siempre leaves out no date that a row
// can hold as an integer.
constexpr std::int64_t nunca = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t siempre = std::numeric_limits<std::int64_t>::max();

} // namespace

class TestResumen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recuento_data();
    void recuento();
    void soloLasLegibles();
    void azar_data();
    void azar();

private:
    QTemporaryDir dir;
    // Declared after dir, so it is destroyed first and the journal is let go before its folder is
    // removed.
    std::unique_ptr<Diario> diario;
};

// Five readings, the card XIII - La Muerte (12) in four of them, and rows of the file that make
// no reading among them: a repeated card, a card outside the deck, a date that is not one, a
// date past what can be shown, an origin that is none. One was done with the user's cards.
void TestResumen::initTestCase() {
    QVERIFY(dir.isValid());
    const fs::path ruta = fs::path(dir.path().toStdString()) / "diario.sqlite";
    diario = std::make_unique<Diario>(ruta);
    // The place in each array is the position in the reading. Card 12 stands first, second, third
    // and first again, which gives the {2, 1, 1, 0, 0} expected below; card 20 is in none.
    const std::pair<std::int64_t, std::array<int, 5>> lecturas[] = {
        {1000, {12, 0, 1, 2, 3}},     {2000, {0, 12, 4, 5, 6}},     {3000, {7, 8, 12, 9, 10}},
        {4000, {12, 11, 13, 14, 15}}, {5000, {16, 17, 18, 19, 21}},
    };
    for (const auto& [fecha, cartas] : lecturas) {
        Entrada e;
        e.fecha = fecha;
        e.pregunta = "¿Y ahora?";
        e.cartas = cartas;
        e.origen = fecha == 4000 ? Origen::tusCartas : Origen::aqui;
        QVERIFY(!diario->guardar(e));
    }
    // A second connection to the same file, so that rows can get in without passing through
    // guardar.
    sqlite3* db = nullptr;
    // SQLite takes UTF-8 names on every system; a Windows path is wide.
    const std::u8string nombre = ruta.u8string();
    QCOMPARE(sqlite3_open(reinterpret_cast<const char*>(nombre.c_str()), &db), SQLITE_OK);
    const char* malas =
        "PRAGMA ignore_check_constraints = 1;"
        "INSERT INTO lecturas (fecha, pregunta, notas, a_favor, en_contra, juicio, sentencia,"
        " sintesis) VALUES (2500, '', '', 12, 12, 12, 12, 12), (3500, '', '', 12, 22, 1, 2, 3),"
        " ('ayer', '', '', 12, 1, 2, 3, 4), (253402300800, '', '', 12, 1, 2, 3, 4),"
        " (3600, '', '', 12, -1, 2, 3, 4);"
        "INSERT INTO lecturas (fecha, pregunta, notas, a_favor, en_contra, juicio, sentencia,"
        " sintesis, origen) VALUES (3700, '', '', 12, 1, 2, 3, 4, 2);";
    QCOMPARE(sqlite3_exec(db, malas, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

void TestResumen::recuento_data() {
    QTest::addColumn<std::int64_t>("desde");
    QTest::addColumn<std::int64_t>("hasta");
    QTest::addColumn<std::int64_t>("lecturas");
    QTest::addColumn<int>("carta");
    QTest::addColumn<Posiciones>("veces");
    QTest::newRow("todo") << nunca << siempre << std::int64_t(5) << 12 << Posiciones{2, 1, 1, 0, 0};
    QTest::newRow("todo, otra carta")
        << nunca << siempre << std::int64_t(5) << 0 << Posiciones{1, 1, 0, 0, 0};
    QTest::newRow("la que nunca salió")
        << nunca << siempre << std::int64_t(5) << 20 << Posiciones{0, 0, 0, 0, 0};
    // Both ends belong to the period: the readings of 2000 and 3000 count, with card 12 second in
    // one and third in the other. The bad row dated 2500 lies between them and must not make it
    // three.
    QTest::newRow("los bordes cuentan") << std::int64_t(2000) << std::int64_t(3000)
                                        << std::int64_t(2) << 12 << Posiciones{0, 1, 1, 0, 0};
    // Start and end may be the same second; the reading of 1000 has card 3 in its last position.
    QTest::newRow("un segundo") << std::int64_t(1000) << std::int64_t(1000) << std::int64_t(1) << 3
                                << Posiciones{0, 0, 0, 0, 1};
    QTest::newRow("un segundo después")
        << std::int64_t(1001) << std::int64_t(1999) << std::int64_t(0) << 12 << Posiciones{};
    // A period that ends before it starts is no error: it succeeds and holds nothing.
    QTest::newRow("al revés") << std::int64_t(5000) << std::int64_t(1000) << std::int64_t(0) << 12
                              << Posiciones{};
    // Takes the readings of 4000 and 5000, the second with card 21 last. The row with the date too
    // far ahead also falls in this open period and stays out.
    QTest::newRow("hasta el final")
        << std::int64_t(4000) << siempre << std::int64_t(2) << 21 << Posiciones{0, 0, 0, 0, 1};
}

void TestResumen::recuento() {
    QFETCH(std::int64_t, desde);
    QFETCH(std::int64_t, hasta);
    QFETCH(std::int64_t, lecturas);
    QFETCH(int, carta);
    QFETCH(Posiciones, veces);
    Resumen r;
    // The result is false when the count succeeds, as with guardar, listar and leer; the figures
    // come back through r.
    QVERIFY(!resumir(*diario, Periodo{desde, hasta}, r));
    QCOMPARE(r.lecturas, lecturas);
    QCOMPARE(r.veces[std::size_t(carta)], veces);
    std::int64_t total = 0;
    for (std::int64_t v : veces)
        total += v;
    QCOMPARE(r.total(carta), total);
    // Five cards a reading, one in each position.
    std::int64_t todas = 0;
    for (int c = 0; c < 22; ++c) {
        todas += r.total(c);
        // A card comes at most once in a reading, so its total can't pass the number of readings.
        QVERIFY(r.total(c) <= r.lecturas);
    }
    // For the whole journal this is 5 * 5 = 25.
    QCOMPARE(todas, 5 * r.lecturas);
}

// What counts is what the store itself reads as a reading, row for row.
void TestResumen::soloLasLegibles() {
    std::vector<Entrada> todas;
    QVERIFY(!diario->listar(todas));
    // Five good rows and six bad ones: listar returns the unreadable rows too, so legible has to
    // be asked of each.
    QCOMPARE(todas.size(), std::size_t(11));
    Resumen esperado;
    for (const Entrada& fila : todas) {
        Entrada e;
        QVERIFY(!diario->leer(fila.id, e));
        if (e.legible) {
            ++esperado.lecturas;
            for (int k = 0; k < 5; ++k)
                ++esperado.veces[std::size_t(e.cartas[std::size_t(k)])][std::size_t(k)];
        }
    }
    Resumen r;
    // A default Periodo has to take in every date, as the tally it is compared with leaves none
    // out.
    QVERIFY(!resumir(*diario, Periodo{}, r));
    QCOMPARE(r.lecturas, esperado.lecturas);
    QVERIFY(r.veces == esperado.veces);
}

// The exact two-sided test, its figures from exact fractions (all the outcomes no likelier
// than the one seen), and the marks with Bonferroni's 0.05 / 22.
void TestResumen::azar_data() {
    QTest::addColumn<std::int64_t>("k");
    QTest::addColumn<std::int64_t>("n");
    QTest::addColumn<double>("p");
    QTest::addColumn<Desvio>("marca");
    const auto fila = [](const char* nombre, std::int64_t k, std::int64_t n, double p, Desvio d) {
        QTest::newRow(nombre) << k << n << p << d;
    };
    fila("la esperada", 2, 10, 1.0, Desvio::ninguno);
    // A card has 5 chances in 22 of being in a reading. Coming once in one is the less likely
    // outcome and stands alone, 5/22 = 0.227; not coming has 17/22, so both outcomes are added and
    // the next row gives 1.
    fila("una de una", 1, 1, 0.22727272727272727, Desvio::ninguno);
    fila("ninguna de una", 0, 1, 1.0, Desvio::ninguno);
    fila("pocas: nada se marca", 5, 10, 0.05435527543085143, Desvio::ninguno);
    fila("ninguna de diez", 0, 10, 0.13025888088485332, Desvio::ninguno);
    // 0.00293 is still above 0.05 / 22 = 0.00227, so there is no mark; with 30 readings 0.0007
    // falls below it.
    fila("ninguna de 25: aún poco", 0, 25, 0.0029283788339075382, Desvio::ninguno);
    fila("ninguna de 30", 0, 30, 0.0006975465324492886, Desvio::menos);
    // 0.0299 would pass a plain 0.05 but not the corrected limit.
    fila("12 de 30: sin corregir sí, corregido no", 12, 30, 0.02988897930478862, Desvio::ninguno);
    fila("18 de 30", 18, 30, 1.252318421752587e-05, Desvio::mas);
    // Chance gives 60 * 5 / 22 = 13.6, so 3 is marked as too few and 30, below, as too many.
    fila("3 de 60", 3, 60, 0.00031261932750192194, Desvio::menos);
    fila("14 de 60", 14, 60, 0.878220133372163, Desvio::ninguno);
    fila("30 de 60", 30, 60, 3.7518967152044188e-06, Desvio::mas);
}

void TestResumen::azar() {
    QFETCH(std::int64_t, k);
    QFETCH(std::int64_t, n);
    QFETCH(double, p);
    QFETCH(Desvio, marca);
    const double calculada = pBinomial(k, n, azarEnLectura);
    // The tolerance is relative to p, so figures near 0.00001 are held to as many digits as those
    // near 1.
    QVERIFY2(std::abs(calculada - p) <= 1e-9 * p,
             qPrintable(QStringLiteral("%1 en lugar de %2").arg(calculada, 0, 'g', 17).arg(p)));
    QCOMPARE(desvio(k, n), marca);
    // The fewest readings with which a card that never came is marked.
    QCOMPARE(lecturasSuficientes(), std::int64_t(26));
}

QTEST_GUILESS_MAIN(TestResumen)
#include "tst_resumen.moc"
