#include "Colores.h"
#include "Fuente.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

// The windows' colours and font, without a widget: Qt Gui only.
class TestEstilo : public QObject {
    Q_OBJECT
private slots:
    void contrasteWcag_data();
    void contrasteWcag();
    void familias();
};

void TestEstilo::contrasteWcag_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("razon");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same grey") << QColor(0x77, 0x77, 0x77) << QColor(0x77, 0x77, 0x77) << 1.0;
    QTest::newRow("#767676 on white, just AA")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("#777777 on white, just not")
        << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("Qt's highlight on white")
        << QColor(0x30, 0x8c, 0xc6) << QColor(Qt::white) << 3.69;
}

void TestEstilo::contrasteWcag() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, razon);
    QVERIFY2(qAbs(contraste(a, b) - razon) < 0.01, qPrintable(QString::number(contraste(a, b))));
    const QColor legible = textoLegible(a, b);
    QVERIFY(contraste(legible, b) >= 4.5);
    if (razon >= 4.5)
        QCOMPARE(legible, a); // a colour that reads is kept
}

// The family the windows ask for: Liberation Sans where it is installed, as the project's set-up
// does; in ctest's run without it and Arimo, the desktop's sans serif.
void TestEstilo::familias() {
    const QString dada = QFontInfo(fuente(11)).family();
    if (qEnvironmentVariableIsSet("VIRONDA_SIN_LIBERATION")) {
        QVERIFY2(dada != QStringLiteral("Liberation Sans") && dada != QStringLiteral("Arimo"),
                 qPrintable(dada));
        QCOMPARE(fuente(11).family(),
                 QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    } else {
        QCOMPARE(dada, QStringLiteral("Liberation Sans"));
    }
}

QTEST_MAIN(TestEstilo)
#include "tst_estilo.moc"
