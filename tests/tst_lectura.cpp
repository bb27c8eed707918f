// The reading as a document, with no window: what a deal becomes, its text and HTML for the
// clipboard, its name and date, and its page as a PDF.
#include "Copia.h"
#include "Lectura.h"
#include "Pagina.h"
#include "Pdf.h"

#include <QtTest>

class TestLectura : public QObject {
    Q_OBJECT

private slots:
    void deUnaTirada();
    void textoYHtml();
    void fechaYNombre_data();
    void fechaYNombre();
    void paginaSegunElPais_data();
    void paginaSegunElPais();
};

namespace {

const QDateTime cuando(QDate(2026, 12, 15), QTime(9, 41));

// The deal of a reading: slot s holds card 21 - s; the picks are slots 0, 5, 10, 15 and 21.
Lectura leida() {
    vcartas baraja;
    for (int s = 0; s < numCartas; ++s)
        baraja.orden[std::size_t(s)] = numCartas - 1 - s;
    baraja.seleccion = {0, 5, 10, 15, 21};
    return Lectura::de(baraja, cuando);
}

} // namespace

void TestLectura::deUnaTirada() {
    const Lectura l = leida();
    const vcartas catalogo;
    const QStringList titulos = {"A Favor", "En Contra", "Juicio", "Sentencia", "Síntesis"};
    const std::array<int, numPosiciones> cartas = {21, 16, 11, 6, 0};
    QCOMPARE(l.cuando, cuando);
    for (int k = 0; k < numPosiciones; ++k) {
        const PosicionLeida& p = l.posiciones[std::size_t(k)];
        const carta& c = catalogo.cartas[std::size_t(cartas[std::size_t(k)])];
        QCOMPARE(p.titulo, titulos[k]);
        QCOMPARE(p.numero, cartas[std::size_t(k)]);
        QCOMPARE(p.nombre, QString::fromStdString(c.nombre));
        QCOMPARE(p.texto, QString::fromStdString(textoPara(c, k)));
    }
}

void TestLectura::textoYHtml() {
    const Lectura l = leida();
    const QStringList lineas = textoPlano(l).split(QLatin1Char('\n'));
    QCOMPARE(lineas.value(0), QStringLiteral("Lectura de tarot"));
    QCOMPARE(lineas.value(1), fechaLecturaSola(cuando));
    int desde = 0;
    for (const PosicionLeida& p : l.posiciones) {
        const int en = lineas.indexOf(QStringLiteral("%1: %2").arg(p.titulo, p.nombre), desde);
        QVERIFY2(en > desde, qPrintable(p.nombre));
        QCOMPARE(lineas.value(en + 1), p.texto);
        desde = en;
    }
    const QString h = html(l);
    QCOMPARE(h.count(QStringLiteral("<img src=\"data:image/png;base64,")), numPosiciones);
    for (const PosicionLeida& p : l.posiciones)
        QVERIFY(h.contains(p.texto.toHtmlEscaped()));
}

void TestLectura::fechaYNombre_data() {
    QTest::addColumn<QLocale>("idioma");
    QTest::newRow("en español") << QLocale(QLocale::Spanish, QLocale::Spain);
    QTest::newRow("en inglés") << QLocale(QLocale::English, QLocale::UnitedStates);
}

// Spanish whatever the desktop's language; the file name sorts by date and keeps its minutes.
void TestLectura::fechaYNombre() {
    QFETCH(QLocale, idioma);
    QLocale::setDefault(idioma);
    QCOMPARE(fechaLectura(cuando), QStringLiteral("martes, 15 de diciembre de 2026, 09:41"));
    QCOMPARE(fechaLecturaSola(cuando), QStringLiteral("Martes, 15 de diciembre de 2026, 09:41"));
    QCOMPARE(nombreArchivoPdf(cuando), QStringLiteral("Lectura de tarot 2026-12-15 09.41.pdf"));
    QLocale::setDefault(QLocale::c());
}

void TestLectura::paginaSegunElPais_data() {
    QTest::addColumn<QLocale>("pais");
    QTest::addColumn<QPageSize::PageSizeId>("tamano");
    QTest::newRow("España") << QLocale(QLocale::Spanish, QLocale::Spain) << QPageSize::A4;
    QTest::newRow("Estados Unidos")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QPageSize::Letter;
}

// One page, A4 or Letter as the country measures, with its title in the document's data.
void TestLectura::paginaSegunElPais() {
    QFETCH(QLocale, pais);
    QFETCH(QPageSize::PageSizeId, tamano);
    QLocale::setDefault(pais);
    const QPageLayout pagina = paginaPorDefecto();
    QLocale::setDefault(QLocale::c());
    QCOMPARE(pagina.pageSize().id(), tamano);
    QCOMPARE(pagina.margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
    const QByteArray datos = pdf(leida(), pagina);
    QVERIFY(datos.startsWith("%PDF-"));
    QCOMPARE(datos.count("/Type /Page\n") + datos.count("/Type /Page\r") +
                 datos.count("/Type /Page "),
             qsizetype(1));
}

QTEST_MAIN(TestLectura)
#include "tst_lectura.moc"
