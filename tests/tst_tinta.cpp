// What Windows' own font engine paints, under the windows platform (not the offscreen one, whose
// fonts are FreeType's on every system): every text and name of the catalogue inside its box,
// judged by its pixels, the journal's selected entry read on Windows' own theme, and the PDF of
// a reading, which the script that runs this test reads.

#include "Ayudas.h"
#include "BarajaForm.h"
#include "Carta.h"
#include "DelegadoLectura.h"
#include "DiarioForm.h"
#include "Lectura.h"
#include "Pagina.h"
#include "Pdf.h"

#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

class TestTinta : public QObject {
    Q_OBJECT
private slots:
    void cadaTextoEnSuCaja();
    void enLaBaraja();
    void filaDelDiario();
    void pdf();
};

namespace {

// Ink of `caja` outside the box it lays its text out in, as "x,y" of the first few inked
// device pixels ("" when there is none). Judged inside its border, which a text painted past its
// box would cross unseen, with a pixel of antialiasing allowed past the box; above the box up to
// the border, where a capital's accent on the first line rises past the font's ascent.
QString tintaFuera(TStaticText* caja) {
    const QImage imagen = caja->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = imagen.devicePixelRatio();
    const QColor fondo = caja->palette().color(caja->backgroundRole());
    const int borde = int(std::ceil(caja->frameWidth() * dpr)) + 1;
    const QRect interior = imagen.rect().adjusted(borde, borde, -borde, -borde);
    const QRectF texto = QRectF(cajaDelTexto(*caja, caja->font()));
    const QRect dentro(QPoint(int(std::ceil(texto.left() * dpr)) - 1, interior.top()),
                       QPoint(int(std::floor((texto.right() + 1) * dpr)),
                              int(std::floor((texto.bottom() + 1) * dpr))));
    QStringList manchas;
    for (int y = interior.top(); y <= interior.bottom(); ++y)
        for (int x = interior.left(); x <= interior.right(); ++x) {
            if (dentro.contains(x, y))
                continue;
            const QColor c = imagen.pixelColor(x, y);
            const int diferencia =
                std::max({std::abs(c.red() - fondo.red()), std::abs(c.green() - fondo.green()),
                          std::abs(c.blue() - fondo.blue())});
            if (diferencia > 64 && manchas.size() < 5)
                manchas << QStringLiteral("%1,%2").arg(x).arg(y);
        }
    if (manchas.isEmpty())
        return QString();
    return QStringLiteral("«%1» at %2 px inks %3 outside %4,%5 %6×%7 (device pixels, ×%8)")
        .arg(caja->textoMostrado())
        .arg(caja->font().pixelSize())
        .arg(manchas.join(u' '))
        .arg(dentro.left())
        .arg(dentro.top())
        .arg(dentro.width())
        .arg(dentro.height())
        .arg(dpr);
}

// The sides of `caja` whose frame line is missing from `ventana`, its window's picture: looked
// for, across the box's middle, within two device pixels of where the box's edge falls. At 125 %
// an edge between two pixels once lost its line.
QString ladosSinBorde(const QImage& ventana, TStaticText* caja) {
    const qreal dpr = ventana.devicePixelRatio();
    const QRectF r = QRectF(QRect(caja->mapTo(caja->window(), QPoint(0, 0)), caja->size()));
    const QColor relleno = caja->palette().color(caja->backgroundRole());
    const auto linea = [&](int x, int y) {
        const QColor c = ventana.pixelColor(std::clamp(x, 0, ventana.width() - 1),
                                            std::clamp(y, 0, ventana.height() - 1));
        return std::abs(qGray(c.rgb()) - qGray(relleno.rgb())) > 100;
    };
    const int medioX = int(r.center().x() * dpr), medioY = int(r.center().y() * dpr);
    const auto hay = [&](qreal borde, bool vertical) {
        const int b = int(std::floor(borde * dpr));
        for (int d = -2; d <= 1; ++d)
            if (vertical ? linea(b + d, medioY) : linea(medioX, b + d))
                return true;
        return false;
    };
    QStringList faltan;
    if (!hay(r.left(), true))
        faltan << QStringLiteral("left");
    if (!hay(r.right(), true))
        faltan << QStringLiteral("right");
    if (!hay(r.top(), false))
        faltan << QStringLiteral("top");
    if (!hay(r.bottom(), false))
        faltan << QStringLiteral("bottom");
    if (faltan.isEmpty())
        return QString();
    return QStringLiteral("«%1» at %2,%3 %4×%5 has no frame on its %6 side (×%7)")
        .arg(caja->textoMostrado().left(20))
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(faltan.join(QStringLiteral(", ")))
        .arg(dpr);
}

} // namespace

void TestTinta::cadaTextoEnSuCaja() {
    LecturaAbierta<> abierta;
    QVERIFY(abierta.abrir());
    qInfo("%s at device pixel ratio %g", qPrintable(QFontInfo(fuente(15)).family()),
          abierta.lectura.devicePixelRatioF());
    const FilaLectura& fila = abierta.lectura.filas[1]; // its name label is the lowest, 20 high
    const vcartas b;
    QStringList fuera;
    const auto revisar = [&](TStaticText* caja, const std::string& texto) {
        caja->setText(QString::fromStdString(texto));
        const QString tinta = tintaFuera(caja);
        if (!tinta.isEmpty())
            fuera << tinta;
    };
    for (const carta& c : b.cartas) {
        revisar(fila.nombre, c.nombre);
        for (int k = 0; k < numPosiciones; ++k)
            revisar(fila.texto, textoPara(c, k));
    }
    QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(u'\n')));
}

void TestTinta::enLaBaraja() {
    QWidget principal;
    principal.setGeometry(100, 80, 627, 409);
    principal.show();
    TBarajaForm baraja(&principal);
    baraja.abrir();
    QVERIFY(QTest::qWaitForWindowExposed(&baraja));
    QStringList fuera;
    for (int n = 0; n < numCartas; ++n) {
        baraja.elegir(n);
        for (TStaticText* caja : baraja.findChildren<TStaticText*>())
            if (const QString tinta = tintaFuera(caja); !tinta.isEmpty())
                fuera << tinta;
    }
    QVERIFY2(fuera.isEmpty(), qPrintable(fuera.join(u'\n')));
    // Every box framed on its four sides, as the window paints it.
    const QImage ventana = baraja.grab().toImage();
    QStringList sinBorde;
    for (TStaticText* caja : baraja.findChildren<TStaticText*>())
        if (const QString falta = ladosSinBorde(ventana, caja); !falta.isEmpty())
            sinBorde << falta;
    QVERIFY2(sinBorde.isEmpty(), qPrintable(sinBorde.join(u'\n')));
}

// The journal's selected entry on the style's own selection, which Windows draws pale: its text
// reads, focused or not (tst_temas checks the same on Linux's themes).
void TestTinta::filaDelDiario() {
    QTemporaryDir dir;
    Diario diario(std::filesystem::path(dir.path().toStdString()) / "diario.sqlite");
    for (int i = 0; i < 2; ++i) {
        Entrada e;
        e.fecha = 1797576240 + i;
        e.pregunta = "¿Qué me espera?";
        e.cartas = {0, 1, 2, 3, 4};
        QVERIFY(!diario.guardar(e));
    }
    TDiarioForm f(nullptr, diario);
    QVERIFY(f.cargar());
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QStringList ilegibles;
    const auto medir = [&](const char* como) {
        for (const int fila : {0, 1})
            if (const double c = contrasteDeFila(f.lista, fila, DelegadoLectura::inicioLineas);
                c < 4.5)
                ilegibles << QStringLiteral("%1, row %2: %3:1").arg(como).arg(fila).arg(c);
    };
    f.lista->setFocus();
    QTRY_VERIFY(f.lista->hasFocus());
    medir("the list focused");
    f.buscar->setFocus();
    QTRY_VERIFY(f.buscar->hasFocus());
    medir("the search focused");
    QWidget otra;
    otra.show();
    otra.activateWindow();
    QTRY_VERIFY(!f.isActiveWindow());
    medir("another window active");
    QVERIFY2(ilegibles.isEmpty(), qPrintable(ilegibles.join(u'\n')));
}

// Written where VIRONDA_PDF says, for the script to read its fonts.
void TestTinta::pdf() {
    const QString ruta = qEnvironmentVariable("VIRONDA_PDF");
    if (ruta.isEmpty())
        QSKIP("VIRONDA_PDF names no file");
    vcartas b;
    b.seleccion = {0, 7, 10, 15, 21};
    const QByteArray datos =
        ::pdf(Lectura::de(b, QDateTime(QDate(2026, 12, 15), QTime(9, 41))), paginaPorDefecto());
    QFile archivo(ruta);
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    QCOMPARE(archivo.write(datos), datos.size());
}

VIRONDA_TEST_MAIN(TestTinta)
#include "tst_tinta.moc"
