#include "Colores.h"
#include "Imagenes.h"
#include "Jpeg.h"

#include <QImageReader>
#include <QLoggingCategory>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <jpeglib.h>

using Peticion = std::function<QImage()>;
Q_DECLARE_METATYPE(Peticion)

namespace {

constexpr int anchoMuestra = 96;
constexpr int altoMuestra = 48;
const QColor barras[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::white};

// Six 16-pixel colour bars over a band of noise; the noise gives the entropy data some bulk.
QImage muestra() {
    QImage m(anchoMuestra, altoMuestra, QImage::Format_RGB888);
    quint32 azar = 12345;
    for (int y = 0; y < altoMuestra; ++y)
        for (int x = 0; x < anchoMuestra; ++x) {
            azar = azar * 1103515245u + 12345u;
            m.setPixelColor(x, y,
                            y < altoMuestra / 2 ? barras[x / 16] : QColor::fromRgb(azar >> 8));
        }
    return m;
}

// What Qt's plugin loader says while it looks, and the handler the rest goes to.
QStringList* dichoPorElCargador = nullptr;
QtMessageHandler otroManejador = nullptr;
void anotarCargador(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje) {
    if (dichoPorElCargador && qstrcmp(contexto.category, "qt.core.plugin.factoryloader") == 0)
        *dichoPorElCargador << mensaje;
    else
        otroManejador(tipo, contexto, mensaje);
}

struct Opciones {
    J_COLOR_SPACE espacio = JCS_YCbCr;
    bool sinSubmuestreo = false;
    bool progresivo = false;
    bool aritmetico = false;
    bool barridoPorComponente = false;
};

// Encodes the sample with libjpeg. A failure here is a broken test, so libjpeg's default
// error handling (print and exit) is good enough.
QByteArray codificar(const Opciones& o = {}) {
    const QImage fuente = muestra();
    jpeg_compress_struct c{};
    jpeg_error_mgr errores{};
    c.err = jpeg_std_error(&errores);
    jpeg_create_compress(&c);
    unsigned char* salida = nullptr;
    unsigned long tamano = 0;
    jpeg_mem_dest(&c, &salida, &tamano);
    c.image_width = anchoMuestra;
    c.image_height = altoMuestra;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    if (o.espacio != JCS_YCbCr)
        jpeg_set_colorspace(&c, o.espacio);
    if (o.sinSubmuestreo)
        c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    if (o.progresivo)
        jpeg_simple_progression(&c);
    c.arith_code = o.aritmetico;
    jpeg_scan_info guion[3] = {};
    if (o.barridoPorComponente) {
        for (int i = 0; i < 3; ++i) {
            guion[i].comps_in_scan = 1;
            guion[i].component_index[0] = i;
            guion[i].Se = 63;
        }
        c.scan_info = guion;
        c.num_scans = 3;
    }
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW fila = const_cast<uchar*>(fuente.constScanLine(int(c.next_scanline)));
        jpeg_write_scanlines(&c, &fila, 1);
    }
    jpeg_finish_compress(&c);
    QByteArray jpeg(reinterpret_cast<const char*>(salida), qsizetype(tamano));
    jpeg_destroy_compress(&c);
    std::free(salida);
    return jpeg;
}

// Offset of the first segment with the given marker (its 0xFF byte), walking the segments
// from SOI; -1 if it does not come before the scan data.
qsizetype segmento(const QByteArray& jpeg, uchar marcador) {
    qsizetype i = 2;
    while (i + 4 <= jpeg.size() && uchar(jpeg[i]) == 0xFF) {
        if (uchar(jpeg[i + 1]) == marcador)
            return i;
        if (uchar(jpeg[i + 1]) == 0xDA)
            break;
        i += 2 + (uchar(jpeg[i + 2]) << 8 | uchar(jpeg[i + 3]));
    }
    return -1;
}

// The baseline sample with its frame header changed.
QByteArray conMarco(uchar marcador, int precision, int ancho, int alto) {
    QByteArray jpeg = codificar();
    const qsizetype sof = segmento(jpeg, 0xC0);
    Q_ASSERT(sof > 0);
    jpeg[sof + 1] = char(marcador);
    jpeg[sof + 4] = char(precision);
    jpeg[sof + 5] = char(alto >> 8);
    jpeg[sof + 6] = char(alto);
    jpeg[sof + 7] = char(ancho >> 8);
    jpeg[sof + 8] = char(ancho);
    return jpeg;
}

// The baseline sample with a stretch in the middle of its entropy data scrambled.
QByteArray danado() {
    QByteArray jpeg = codificar();
    const qsizetype sos = segmento(jpeg, 0xDA);
    Q_ASSERT(sos > 0);
    const qsizetype inicio = sos + 2 + (uchar(jpeg[sos + 2]) << 8 | uchar(jpeg[sos + 3]));
    const qsizetype medio = inicio + (jpeg.size() - 2 - inicio) / 2;
    for (qsizetype i = medio; i < medio + 8; ++i)
        if (uchar(jpeg[i]) != 0xFF && uchar(jpeg[i - 1]) != 0xFF)
            jpeg[i] = char(uchar(jpeg[i]) ^ 0x5A);
    return jpeg;
}

// The baseline sample with a quantisation table that says it is one byte long.
QByteArray conLongitudImposible(QByteArray jpeg) {
    const qsizetype dqt = segmento(jpeg, 0xDB);
    Q_ASSERT(dqt > 0);
    jpeg[dqt + 2] = 0;
    jpeg[dqt + 3] = 1;
    return jpeg;
}

} // namespace

class TestImagenes : public QObject {
    Q_OBJECT
private slots:
    void sinComplementosDeImagen();
    void integradas_data();
    void integradas();
    void copiaIndependiente();
    void carasDistintas();
    void dorsoElegido();
    void colores_data();
    void colores();
    void errores_data();
    void errores();
};

// The built-in pictures, checked and read as start-up and the reading window do, ask none of
// Qt's image plugins: looking for them reads every plugin's file. First, since Qt looks once per
// process.
void TestImagenes::sinComplementosDeImagen() {
    QStringList dicho;
    dichoPorElCargador = &dicho;
    QLoggingCategory::setFilterRules(QStringLiteral("qt.core.plugin.factoryloader.debug=true"));
    otroManejador = qInstallMessageHandler(anotarCargador);
    comprobarImagenes();
    glifoBoton();
    glifoBoton(2.0);
    imagen(Imagen::dorso);
    cara(0, 2.0);
    const QStringList alLeerLasNuestras = dicho.filter(QStringLiteral("imageformats"));
    // Where Qt's own reader does look, the check sees it.
    QImageReader(QStringLiteral(":/img/dorso.jpg"), "JPEG").canRead();
    qInstallMessageHandler(otroManejador);
    QLoggingCategory::setFilterRules(QString());
    dichoPorElCargador = nullptr;
    QVERIFY2(alLeerLasNuestras.isEmpty(), qPrintable(alLeerLasNuestras.join(u'\n')));
    QVERIFY(!dicho.filter(QStringLiteral("imageformats")).isEmpty());
}

void TestImagenes::integradas_data() {
    QTest::addColumn<Peticion>("pedir");
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<qreal>("densidad");

    const struct {
        const char* nombre;
        Imagen cual;
        QSize tamano;
    } papeles[] = {{"banner", Imagen::banner, {750, 88}},
                   {"dorso", Imagen::dorso, {40, 80}},
                   {"dorso-sel", Imagen::dorsoSeleccionado, {40, 80}}};
    for (const auto& p : papeles) {
        const Imagen cual = p.cual;
        QTest::addRow("%s", p.nombre) << Peticion([=] { return imagen(cual); }) << p.tamano << 1.0;
        QTest::addRow("%s@2x", p.nombre)
            << Peticion([=] { return imagen(cual, 2.0); }) << p.tamano * 2 << 2.0;
    }
    for (int c = 0; c < numCaras; ++c) {
        QTest::addRow("cara-%02d", c) << Peticion([=] { return cara(c); }) << QSize(80, 130) << 1.0;
        QTest::addRow("cara-%02d@2x", c)
            << Peticion([=] { return cara(c, 2.0); }) << QSize(160, 260) << 2.0;
    }
    // Between 1 and 2 the double-size drawing, reduced to the screen's pixels.
    QTest::newRow("banner a 1.25")
        << Peticion([] { return imagen(Imagen::banner, 1.25); }) << QSize(938, 110) << 1.25;
    QTest::newRow("banner a 1.5") << Peticion([] { return imagen(Imagen::banner, 1.5); })
                                  << QSize(1125, 132) << 1.5;
    QTest::newRow("dorso a 1.75") << Peticion([] { return imagen(Imagen::dorso, 1.75); })
                                  << QSize(70, 140) << 1.75;
    QTest::newRow("cara a 3") << Peticion([] { return cara(5, 3.0); }) << QSize(160, 260) << 2.0;
    QTest::newRow("boton") << Peticion([] { return glifoBoton(); }) << QSize(32, 16) << 1.0;
    QTest::newRow("boton@2x") << Peticion([] { return glifoBoton(2.0); }) << QSize(64, 32) << 2.0;
}

void TestImagenes::integradas() {
    QFETCH(Peticion, pedir);
    QFETCH(QSize, tamano);
    QFETCH(qreal, densidad);

    const QImage primera = pedir();
    QCOMPARE(primera.size(), tamano);
    QCOMPARE(primera.devicePixelRatio(), densidad);
    // Decoded once: a second request shares the first one's pixels.
    QCOMPARE(pedir().cacheKey(), primera.cacheKey());
    QCOMPARE(pedir().constBits(), primera.constBits());
}

void TestImagenes::copiaIndependiente() {
    const QImage original = cara(3);
    QImage copia = cara(3);
    copia.fill(Qt::magenta);
    QCOMPARE(cara(3), original);
    QVERIFY(cara(3) != copia);
}

void TestImagenes::carasDistintas() {
    QList<QImage> vistas;
    for (int c = 0; c < numCaras; ++c) {
        const QImage esta = cara(c);
        for (qsizetype otra = 0; otra < vistas.size(); ++otra)
            QVERIFY2(esta != vistas[otra],
                     qPrintable(QStringLiteral("caras %1 y %2 iguales").arg(otra).arg(c)));
        vistas.append(esta);
    }
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, cara(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, cara(numCaras));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, cara(numCaras, 2.0));
}

// A picked card must read as picked without its colours: the chosen back's ground stands 3:1
// (WCAG's rule for what is not text) from the plain back's, its emblem reads on that ground as
// text would, and both backs keep an edge that stands 3:1 from a light or a dark window.
void TestImagenes::dorsoElegido() {
    const QImage normal = imagen(Imagen::dorso), elegido = imagen(Imagen::dorsoSeleccionado);
    const QPoint fondo(8, 28), anillo(29, 31); // between diamond and emblem; on the emblem's ring
    QVERIFY2(contraste(normal.pixelColor(fondo), elegido.pixelColor(fondo)) >= 3.0,
             qPrintable(elegido.pixelColor(fondo).name()));
    QVERIFY(contraste(elegido.pixelColor(anillo), elegido.pixelColor(fondo)) >= 4.5);
    const QColor ventanas[] = {Qt::white, QColor(0xef, 0xef, 0xef), QColor(0x31, 0x36, 0x3b),
                               Qt::black};
    for (const QImage& dorso : {normal, elegido})
        for (const QColor& ventana : ventanas) {
            double borde = 0; // the best of the outline and what lies just inside it
            for (int x = 0; x < 3; ++x)
                borde = std::max(borde, contraste(dorso.pixelColor(x, 40), ventana));
            QVERIFY2(borde >= 3.0, qPrintable(ventana.name()));
        }
}

void TestImagenes::colores_data() {
    QTest::addColumn<QByteArray>("jpeg");
    QTest::newRow("YCbCr 4:2:0") << codificar();
    QTest::newRow("YCbCr 4:4:4") << codificar({.sinSubmuestreo = true});
    QTest::newRow("RGB") << codificar({.espacio = JCS_RGB});
}

void TestImagenes::colores() {
    QFETCH(QByteArray, jpeg);
    const QImage decodificada = decodificarJpeg(jpeg, QStringLiteral("prueba"));
    QCOMPARE(decodificada.size(), QSize(anchoMuestra, altoMuestra));
    QCOMPARE(decodificada.format(), QImage::Format_RGB32);
    for (int i = 0; i < 6; ++i) {
        const QColor visto = decodificada.pixelColor(16 * i + 8, altoMuestra / 4);
        const QColor esperado = barras[i];
        QVERIFY2(qAbs(visto.red() - esperado.red()) < 24 &&
                     qAbs(visto.green() - esperado.green()) < 24 &&
                     qAbs(visto.blue() - esperado.blue()) < 24,
                 qPrintable(QStringLiteral("barra %1: %2 en lugar de %3")
                                .arg(i)
                                .arg(visto.name(), esperado.name())));
    }
    // Format_RGB32 keeps 0xFF in the top byte of every pixel; libjpeg writes that byte.
    for (int y = 0; y < decodificada.height(); ++y) {
        const auto* fila = reinterpret_cast<const QRgb*>(decodificada.constScanLine(y));
        for (int x = 0; x < decodificada.width(); ++x)
            QCOMPARE(qAlpha(fila[x]), 255);
    }
}

void TestImagenes::errores_data() {
    QTest::addColumn<QByteArray>("datos");
    QTest::addColumn<QString>("motivo");

    const QByteArray bueno = codificar();
    QTest::newRow("vacío") << QByteArray() << "el archivo está vacío";
    QTest::newRow("no es JPEG") << QByteArray("GIF89a\x01\x00\x01\x00", 10) << "no es un JPEG";
    QTest::newRow("cortado") << bueno.left(bueno.size() * 2 / 3) << "el archivo está cortado";
    QTest::newRow("sólo la cabecera")
        << bueno.left(segmento(bueno, 0xDA)) << "el archivo está cortado";
    QTest::newRow("datos dañados") << danado() << "los datos están dañados";
    QTest::newRow("marcador de longitud imposible")
        << conLongitudImposible(bueno) << "los datos no son válidos";
    QTest::newRow("progresivo") << codificar({.progresivo = true})
                                << "no es un JPEG básico (progresivo)";
    QTest::newRow("aritmético") << codificar({.aritmetico = true})
                                << "no es un JPEG básico (codificación aritmética)";
    QTest::newRow("un barrido por componente")
        << codificar({.barridoPorComponente = true}) << "no es un JPEG básico (varios barridos)";
    QTest::newRow("SOF1") << conMarco(0xC1, 8, anchoMuestra, altoMuestra)
                          << "no es un JPEG básico (marcador SOF1)";
    QTest::newRow("SOF3 (sin pérdida)")
        << conMarco(0xC3, 8, anchoMuestra, altoMuestra) << "no es un JPEG básico (marcador SOF3)";
    QTest::newRow("12 bits") << conMarco(0xC0, 12, anchoMuestra, altoMuestra)
                             << "no es un JPEG básico (12 bits por muestra)";
    QTest::newRow("escala de grises")
        << codificar({.espacio = JCS_GRAYSCALE}) << "está en escala de grises";
    QTest::newRow("60000 × 60000")
        << conMarco(0xC0, 8, 60000, 60000) << "es demasiado grande (60000 × 60000 píxeles)";
    QTest::newRow("4097 de ancho")
        << conMarco(0xC0, 8, 4097, 16) << "es demasiado grande (4097 × 16 píxeles)";
    QTest::newRow("4096 × 2049") << conMarco(0xC0, 8, 4096, 2049)
                                 << "es demasiado grande (4096 × 2049 píxeles)";
}

void TestImagenes::errores() {
    QFETCH(QByteArray, datos);
    QFETCH(QString, motivo);
    try {
        const QImage imagen = decodificarJpeg(datos, QStringLiteral("prueba"));
        QFAIL(qPrintable(
            QStringLiteral("decodificada: %1 × %2").arg(imagen.width()).arg(imagen.height())));
    } catch (const ErrorImagen& e) {
        // One sentence in Spanish, as the save messages are: libjpeg's English is kept apart,
        // for the log.
        QCOMPARE(QString::fromStdString(e.what()),
                 QStringLiteral("No se puede leer la imagen «prueba»: %1.").arg(motivo));
        if (motivo.startsWith(QStringLiteral("los datos")))
            QVERIFY(!e.detalle.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestImagenes)
#include "tst_imagenes.moc"
