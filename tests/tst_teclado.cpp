#include "Ayudas.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// What a Spanish keyboard types, accented vowels typed with the accent key among them, on the
// windows platform under Wine: windows/teclado.sh types into this window once it is active, and
// ends with Enter.
class TestTeclado : public QObject {
    Q_OBJECT
private slots:
    void escribeLoTecleado();
};

void TestTeclado::escribeLoTecleado() {
    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Teclado"));
    auto* linea = new QLineEdit(&ventana);
    auto* columna = new QVBoxLayout(&ventana);
    columna->addWidget(linea);
    ventana.resize(400, 60);
    bool acabada = false;
    connect(linea, &QLineEdit::returnPressed, this, [&] { acabada = true; });
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    linea->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(acabada, 90000);
    QCOMPARE(linea->text(), QStringLiteral("ó á é í ú Salió ánimo ñ ¿¡ Ú"));
}

VIRONDA_TEST_MAIN(TestTeclado)
#include "tst_teclado.moc"
