#include "Aplicacion.h"
#include "Imagenes.h"
#include "TBitBtn.h"

#include <QtTest>

#include <vector>

// The icon the glyph button makes from its picture is kept for later buttons, but only while the
// application object lives: its pixmaps go with it. Run once per application object.
class TestGlifo : public QObject {
    Q_OBJECT
public:
    std::vector<qint64>& hechos; // the icon of each application object so far

    explicit TestGlifo(std::vector<qint64>& hechos) : hechos(hechos) {}

private slots:
    void unIconoPorAplicacion() {
        TBitBtn primero(nullptr, QStringLiteral("Otra tirada"), glifoBoton, 1);
        TBitBtn segundo(nullptr, QStringLiteral("Otra tirada"), glifoBoton, 1);
        const qint64 icono = primero.icon().cacheKey();
        QCOMPARE(segundo.icon().cacheKey(), icono); // kept for the next button
        for (qint64 anterior : hechos)
            QVERIFY2(icono != anterior, "an icon made under an earlier application object");
        hechos.push_back(icono);
    }
};

int main(int argc, char** argv) {
    std::vector<qint64> hechos;
    for (int vez = 0; vez < 2; ++vez) {
        Aplicacion app(argc, argv, QStringLiteral("Vironda"));
        TestGlifo prueba(hechos);
        if (const int fallos = QTest::qExec(&prueba, argc, argv))
            return fallos;
    }
    return 0;
}

#include "tst_glifo.moc"
