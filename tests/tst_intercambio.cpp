/*
 * Checks that a journal written out with exportar comes back whole through importar, and that
 * whatever cannot be read leaves the journal untouched. Most tests start from the same eight
 * readings of dificiles and find them by position, so their order is part of the fixture. Bytes go
 * first through importar, which only parses and judges them, and then through the journal's own
 * importar, which stores the entries and counts the new ones and those it held. Journal gives a
 * test its own database in a temporary folder, and a journal call that yields true has failed. The
 * last test takes the same road through the window's functions, with the save dialog replaced and
 * the message boxes closed by a timer.
 */
#include "Ayudas.h"
#include "CajaDeMensaje.h"
#include "Diario.h"
#include "ExportarDiario.h"
#include "Intercambio.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The strings come by value and are moved in, so the megabyte of notes is copied once at most on
// its way here. The fields not named here, such as the id, keep their defaults.
Entrada entrada(std::int64_t fecha, std::string pregunta, std::string notas,
                std::array<int, 5> cartas, Origen origen = Origen::aqui) {
    Entrada e;
    e.origen = origen;
    e.fecha = fecha;
    e.pregunta = std::move(pregunta);
    e.notas = std::move(notas);
    e.cartas = cartas;
    return e;
}

// Every text a user may write, and the ends of the dates a journal keeps.
std::vector<Entrada> dificiles() {
    // The size is looked at before each line is added, so the text ends on a whole line, a little
    // over 1 MiB. Every line has quotes, a comma, a line break and characters of two and four
    // bytes in UTF-8.
    std::string mega;
    for (int i = 0; mega.size() < 1024 * 1024; ++i)
        mega += "Línea " + std::to_string(i) + ": «ñandú», \"comillas\", coma, y 🌙.\n";
    // Tests pick these by index, so a new one belongs at the end, and the counts of 8 and 7
    // elsewhere change with it. The first two share their date and differ in cards, which shows
    // that the date alone does not make a reading the same. The dates -62135596800 and
    // 253402300799 are 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z. The length 8 in the last one
    // keeps the text after its null character, where a plain literal would stop at «con».
    return {
        entrada(1765791660, "¿Cambiaré de trabajo pronto?", "Mañana lo sabré.\nO no.",
                {0, 1, 2, 3, 4}),
        entrada(1765791660, "Misma hora, otras cartas", "", {21, 20, 19, 18, 17},
                Origen::tusCartas),
        entrada(0, "", "", {5, 6, 7, 8, 9}),
        entrada(-62135596800, "El primer segundo del año 1", "", {10, 11, 12, 13, 14}),
        entrada(253402300799, "El último del año 9999", "", {15, 16, 0, 1, 2}),
        entrada(1700000000, "Ñ, ü, ÉXITO, emoji 🃏🔮, עברית ومرحبا", "\"a\",\"b\"\r\n,;\t\\",
                {3, 7, 11, 15, 19}),
        entrada(1700003600, "Notas de un megabyte", mega, {2, 4, 6, 8, 10}),
        entrada(1700007200, std::string("con\0nulo", 8), "\u2028\u2029\ufeff", {1, 3, 5, 7, 9}),
    };
}

// The folder is declared before the journal, so it exists when the database is opened and is
// removed only after the journal has been destroyed.
struct Journal {
    QTemporaryDir dir;
    Diario diario{fs::path(dir.path().toStdString()) / "diario.sqlite"};
    // The list may bring an entry with its texts cut short, marked recortada; such an entry is
    // read again by its id, or the megabyte of notes would not compare equal. A failure ends the
    // whole run, since no check after it would mean anything.
    std::vector<Entrada> todas() {
        std::vector<Entrada> r;
        if (diario.listar(r))
            qFatal("no se lista el diario");
        for (Entrada& e : r)
            if (e.recortada && diario.leer(e.id, e))
                qFatal("no se lee una lectura");
        return r;
    }
    // Read straight from the file and not through the journal, so that even a write that leaves
    // the readings the same would show.
    std::string bytes() {
        std::ifstream f(diario.archivo(), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
};

// The same readings, whatever their ids, in any order.
bool mismas(std::vector<Entrada> a, std::vector<Entrada> b) {
    // The tuple holds references into the entry, so nothing is copied for a comparison, but it
    // must not outlive the entry. The id is left out because each journal gives its own.
    const auto clave = [](const Entrada& e) {
        return std::tie(e.fecha, e.cartas, e.pregunta, e.notas, e.origen);
    };
    // Sorting by all the fields that are compared puts equal readings side by side whatever order
    // each list came in. A reading held twice in one list and once in the other still makes them
    // differ, as the lengths are compared too.
    const auto orden = [&](const Entrada& x, const Entrada& y) { return clave(x) < clave(y); };
    std::sort(a.begin(), a.end(), orden);
    std::sort(b.begin(), b.end(), orden);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const Entrada& x, const Entrada& y) { return clave(x) == clave(y); });
}

// A good export with one change made to its object.
QByteArray cambiado(const std::function<void(QJsonObject&)>& cambio) {
    // Parsed and written again by Qt, so the result is sound JSON and the importer has only the
    // change to object to.
    QJsonObject raiz = QJsonDocument::fromJson(exportar(dificiles(), Formato::json)).object();
    cambio(raiz);
    return QJsonDocument(raiz).toJson();
}

// The second reading of a good export, changed.
QByteArray segundaCambiada(const std::function<void(QJsonObject&)>& cambio) {
    return cambiado([&](QJsonObject& raiz) {
        // Qt's JSON values are copies, not views into the parent: the changed reading has to be
        // put back in the array, and the array in the root, or the change would be lost. Index 1
        // is the reading that messages call number 2.
        QJsonArray lecturas = raiz[QStringLiteral("lecturas")].toArray();
        QJsonObject l = lecturas[1].toObject();
        cambio(l);
        lecturas[1] = l;
        raiz[QStringLiteral("lecturas")] = lecturas;
    });
}

// Sets one field of the second reading's card at position k.
std::function<void(QJsonObject&)> cartaN(int k, const char* clave, const QJsonValue& valor) {
    // Captures by value, since the function runs after cartaN has returned. Of clave only the
    // pointer is kept, so it must be a string literal or something that lives as long.
    return [=](QJsonObject& l) {
        QJsonArray cartas = l[QStringLiteral("cartas")].toArray();
        QJsonObject c = cartas[k].toObject();
        if (valor.isUndefined())
            c.remove(QLatin1String(clave));
        else
            c[QLatin1String(clave)] = valor;
        cartas[k] = c;
        l[QStringLiteral("cartas")] = cartas;
    };
}

// RFC 4180, as a spreadsheet reads it: fields, quotes doubled inside quotes, CRLF rows.
QList<QStringList> leerCsv(const QString& t) {
    // Starts with one empty row, so that filas.back() is valid from the first character on.
    QList<QStringList> filas{{}};
    QString campo;
    bool comillas = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (comillas) {
            // Two quotes inside a quoted field stand for one, and the second is skipped. Thus
            // """a"",b" gives the single field "a",b with its quotes round the a: the first quote
            // opens, each pair adds one, the comma is plain text and the last quote closes.
            if (c == u'"' && i + 1 < t.size() && t[i + 1] == u'"')
                campo += c, ++i;
            else if (c == u'"')
                comillas = false;
            else
                campo += c;
        } else if (c == u'"') {
            comillas = true;
        } else if (c == u',') {
            // Added even when empty, so a reading without notes still has its eighth column.
            filas.back() << campo;
            campo.clear();
        } else if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') {
            // Only CR and LF together, outside quotes, end a row. A lone one is kept as text by
            // the last branch, so a file with bare LF rows would come out with too few rows and
            // fail the count.
            filas.back() << campo;
            campo.clear();
            filas.append(QStringList());
            ++i;
        } else {
            campo += c;
        }
    }
    // The CRLF that ends the last row has already opened another; it is dropped, so a heading and
    // two readings make 3 rows.
    if (filas.back().isEmpty() && campo.isEmpty())
        filas.removeLast();
    return filas;
}

// What the first message box to open says; it is closed. A progress dialog that shows
// meanwhile is no message box: it is left to go.
class AlAbrirseCaja {
public:
    // A message box blocks its caller in an event loop of its own, so this must exist before the
    // call that opens it; the timer then fires inside that loop. The string is held by reference
    // and must outlive this object. Each use has its own block, which ends the timer before the
    // next one starts.
    explicit AlAbrirseCaja(QString& dijo) {
        temporizador.setInterval(10);
        QObject::connect(&temporizador, &QTimer::timeout, &temporizador, [this, &dijo] {
            if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Stopped first, so that a second box is not taken for the first. The text is read
                // before accept, which lets the blocked caller go on.
                temporizador.stop();
                dijo = textoDeCaja(caja);
                caja->accept();
            }
        });
        temporizador.start();
    }

private:
    QTimer temporizador;
};

// Sets the zone of the whole process; null removes the variable, and the system's own zone applies
// again. The C library must be told with tzset to read the variable anew. On Windows it does
// nothing, so what is expected there cannot depend on a chosen zone.
void zona(const char* tz) {
#ifndef _WIN32
    if (tz)
        qputenv("TZ", tz);
    else
        qunsetenv("TZ");
    tzset();
#else
    Q_UNUSED(tz);
#endif
}

} // namespace

// Qt Test runs the private slots in the order they are declared, takes the rows of a test from the
// slot with the same name and _data, and calls cleanup after each row.
class TestIntercambio : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void idaYVuelta_data();
    void idaYVuelta();
    void dosVecesComoUna();
    void resumen_data();
    void resumen();
    void lecturaMalaNoCambiaNada_data();
    void lecturaMalaNoCambiaNada();
    void noEsUnaExportacion_data();
    void noEsUnaExportacion();
    void cancelarNoCambiaNada();
    void csvYMarkdown();
    void exportadoEnLinux();
    void desdeLaVentana();
};

// Runs after failed checks too, so a zone set by one test cannot reach the next.
void TestIntercambio::cleanup() {
    zona(nullptr);
}

void TestIntercambio::idaYVuelta_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QString>("fecha"); // the first reading's, as the file has it
    // All the rows are one moment, 1765791660, which is 09:41 UTC. Madrid adds one hour in
    // December, Caracas takes four away, and Calcutta's five and a half hours check that the
    // minutes of the offset are written: 09:41 + 05:30 = 15:11. UTC itself is written as Z.
    QTest::newRow("Madrid") << QByteArray("Europe/Madrid") << "2025-12-15T10:41:00+01:00";
#ifndef _WIN32
    QTest::newRow("UTC") << QByteArray("UTC") << "2025-12-15T09:41:00Z";
    QTest::newRow("Caracas") << QByteArray("America/Caracas") << "2025-12-15T05:41:00-04:00";
    QTest::newRow("Calcuta") << QByteArray("Asia/Kolkata") << "2025-12-15T15:11:00+05:30";
#endif
}

// Exported, then imported into an empty journal: every reading, every field, the same.
void TestIntercambio::idaYVuelta() {
    QFETCH(QByteArray, tz);
    QFETCH(QString, fecha);
#ifdef _WIN32
    Q_UNUSED(tz);
#else
    // Before the export, because the offset in the file's dates is that of the process's zone at
    // that moment.
    zona(tz.constData());
#endif
    const std::vector<Entrada> antes = dificiles();
    const QByteArray archivo = exportar(antes, Formato::json);
    const QJsonObject raiz = QJsonDocument::fromJson(archivo).object();
    QCOMPARE(raiz[QStringLiteral("formato")].toString(), QStringLiteral("diario-de-vironda"));
    QCOMPARE(raiz[QStringLiteral("version")].toInt(), 1);
    const QJsonObject primera = raiz[QStringLiteral("lecturas")].toArray()[0].toObject();
#ifndef _WIN32
    QCOMPARE(primera[QStringLiteral("fecha")].toString(), fecha);
#endif
    // The fifth card of the first reading is number 4. Numbers count from 0 and the numerals in
    // the names from I, hence the V. The whole object is compared, so an extra or missing key
    // fails as well.
    QCOMPARE(primera[QStringLiteral("cartas")].toArray()[4].toObject(),
             (QJsonObject{
                 {"posicion", "Síntesis"}, {"numero", 4}, {"nombre", "V - El Sumo Sacerdote"}}));

    // No journal is involved yet: the file is judged whole first, and only its entries are handed
    // to the store.
    const Importacion leida = importar(archivo);
    QCOMPARE(leida.resultado, Importacion::Resultado::bien);
    Journal j;
    std::size_t anadidas = 0, yaEstaban = 0;
    QVERIFY(!j.diario.importar(leida.entradas, anadidas, yaEstaban));
    QCOMPARE(anadidas, antes.size());
    QCOMPARE(yaEstaban, std::size_t(0));
    QVERIFY(mismas(j.todas(), antes));
}

// A reading the journal holds (the same date and cards) is not added again, even with other
// notes; imported twice, the journal is as after once.
void TestIntercambio::dosVecesComoUna() {
    Journal j;
    // The first of the eight with notes of its own: the same date and cards as in the file,
    // another text.
    Entrada ya = dificiles()[0];
    ya.notas = "Mis notas de aquí";
    QVERIFY(!j.diario.guardar(ya));
    const Importacion leida = importar(exportar(dificiles(), Formato::json));
    std::size_t anadidas = 0, yaEstaban = 0;
    QVERIFY(!j.diario.importar(leida.entradas, anadidas, yaEstaban));
    QCOMPARE(anadidas, dificiles().size() - 1);
    QCOMPARE(yaEstaban, std::size_t(1));
    // Kept after the first import, to compare with the state after the second.
    const std::vector<Entrada> unaVez = j.todas();
    QVERIFY(!j.diario.importar(leida.entradas, anadidas, yaEstaban));
    // The counts are those of this call alone: the 7 of the first import are replaced, not added
    // to.
    QCOMPARE(anadidas, std::size_t(0));
    QCOMPARE(yaEstaban, dificiles().size());
    QVERIFY(mismas(j.todas(), unaVez));
    // The reading already there wins: its notes are not overwritten by those of the file, and it
    // is there once.
    QCOMPARE(std::count_if(unaVez.begin(), unaVez.end(),
                           [](const Entrada& e) { return e.notas == "Mis notas de aquí"; }),
             1);
}

// Each half of the sentence has its own singular and plural, so 1 and 1 are tried apart from 12
// and 3. With nothing new and nothing held, the file itself is said to be empty.
void TestIntercambio::resumen_data() {
    QTest::addColumn<int>("anadidas");
    QTest::addColumn<int>("yaEstaban");
    QTest::addColumn<QString>("dice");
    QTest::newRow("12 y 3") << 12 << 3 << "Se han añadido 12 lecturas; 3 ya estaban en el diario.";
    QTest::newRow("1 y 1") << 1 << 1 << "Se ha añadido 1 lectura; 1 ya estaba en el diario.";
    QTest::newRow("todas nuevas") << 2 << 0 << "Se han añadido 2 lecturas.";
    QTest::newRow("ninguna nueva") << 0 << 3
                                   << "No se ha añadido ninguna lectura; 3 ya estaban "
                                      "en el diario.";
    QTest::newRow("vacio") << 0 << 0 << "El archivo no tiene ninguna lectura.";
    // Spanish groups digits only from five on: 10.000 has its point, 1000 has none.
    QTest::newRow("miles") << 10000 << 1000
                           << "Se han añadido 10.000 lecturas; 1000 ya estaban "
                              "en el diario.";
}

void TestIntercambio::resumen() {
    QFETCH(int, anadidas);
    QFETCH(int, yaEstaban);
    QFETCH(QString, dice);
    // The columns are int because QFETCH needs the very type of the column; they are converted
    // only here.
    QCOMPARE(resumenDeImportacion(std::size_t(anadidas), std::size_t(yaEstaban)), dice);
}

void TestIntercambio::lecturaMalaNoCambiaNada_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QString>("porque");
    // Each row breaks one thing in the second reading, whose cards are 21, 20, 19, 18 and 17 in
    // the order A Favor, En Contra, Juicio, Sentencia, Síntesis. The text expected is only the
    // reason; the test puts the rest of the message round it.
    const auto fila = [](const char* nombre, const std::function<void(QJsonObject&)>& cambio,
                         const char* porque) {
        QTest::newRow(nombre) << segundaCambiada(cambio) << QString::fromUtf8(porque);
    };
    fila("carta 22", cartaN(2, "numero", 22),
         "su carta de «Juicio» no tiene un número de carta del 0 al 21");
    fila("carta -1", cartaN(0, "numero", -1),
         "su carta de «A Favor» no tiene un número de carta del 0 al 21");
    // A fraction must be refused, not cut down to card 2; in the next row, a number written as
    // text must not be converted.
    fila("carta 2.5", cartaN(0, "numero", 2.5),
         "su carta de «A Favor» no tiene un número de carta del 0 al 21");
    fila("carta en texto", cartaN(0, "numero", "3"),
         "su carta de «A Favor» no tiene un número de carta del 0 al 21");
    fila(
        "repetida",
        [](QJsonObject& l) {
            const QJsonObject primera = l[QStringLiteral("cartas")].toArray()[0].toObject();
            // Number and name are copied together, so the second card is a true 21 under its right
            // name and the repetition is the only fault. With the number alone, the name would no
            // longer match it.
            cartaN(1, "numero", primera[QStringLiteral("numero")])(l);
            cartaN(1, "nombre", primera[QStringLiteral("nombre")])(l);
        },
        "tiene una carta repetida");
    // Position 3 holds number 18, whose name is XIX - El Sol. The message gives the name the
    // number has and the one the file claims.
    fila("otro nombre", cartaN(3, "nombre", "I - El Mago"),
         "su carta de «Sentencia» tiene el número 18, que es «XIX - El Sol», no «I - El Mago»");
    fila("otra posicion", cartaN(4, "posicion", "Juicio"),
         "su carta número 5 de las cinco debería estar en «Síntesis», no en «Juicio»");
    fila(
        "cuatro cartas",
        [](QJsonObject& l) {
            QJsonArray c = l[QStringLiteral("cartas")].toArray();
            c.removeLast();
            l[QStringLiteral("cartas")] = c;
        },
        "no tiene cinco cartas");
    fila(
        "sin zona",
        [](QJsonObject& l) { l[QStringLiteral("fecha")] = QStringLiteral("2025-12-15T09:41:00"); },
        "su fecha, «2025-12-15T09:41:00», no es una fecha y hora ISO 8601 con su zona horaria");
    // The text still says 9999, but an offset of -01:00 puts the moment at 00:59:59 UTC on the
    // first day of the year 10000. The limit holds for the moment, not for the digits written.
    fila(
        "año 10000",
        [](QJsonObject& l) {
            l[QStringLiteral("fecha")] = QStringLiteral("9999-12-31T23:59:59-01:00");
        },
        "su fecha, «9999-12-31T23:59:59-01:00», no está entre los años 1 y 9999");
    fila(
        "sin fecha", [](QJsonObject& l) { l.remove(QStringLiteral("fecha")); },
        "le falta la fecha");
    fila(
        "notas en número", [](QJsonObject& l) { l[QStringLiteral("notas")] = 3; },
        "las notas no es un texto");
    fila(
        "sin pregunta", [](QJsonObject& l) { l.remove(QStringLiteral("pregunta")); },
        "le falta la pregunta");
    // Made with cambiado, since segundaCambiada can only put an object back in the list.
    QTest::newRow("no es un objeto") << cambiado([](QJsonObject& raiz) {
        QJsonArray lecturas = raiz[QStringLiteral("lecturas")].toArray();
        lecturas[1] = QStringLiteral("una lectura");
        raiz[QStringLiteral("lecturas")] = lecturas;
    }) << "no tiene la forma de una lectura";
}

// One bad reading: the journal is left byte for byte as it was, and the message names the
// reading and says why.
void TestIntercambio::lecturaMalaNoCambiaNada() {
    QFETCH(QByteArray, archivo);
    QFETCH(QString, porque);
    Journal j;
    Entrada e = dificiles()[5];
    // One reading goes in first, so the comparison is made on a journal with something to lose.
    QVERIFY(!j.diario.guardar(e));
    const std::string antes = j.bytes();
    const Importacion leida = importar(archivo);
    QCOMPARE(leida.resultado, Importacion::Resultado::lecturaMala);
    // Counted from 1, as the message says it. The list must be empty although the first reading of
    // the file was good: a file is taken whole or not at all.
    QCOMPARE(leida.lectura, std::size_t(2));
    QVERIFY(leida.entradas.empty());
    // The message quotes the question to help find the reading. In these two rows there is none to
    // quote: one has lost the field, the other is not an object.
    const QString pregunta =
        QString::fromUtf8(QTest::currentDataTag()) == QLatin1String("sin pregunta") ||
                QString::fromUtf8(QTest::currentDataTag()) == QLatin1String("no es un objeto")
            ? QString()
            : QStringLiteral(" («Misma hora, otras cartas»)");
    QCOMPARE(leida.mensaje(), QStringLiteral("La lectura 2 del archivo%1 no es válida: %2. No se "
                                             "ha añadido ninguna lectura.")
                                  .arg(pregunta, porque));
    // The store refuses a bad entry on its own too, before it writes anything.
    std::vector<Entrada> malas = dificiles();
    // The fault is in the second entry, so a store that checked each one just before writing it
    // would already have written the first.
    malas[1].cartas[2] = 22;
    // Started at 9 so that the zeros below can only come from the call, which must reset both
    // counts even when it refuses.
    std::size_t anadidas = 9, yaEstaban = 9;
    QVERIFY(j.diario.importar(malas, anadidas, yaEstaban));
    QCOMPARE(anadidas + yaEstaban, std::size_t(0));
    QCOMPARE(j.bytes(), antes);
}

void TestIntercambio::noEsUnaExportacion_data() {
    QTest::addColumn<QByteArray>("archivo");
    QTest::addColumn<QString>("dice");
    const QString noEs = QStringLiteral("El archivo no es un diario exportado de Vironda. No se "
                                        "ha añadido ninguna lectura.");
    // A higher version number gets a message of its own, with advice to use a newer program. A
    // version that is text or 0 is no version at all, and the file is treated as foreign.
    QTest::newRow("versión 2")
        << cambiado([](QJsonObject& r) { r[QStringLiteral("version")] = 2; })
        << "El archivo es de una versión más nueva del formato del diario (la 2), y esta versión "
           "de Vironda lee hasta la 1. No se ha añadido ninguna lectura; impórtalo con una "
           "versión más nueva de Vironda.";
    QTest::newRow("versión en texto")
        << cambiado([](QJsonObject& r) { r[QStringLiteral("version")] = QStringLiteral("1"); })
        << noEs;
    QTest::newRow("versión 0") << cambiado([](QJsonObject& r) { r[QStringLiteral("version")] = 0; })
                               << noEs;
    QTest::newRow("otro formato") << cambiado([](QJsonObject& r) {
        r[QStringLiteral("formato")] = QStringLiteral("otro");
    }) << noEs;
    QTest::newRow("sin lecturas") << cambiado([](QJsonObject& r) {
        r.remove(QStringLiteral("lecturas"));
    }) << noEs;
    // The export is over a megabyte long, so 5000 bytes end in the middle of it and the JSON is
    // never closed.
    QTest::newRow("cortado") << exportar(dificiles(), Formato::json).left(5000) << noEs;
    QTest::newRow("vacío") << QByteArray() << noEs;
    QTest::newRow("una lista") << QByteArray("[1, 2]") << noEs;
    QTest::newRow("csv") << exportar(dificiles(), Formato::csv) << noEs;
    // The byte 0xFF cannot occur in UTF-8, so the text is refused instead of being read with a
    // replacement character.
    QTest::newRow("utf-8 roto") << QByteArray("{\"formato\": \"diario-de-vironda\xff\"}") << noEs;
    // A hundred thousand open brackets must end in the ordinary refusal and not use up the stack.
    QTest::newRow("anidado") << QByteArray(100000, '[') << noEs;
}

void TestIntercambio::noEsUnaExportacion() {
    QFETCH(QByteArray, archivo);
    QFETCH(QString, dice);
    const Importacion leida = importar(archivo);
    // Two outcomes are possible here, a newer version or a foreign file; the message tells which.
    QVERIFY(leida.resultado != Importacion::Resultado::bien);
    QVERIFY(leida.entradas.empty());
    QCOMPARE(leida.mensaje(), dice);
}

// Cancelled half way through, the journal is as it was.
void TestIntercambio::cancelarNoCambiaNada() {
    Journal j;
    // One second apart, so no two are the same reading. Five consecutive numbers modulo 22 never
    // repeat, so each reading is valid: i = 20 gives 20, 21, 0, 1, 2.
    std::vector<Entrada> muchas;
    for (int i = 0; i < 2000; ++i)
        muchas.push_back(entrada(1600000000 + i, "p" + std::to_string(i), "",
                                 {i % 22, (i + 1) % 22, (i + 2) % 22, (i + 3) % 22, (i + 4) % 22}));
    // Already in the journal, so the full import at the end must find 1 and add 1999.
    QVERIFY(!j.diario.guardar(muchas[7]));
    const std::string antes = j.bytes();
    std::size_t anadidas = 0, yaEstaban = 0, visto = 0;
    // The callback is told how many are done, and false stops the import. It first says false at
    // 1000 or more, wherever the step falls.
    const FalloDiario f = j.diario.importar(muchas, anadidas, yaEstaban, [&](std::size_t hechas) {
        visto = hechas;
        return hechas < 1000;
    });
    // A cancelled import is reported as a failure. The counts are zero, because the readings that
    // had gone through are undone with it.
    QVERIFY(f);
    QVERIFY(visto >= 1000 && visto < 2000);
    QCOMPARE(anadidas + yaEstaban, std::size_t(0));
    QCOMPARE(j.todas().size(), std::size_t(1));
    QCOMPARE(j.bytes(), antes);
    // Not cancelled, it is told every step up to the end.
    QVERIFY(!j.diario.importar(muchas, anadidas, yaEstaban,
                               [&](std::size_t hechas) { return visto = hechas, true; }));
    // The last report is the full 2000, with the reading that was already there counted among
    // those done.
    QCOMPARE(visto, muchas.size());
    QCOMPARE(anadidas, std::size_t(1999));
    QCOMPARE(yaEstaban, std::size_t(1));
}

// The CSV as a spreadsheet reads it, and the Markdown's headings, with a hard reading in each.
void TestIntercambio::csvYMarkdown() {
    zona("Europe/Madrid");
    const std::vector<Entrada> e = {dificiles()[5], dificiles()[0]};
    const QByteArray csv = exportar(e, Formato::csv);
    // The UTF-8 byte order mark, by which spreadsheets recognise the encoding. It is cut off
    // before parsing, or it would stick to the first heading and «Fecha» would not match.
    QVERIFY(csv.startsWith("\xef\xbb\xbf"));
    const QList<QStringList> filas = leerCsv(QString::fromUtf8(csv.mid(3)));
    // The heading and two readings: the line breaks inside the notes must not have made rows of
    // their own.
    QCOMPARE(filas.size(), 3);
    QCOMPARE(filas[0], (QStringList{"Fecha", "Pregunta", "A Favor", "En Contra", "Juicio",
                                    "Sentencia", "Síntesis", "Notas"}));
    // In Madrid, where the Windows build under Wine cannot be put: it stays in its own zone.
    const QDateTime cuando = QDateTime::fromSecsSinceEpoch(e[0].fecha);
    // The cards are 3, 7, 11, 15 and 19, each with a numeral one higher. The notes hold quotes,
    // commas and a CRLF, and must come back character for character.
    QCOMPARE(filas[1], (QStringList{cuando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                    QString::fromStdString(e[0].pregunta), "IV - El Emperador",
                                    "VIII - La Justicia", "XII - El Colgado", "XVI - La Torre",
                                    "XX - El Juicio", QString::fromStdString(e[0].notas)}));
    QCOMPARE(filas[2][7], QStringLiteral("Mañana lo sabré.\nO no."));

    const QString md = QString::fromUtf8(exportar(e, Formato::markdown));
    QVERIFY(md.startsWith(QStringLiteral("# Diario de lecturas\n")));
    const QStringList lineas = md.split(u'\n');
    const auto desde = lineas.indexOf(QStringLiteral("## ") +
                                      QLocale(QLocale::Spanish, QLocale::Spain)
                                          .toString(cuando, QStringLiteral("dddd, d 'de' MMMM 'de' "
                                                                           "yyyy, HH:mm")));
    QVERIFY(desde > 0);
#ifndef _WIN32
    // The moment is 1700000000, or 22:13:20 UTC, an hour later in Madrid. The text is fixed here
    // so that the heading is not only compared with what QLocale gives.
    QCOMPARE(lineas[desde], QStringLiteral("## martes, 14 de noviembre de 2023, 23:13"));
#endif
    QCOMPARE(lineas[desde + 2],
             QStringLiteral("**Pregunta:** Ñ, ü, ÉXITO, emoji 🃏🔮, עברית ومرحبا"));
    for (const char* titulo :
         {"### A Favor: IV - El Emperador", "### En Contra: VIII - La Justicia",
          "### Juicio: XII - El Colgado", "### Sentencia: XVI - La Torre",
          "### Síntesis: XX - El Juicio", "### Notas"})
        QVERIFY2(lineas.indexOf(QString::fromUtf8(titulo), desde) > desde, titulo);
    // Its marks escaped, its line breaks kept.
    QVERIFY(md.contains(QStringLiteral("\"a\",\"b\"\\\n,;\t\\\\\n")));
    // A backslash at the end of a line is Markdown's hard line break; without it the two lines
    // would run together. In the check above, the CRLF of the notes has become such a break, and a
    // backslash of the text itself is doubled.
    QVERIFY(md.contains(QStringLiteral("Mañana lo sabré.\\\nO no.\n")));
}

// A file exported by the Linux build, kept as it was made: this build imports it and exports
// it back the same, whichever system it runs on. It is of before the origin was kept: every
// reading in it comes back drawn here.
void TestIntercambio::exportadoEnLinux() {
    // Compiled into the test as a resource, so it does not depend on the folder the test runs in.
    QFile f(QStringLiteral(":/exportado-en-linux.json"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    const Importacion leida = importar(original);
    QCOMPARE(leida.resultado, Importacion::Resultado::bien);
    QCOMPARE(leida.entradas.size(), std::size_t(8));
    Journal j;
    std::size_t anadidas = 0, yaEstaban = 0;
    QVERIFY(!j.diario.importar(leida.entradas, anadidas, yaEstaban));
    QCOMPARE(anadidas, std::size_t(8));
    // In this machine's zone the offsets may differ; the moments, texts and cards may not.
    const QJsonArray a =
        QJsonDocument::fromJson(original).object()[QStringLiteral("lecturas")].toArray();
    QVERIFY(mismas(j.todas(), leida.entradas));
    // Exported from the entries as imported and not from the journal, so they keep the file's
    // order and can be compared one by one.
    const QJsonArray b = QJsonDocument::fromJson(exportar(leida.entradas, Formato::json))
                             .object()[QStringLiteral("lecturas")]
                             .toArray();
    QCOMPARE(b.size(), a.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Copies, since take removes the key from the object: once the date is out, and the origin
        // on the new side, all that is left must be equal as it stands.
        QJsonObject x = a[i].toObject(), y = b[i].toObject();
        // Compared as moments: 10:41+01:00 and 09:41Z are the same date, though the texts differ.
        QCOMPARE(QDateTime::fromString(x.take(QStringLiteral("fecha")).toString(), Qt::ISODate),
                 QDateTime::fromString(y.take(QStringLiteral("fecha")).toString(), Qt::ISODate));
        QCOMPARE(y.take(QStringLiteral("origen")).toString(), QStringLiteral("aqui"));
        QCOMPARE(x, y);
    }
}

// From the journal's window: the shown entries when a search is active, a damaged row left
// out and said so, the file written where the dialog says in the format its name says; then
// imported into another journal with the result told.
void TestIntercambio::desdeLaVentana() {
    QTemporaryDir dir;
    Journal j;
    const std::vector<Entrada> todas = dificiles();
    // Two good readings and a third marked as not legible, to see it left out and counted apart.
    std::vector<Entrada> mostradas = {todas[0], todas[5]};
    Entrada danada = todas[2];
    danada.legible = false;
    mostradas.push_back(danada);
    QString titulo;
    const QString ruta = dir.filePath(QStringLiteral("encontradas.csv"));
    Cambio<decltype(DialogosDeIntercambio::guardar)> guardar(
        dialogosDeIntercambio().guardar,
        [&](QWidget*, const QString& t, const QString& propuesta, Formato& formato) {
            titulo = t;
            [&] {
                // QVERIFY leaves its function with a bare return, which one that returns a QString
                // cannot have; the inner function, called at once, gives it a place to do so.
                QVERIFY(propuesta.endsWith(
                    QStringLiteral(" %1.json").arg(QDate::currentDate().toString(Qt::ISODate))));
            }();
            formato = Formato::json; // the name's extension wins
            return ruta;
        });
    QString dijo;
    {
        AlAbrirseCaja leer(dijo);
        exportar(nullptr, j.diario, mostradas, true);
    }
    // The damaged reading is already left out of the count in the dialog's title.
    QCOMPARE(titulo, QStringLiteral("Exportar las 2 lecturas encontradas"));
    QCOMPARE(dijo, QStringLiteral("Se han exportado 2 lecturas a «encontradas.csv». No se ha "
                                  "exportado 1 lectura dañada, que el diario no puede abrir."));
    QFile csv(ruta);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(leerCsv(QString::fromUtf8(csv.readAll().mid(3))).size(), 3);

    // A folder that is not there: said why, and nothing written.
    const QString sinCarpeta = dir.filePath(QStringLiteral("no está/diario.json"));
    Cambio<decltype(DialogosDeIntercambio::guardar)> aNingunSitio(
        dialogosDeIntercambio().guardar,
        [&](QWidget*, const QString&, const QString&, Formato&) { return sinCarpeta; });
    {
        AlAbrirseCaja leer(dijo);
        exportar(nullptr, j.diario, mostradas, true);
    }
    // Only the start is compared, because what follows includes the temporary folder, which
    // changes with each run.
    QVERIFY2(dijo.startsWith(QStringLiteral("No se ha podido exportar el diario: la carpeta no "
                                            "existe.\nArchivo: diario.json\n")),
             qPrintable(dijo));
    // The earlier export is alone in the folder: neither the missing folder nor a stray file was
    // created.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("encontradas.csv")});

    // The whole journal, as JSON, then into a new one.
    for (Entrada e : todas)
        QVERIFY(!j.diario.guardar(e));
    // Without an extension the name says nothing about the format, so the dialog's choice holds,
    // and the name is kept as it is.
    const QString json = dir.filePath(QStringLiteral("todo"));
    Cambio<decltype(DialogosDeIntercambio::guardar)> otra(
        dialogosDeIntercambio().guardar,
        [&](QWidget*, const QString& t, const QString&, Formato& formato) {
            titulo = t;
            formato = Formato::json;
            return json;
        });
    {
        AlAbrirseCaja leer(dijo);
        // With false the list passed is not used, and the readings come from the journal: it is
        // empty, yet 8 are exported.
        exportar(nullptr, j.diario, {}, false);
    }
    QCOMPARE(titulo, QStringLiteral("Exportar todo el diario (8 lecturas)"));
    QCOMPARE(dijo, QStringLiteral("Se han exportado 8 lecturas a «todo»."));
    Journal nuevo;
    // One of the eight is there beforehand, so the import must say 7 and 1, and the journal must
    // still end up with each reading once.
    Entrada yaEsta = todas[3];
    QVERIFY(!nuevo.diario.guardar(yaEsta));
    {
        AlAbrirseCaja leer(dijo);
        QVERIFY(importarDe(nullptr, nuevo.diario, json));
    }
    QCOMPARE(dijo, QStringLiteral("Se han añadido 7 lecturas; 1 ya estaba en el diario."));
    QVERIFY(mismas(nuevo.todas(), todas));
    // A file that is not one: told, with where it is.
    {
        AlAbrirseCaja leer(dijo);
        // The CSV exported above serves as the foreign file: it exists and can be opened, so its
        // contents are what is refused.
        QVERIFY(!importarDe(nullptr, nuevo.diario, ruta));
    }
    QVERIFY2(dijo.startsWith(QStringLiteral("El archivo no es un diario exportado de Vironda. No "
                                            "se ha añadido ninguna lectura.\nArchivo: "
                                            "encontradas.csv\nCarpeta: ")),
             qPrintable(dijo));
}

// The message boxes need a full QApplication, which this macro creates. The class is declared in a
// source file, so its moc output has to be included here.
QTEST_MAIN(TestIntercambio)
#include "tst_intercambio.moc"
