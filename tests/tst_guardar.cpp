#include "AccionesLectura.h"
#include "Ayudas.h"
#include "Copia.h"
#include "GuardarEnDiario.h"
#include "Imagenes.h"
#include "Lectura.h"
#include "LecturaForm.h"
#include "LimiteDeTamano.h"
#include "ModuloImpresion.h"
#include "Pagina.h"
#include "Pdf.h"

#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <fstream>
#include <optional>

namespace {

// Runs a tool of poppler-utils and returns its standard output.
QByteArray correr(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qWarning() << programa << argumentos << p.readAllStandardError();
    return p.readAllStandardOutput();
}

// Where the first of `partes` that is missing from `texto`, in that order, is; "" when all
// are there in order. Runs of white space count as one space on both sides, since the page
// breaks the lines where it likes.
QString faltaEnOrden(const QString& texto, const QStringList& partes) {
    const QString hay = texto.simplified();
    qsizetype desde = 0;
    for (const QString& parte : partes) {
        const qsizetype i = hay.indexOf(parte.simplified(), desde);
        if (i < 0)
            return parte;
        desde = i + parte.simplified().size();
    }
    return QString();
}

// What a kept reading must hold, in order, for the cards of `b`.
QStringList lecturaEsperada(const vcartas& b) {
    QStringList partes;
    const std::array<const char*, numPosiciones> titulos = {"A Favor", "En Contra", "Juicio",
                                                            "Sentencia", "Síntesis"};
    for (int k = 0; k < numPosiciones; ++k)
        partes << QString::fromUtf8(titulos[std::size_t(k)])
               << QString::fromStdString(b.cartaEnPosicion(k).nombre)
               << QString::fromStdString(b.textoEnPosicion(k));
    return partes;
}

// Mean difference per colour channel between `pagina`'s area `donde` and `cara`, both
// reduced to 20 x 32: a face placed a pixel off or scaled another way still matches.
double diferencia(const QImage& pagina, const QRect& donde, const QImage& cara) {
    const auto reducida = [](const QImage& i) {
        return i.scaled(20, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage a = reducida(pagina.copy(donde)), b = reducida(cara);
    double suma = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            suma += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                    std::abs(qBlue(p) - qBlue(q));
        }
    return suma / (3.0 * a.width() * a.height());
}

} // namespace

class TestGuardar : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void copiarPoneTextoEHtml();
    void menuContextual();
    void guardarPdf_data();
    void guardarPdf();
    void guardarOtraVez();
    void imprimirSegunLaImpresora();
    void cancelarNoHaceNada();
    void errorAlGuardar_data();
    void errorAlGuardar();
    void impresoraQueFalla();
    void moduloDeOtraCompilacion();
    void carpetaDelDiario_data();
    void carpetaDelDiario();

private:
    std::optional<LecturaAbierta<>> abierta;
    TLecturaForm* lectura = nullptr;
    const vcartas* baraja = nullptr;
    QDateTime antes, despues;
    QTemporaryDir carpeta;
    const QLocale idiomaInicial;
    void mostrar();
    // The brief message the reading shows, "" when none.
    QString avisado() const {
        return lectura->Aviso->isVisible() ? lectura->Aviso->text() : QString();
    }
    void comprobarPdf(const QString& ruta, const QString& tamano);
};

void TestGuardar::init() {
    QVERIFY(carpeta.isValid());
    abierta.emplace(std::array<std::int32_t, numPosiciones>{20, 3, 11, 0, 7});
    lectura = &abierta->lectura;
    baraja = &abierta->baraja;
    mostrar();
}

void TestGuardar::cleanup() {
    abierta.reset();
    lectura = nullptr;
    baraja = nullptr;
    QLocale::setDefault(idiomaInicial);
    AccionesLectura::carpetaUsada.clear();
    for (const QString& f : QDir(carpeta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot))
        QFile::remove(carpeta.filePath(f));
}

void TestGuardar::mostrar() {
    antes = QDateTime::currentDateTime();
    QVERIFY(abierta->abrir());
    despues = QDateTime::currentDateTime();
    lectura->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(lectura));
}

void TestGuardar::copiarPoneTextoEHtml() {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(lectura->ScrollBox1, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* datos = QGuiApplication::clipboard()->mimeData();
    QVERIFY(datos && datos->hasText() && datos->hasHtml());
    QCOMPARE(avisado(), AccionesLectura::copiada);

    // The time is the reading's: when its window opened.
    const QDateTime cuando = lectura->acciones->lectura().cuando;
    QVERIFY(antes <= cuando && cuando <= despues);
    const QStringList lineas = datos->text().split(u'\n');
    QCOMPARE(lineas.value(0), QStringLiteral("Lectura de tarot"));
    QCOMPARE(lineas.value(1), fechaLecturaSola(cuando));
    QCOMPARE(faltaEnOrden(datos->text(), lecturaEsperada(*baraja)), QString());

    QTextDocument documento;
    documento.setHtml(datos->html());
    QCOMPARE(faltaEnOrden(documento.toPlainText(), lecturaEsperada(*baraja)), QString());

    static const QRegularExpression img(
        QStringLiteral("<img src=\"data:image/png;base64,([^\"]+)\""));
    int k = 0;
    for (const QRegularExpressionMatch& m : img.globalMatch(datos->html())) {
        QVERIFY(k < numPosiciones);
        const QImage leida =
            QImage::fromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "PNG");
        const QImage esperada = cara(baraja->numeroEnPosicion(k), 2.0);
        QCOMPARE(leida.size(), QSize(160, 260));
        QVERIFY2(leida.convertToFormat(QImage::Format_RGB32) ==
                     esperada.convertToFormat(QImage::Format_RGB32),
                 qPrintable(QStringLiteral("la imagen %1").arg(k)));
        ++k;
    }
    QCOMPARE(k, numPosiciones);
}

void TestGuardar::menuContextual() {
    // Anywhere in the reading: here on a card's text, deep inside the scrolling area.
    QWidget* texto = lectura->filas[2].texto;
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5),
                             texto->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(texto, &evento);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    QStringList vistas;
    for (const QAction* a : menu->actions()) {
        QVERIFY(a->isShortcutVisibleInContextMenu());
        vistas << a->text().remove(u'&') + u'\t' +
                      a->shortcut().toString(QKeySequence::NativeText); // as the menu shows it
    }
    QCOMPARE(vistas, QStringList({"Copiar la lectura\tCtrl+C", "Imprimir…\tCtrl+P",
                                  "Guardar como PDF…\tCtrl+S", "Guardar en el diario…\tCtrl+D"}));
    QGuiApplication::clipboard()->clear();
    menu->actions().constFirst()->trigger();
    menu->close();
    QCOMPARE(QGuiApplication::clipboard()->text().section(u'\n', 0, 0),
             QStringLiteral("Lectura de tarot"));
}

// The PDF holds the reading's texts in order on a page of `tamano` ("595.276 x 841.89"), and
// each face stands where the page puts it.
void TestGuardar::comprobarPdf(const QString& ruta, const QString& tamano) {
    QVERIFY2(QFileInfo(ruta).size() > 0, qPrintable(ruta));
    const QString info = QString::fromUtf8(correr(QStringLiteral("pdfinfo"), {ruta}));
    QVERIFY2(info.contains(QStringLiteral("Page size:       %1").arg(tamano)), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +1\n"))), qPrintable(info));

    const QString texto = QString::fromUtf8(correr(QStringLiteral("pdftotext"), {ruta, "-"}));
    QCOMPARE(
        faltaEnOrden(texto, QStringList{QStringLiteral("Lectura de tarot"),
                                        fechaLecturaSola(lectura->acciones->lectura().cuando)} +
                                lecturaEsperada(*baraja)),
        QString());

    // Rendered at 144 dpi: two pixels to the point.
    const QString png = carpeta.filePath(QStringLiteral("pagina"));
    correr(QStringLiteral("pdftoppm"), {"-r", "144", "-png", "-singlefile", ruta, png});
    const QImage pagina(png + QStringLiteral(".png"));
    QVERIFY(!pagina.isNull());
    const QSizeF puntos(tamano.section(u' ', 0, 0).toDouble(),
                        tamano.section(u' ', 2, 2).toDouble());
    const qreal margen = 15 * 72 / 25.4;
    const DisposicionPagina d = disponerPagina(
        QRectF(margen, margen, puntos.width() - 2 * margen, puntos.height() - 2 * margen), 1.0);
    for (int k = 0; k < numPosiciones; ++k) {
        const QRectF r = d.imagenes[std::size_t(k)];
        const QRect donde(QRectF(r.topLeft() * 2, r.size() * 2).toAlignedRect());
        const int numero = baraja->numeroEnPosicion(k);
        const double propia = diferencia(pagina, donde, cara(numero, 2.0));
        // Its own face differs by about 10, the nearest other face by 28 or more.
        QVERIFY2(propia < 16, qPrintable(QStringLiteral("posición %1: %2").arg(k).arg(propia)));
        for (int otra = 0; otra < numCaras; ++otra)
            if (otra != numero)
                QVERIFY(diferencia(pagina, donde, cara(otra, 2.0)) > 20);
    }
}

void TestGuardar::guardarPdf_data() {
    QTest::addColumn<QLocale>("idioma");
    QTest::addColumn<QString>("tamano");
    QTest::newRow("A4 en España") << QLocale(QLocale::Spanish, QLocale::Spain)
                                  << QStringLiteral("595 x 842");
    QTest::newRow("Carta en Estados Unidos")
        << QLocale(QLocale::Spanish, QLocale::UnitedStates) << QStringLiteral("612 x 792");
}

void TestGuardar::guardarPdf() {
    QFETCH(QLocale, idioma);
    QFETCH(QString, tamano);
    QLocale::setDefault(idioma);
    const QString ruta = carpeta.filePath(QStringLiteral("lectura.pdf"));
    QString propuesta;
    lectura->acciones->pedirRuta = [&](QWidget* padre, const QString& p) {
        [&] { QCOMPARE(padre, lectura); }();
        propuesta = p;
        return ruta;
    };
    QTest::keyClick(lectura->ScrollBox1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(QFileInfo(propuesta).fileName(),
             lectura->acciones->lectura().cuando.toString(
                 QStringLiteral("'Lectura de tarot 'yyyy-MM-dd HH.mm'.pdf'")));
    comprobarPdf(ruta, tamano);
    QVERIFY(lectura->isVisible());
    QCOMPARE(avisado(), AccionesLectura::guardadaComoPdf);
    // Only the PDF: no temporary file is left beside it.
    QCOMPARE(QDir(carpeta.path()).entryList({"lectura*"}, QDir::Files), QStringList{"lectura.pdf"});
}

// The save dialog starts where the run's last PDF went, and the same reading saved there again
// is offered a name of its own, "… (2).pdf", not the first one's and a question about it.
void TestGuardar::guardarOtraVez() {
    QTemporaryDir otra;
    QStringList propuestas;
    lectura->acciones->pedirRuta = [&](QWidget*, const QString& p) {
        propuestas << p;
        // The first time, the name proposed in a folder of the user's choosing.
        return propuestas.size() == 1 ? QDir(otra.path()).filePath(QFileInfo(p).fileName()) : p;
    };
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(lectura->ScrollBox1, Qt::Key_S, Qt::ControlModifier);
    const QString nombre = nombreArchivoPdf(lectura->acciones->lectura().cuando);
    const QString base = QFileInfo(nombre).completeBaseName();
    QCOMPARE(propuestas.size(), 3);
    QCOMPARE(QFileInfo(propuestas[0]).fileName(), nombre); // where documents go
    QCOMPARE(propuestas.mid(1), (QStringList{QDir(otra.path()).filePath(base + " (2).pdf"),
                                             QDir(otra.path()).filePath(base + " (3).pdf")}));
    QCOMPARE(QDir(otra.path()).entryList(QDir::Files).size(), 3);
}

void TestGuardar::imprimirSegunLaImpresora() {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); // A4, unless the printer says
    const QString ruta = carpeta.filePath(QStringLiteral("impresa.pdf"));
    lectura->acciones->prepararImpresora = [&](QPrinter& impresora, QWidget*) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(ruta);
        impresora.setPageSize(QPageSize(QPageSize::Letter));
        return true;
    };
    QTest::keyClick(lectura->ScrollBox1, Qt::Key_P, Qt::ControlModifier);
    comprobarPdf(ruta, QStringLiteral("612 x 792"));
    QCOMPARE(QDir(carpeta.path()).entryList({"impresa*"}, QDir::Files), QStringList{"impresa.pdf"});
    QCOMPARE(avisado(), AccionesLectura::guardadaComoPdf); // a PDF, printed to a file
}

void TestGuardar::cancelarNoHaceNada() {
    bool pedida = false, preparada = false;
    lectura->acciones->pedirRuta = [&](QWidget*, const QString&) {
        pedida = true;
        return QString();
    };
    lectura->acciones->prepararImpresora = [&](QPrinter& impresora, QWidget*) {
        preparada = true;
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(carpeta.filePath(QStringLiteral("impresa.pdf")));
        return false;
    };
    QTest::keyClick(lectura->ScrollBox1, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(lectura->ScrollBox1, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(pedida && preparada);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(lectura->isVisible());
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(avisado(), QString());
}

void TestGuardar::errorAlGuardar_data() {
    QTest::addColumn<QString>("ruta"); // inside the scratch folder unless absolute
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<bool>("lleno");
    QTest::addColumn<bool>("imprimir"); // printed to a file instead of saved
    // The tests run as root, who may write almost anywhere: these fail for root too.
    QTest::newRow("dentro de un archivo")
        << "archivo/lectura.pdf"
        << "una parte de la ruta no es una carpeta" << false << false;
    // A folder named as long as a Windows user's often is: its line still fits the box.
    const QString lejos = QStringLiteral(
        "no existe/OneDrive - Personal/Documentos/Lecturas de tarot/2024/lectura.pdf");
    QTest::newRow("carpeta que no existe") << lejos << "la carpeta no existe" << false << false;
    QTest::newRow("sistema de archivos del núcleo")
        << "/proc/lectura.pdf"
        << "no se pueden crear archivos en esa carpeta" << false << false;
    // A write that fails halfway, as on a full disk: a file size limit below the PDF's size.
    QTest::newRow("escritura a medias")
        << "lectura.pdf"
        << "el archivo supera el tamaño máximo permitido" << true << false;
    // Printed to a file, the PDF takes the same way as a saved one.
    QTest::newRow("imprimir en un archivo, a medias")
        << "impresa.pdf"
        << "el archivo supera el tamaño máximo permitido" << true << true;
    QTest::newRow("imprimir en una carpeta que no existe")
        << lejos << "la carpeta no existe" << false << true;
}

void TestGuardar::errorAlGuardar() {
    QFETCH(QString, ruta);
    QFETCH(QString, motivo);
    QFETCH(bool, lleno);
    QFETCH(bool, imprimir);
    {
        QFile archivo(carpeta.filePath(QStringLiteral("archivo")));
        QVERIFY(archivo.open(QIODevice::WriteOnly));
    }
    if (!QDir::isAbsolutePath(ruta))
        ruta = carpeta.filePath(ruta);
    lectura->acciones->pedirRuta = [&](QWidget*, const QString&) { return ruta; };
    lectura->acciones->prepararImpresora = [&](QPrinter& impresora, QWidget*) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(ruta);
        return true;
    };

    std::optional<LimiteDeTamano> limite;
    if (lleno) {
        limite.emplace(20000);
        QVERIFY(limite->puesto);
    }
    const QFileInfo donde(ruta);
    const QString lineaCarpeta =
        QStringLiteral("Carpeta: ") + QDir::toNativeSeparators(donde.absolutePath());
    QString mensaje;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    int ancho = 0, cabe = 0;
    AlAbrirseModal cerrar([&](QWidget* modal) {
        if (auto* caja = qobject_cast<QMessageBox*>(modal)) {
            mensaje = textoDeCaja(caja);
            icono = caja->icon();
            const auto* texto = caja->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ancho = texto->fontMetrics().horizontalAdvance(lineaCarpeta);
            cabe = texto->contentsRect().width();
        }
        modal->close();
    });
    QTest::keyClick(lectura->ScrollBox1, imprimir ? Qt::Key_P : Qt::Key_S, Qt::ControlModifier);
    limite.reset();
    QTRY_VERIFY(!mensaje.isEmpty());
    QCOMPARE(icono, QMessageBox::Warning);
    // The reason ends the first sentence; the file and its folder follow, a line each.
    QCOMPARE(mensaje, QStringLiteral("%1: %2.\nArchivo: %3\n%4")
                          .arg(imprimir ? "No se ha podido imprimir la lectura en un archivo"
                                        : "No se ha podido guardar la lectura",
                               motivo, donde.fileName(), lineaCarpeta));
    QVERIFY2(ancho <= cabe, qPrintable(QStringLiteral("%1 px en %2").arg(ancho).arg(cabe)));
    QVERIFY(!QFileInfo::exists(ruta));
    QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
             QStringList{"archivo"});
    QVERIFY(lectura->isVisible());
    QCOMPARE(avisado(), QString());
}

// Nothing to print on: a PDF printer with no file, the way a printer's name could be empty.
void TestGuardar::impresoraQueFalla() {
    lectura->acciones->prepararImpresora = [](QPrinter& impresora, QWidget*) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QString());
        return true;
    };
    QString mensaje;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    AlAbrirseModal cerrar([&](QWidget* modal) {
        if (auto* caja = qobject_cast<QMessageBox*>(modal)) {
            mensaje = textoDeCaja(caja);
            icono = caja->icon();
        }
        modal->close();
    });
    QTest::keyClick(lectura->ScrollBox1, Qt::Key_P, Qt::ControlModifier);
    QTRY_COMPARE(mensaje, QStringLiteral("No se ha podido imprimir la lectura."));
    QCOMPARE(icono, QMessageBox::Warning);
}

// A print module left by another build, with another agreement, is never called: the next one
// found, of this build, is taken.
void TestGuardar::moduloDeOtraCompilacion() {
    const QString otra = QStringLiteral(MODULO_DE_OTRA_COMPILACION);
    const QString buena = QStringLiteral(MODULO_IMPRESION);
    const ModuloImpresion sola = cargarModuloImpresion({otra});
    QVERIFY(!sola.imprimir);
    QCOMPARE(sola.motivo,
             QStringLiteral("el módulo de impresión «%1» es de otra versión de Vironda").arg(otra));
    const ModuloImpresion despues = cargarModuloImpresion({otra, buena});
    QVERIFY(despues.imprimir);
    QVERIFY(despues.motivo.isEmpty());
}

void TestGuardar::carpetaDelDiario_data() {
    QTest::addColumn<QString>("dentro"); // the journal's folder, inside the scratch folder
    QTest::addColumn<Motivo>("motivo");
    QTest::addColumn<QString>("dicho"); // %1: the folder where making it stopped
    QTest::newRow("sin permiso")
        << "falta/vironda" << Motivo::sinPermiso
        << "No se ha podido guardar la lectura en el diario: no se puede crear su carpeta en "
           "«%1», porque no tienes permiso para escribir en esa carpeta.";
    QTest::newRow("carpeta que no admite carpetas")
        << "vironda" << Motivo::carpetaNoExiste
        << "No se ha podido guardar la lectura en el diario: no se puede crear su carpeta en "
           "«%1», porque esa carpeta no admite carpetas nuevas.";
    QTest::newRow("un archivo en el camino")
        << "viejo.pdf/vironda" << Motivo::rutaNoEsCarpeta
        << "No se ha podido guardar la lectura en el diario: su carpeta iría dentro de «%1», "
           "que no es una carpeta.";
}

// The journal's folder could not be made: the message names the folder that refused it, the
// nearest one on its way that is there, in one sentence.
void TestGuardar::carpetaDelDiario() {
    QFETCH(QString, dentro);
    QFETCH(Motivo, motivo);
    QFETCH(QString, dicho);
    { std::ofstream(carpeta.filePath(QStringLiteral("viejo.pdf")).toStdString()) << "x"; }
    const QString ruta = carpeta.filePath(dentro + QStringLiteral("/diario.sqlite"));
    const QString donde = dentro.startsWith(QStringLiteral("viejo.pdf"))
                              ? carpeta.filePath(QStringLiteral("viejo.pdf"))
                              : carpeta.path();
    const FalloDiario f{Problema::sinCarpeta, {motivo, {}}, 0};
    QCOMPARE(mensajeDeFallo(f, UsoDiario::guardar, ruta.toStdString()),
             dicho.arg(QDir::toNativeSeparators(donde)));
}

VIRONDA_TEST_MAIN(TestGuardar)
#include "tst_guardar.moc"
