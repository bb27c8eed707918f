// Writing a file whole or not at all, and the reason told when it cannot be: taken from the
// failed call, so that it reads the same in any language.
#include "Escritura.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <optional>
#include <sys/stat.h>
#ifndef _WIN32
#include "LimiteDeTamano.h"
#endif

namespace fs = std::filesystem;

// Motivo travels through a test table, in by addColumn and out by QFETCH, and both go by Qt's
// metatype system.
Q_DECLARE_METATYPE(Motivo)

class TestEscritura : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and again before each row of a table, so no row
    // sees files left by another.
    void init();
    void escribeEntero();
    void respetaLosPermisosDeLoQueSustituye();
    void fallos_data();
    void fallos();
    void motivoDelSistemaComoUltimoRecurso();

private:
    // Replaced in init(); destroying the former QTemporaryDir removes its folder with whatever the
    // last test wrote.
    std::unique_ptr<QTemporaryDir> carpeta;
    fs::path en(const char* nombre) const {
        return fs::path(carpeta->path().toStdString()) / nombre;
    }
    // Hidden files are listed too, so that a temporary file with a dot name counts as left over.
    // Folders are not listed.
    QStringList archivos() const {
        return QDir(carpeta->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// Binary, so that the bytes are compared with no line ending changed. A file that cannot be opened
// reads as an empty string.
static std::string leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Well above the 20000 given to LimiteDeTamano in fallos(), so that a limited write must stop
// partway.
static const std::string contenido(100000, 'x');

void TestEscritura::init() {
    carpeta = std::make_unique<QTemporaryDir>();
    QVERIFY(carpeta->isValid());
}

void TestEscritura::escribeEntero() {
    const fs::path ruta = en("lectura.pdf");
    // The first pass creates the file and the second replaces it with four bytes: any rest of the
    // 100000 earlier ones would show in the comparison.
    for (const std::string& datos : {contenido, std::string("otra")}) {
        // An empty result means success; a value carries the failure.
        QVERIFY(!escribirArchivo(ruta, datos));
        QCOMPARE(leer(ruta), datos);
    }
    QCOMPARE(archivos(), QStringList{"lectura.pdf"}); // nothing left beside it
}

void TestEscritura::respetaLosPermisosDeLoQueSustituye() {
#ifdef _WIN32
    QSKIP("Windows keeps no such permission bits");
#else
    const fs::path nuevo = en("nuevo.pdf"), viejo = en("viejo.pdf");
    { std::ofstream(viejo) << "antes"; }
    // Set with chmod, which the process's umask does not touch, so the starting mode is exactly
    // 0640.
    QCOMPARE(chmod(viejo.c_str(), 0640), 0);
    QVERIFY(!escribirArchivo(viejo, contenido));
    QVERIFY(!escribirArchivo(nuevo, contenido));
    struct stat v {
    }, n{};
    QCOMPARE(stat(viejo.c_str(), &v), 0);
    QCOMPARE(stat(nuevo.c_str(), &n), 0);
    QCOMPARE(v.st_mode & 0777, 0640u);
    // umask can only be read by setting it, so the old mask is put straight back. With a mask of
    // 022 the new file must have 0666 & ~022 = 0644.
    const mode_t mascara = umask(0);
    umask(mascara);
    QCOMPARE(n.st_mode & 0777, 0666u & ~mascara);
#endif
}

void TestEscritura::fallos_data() {
    QTest::addColumn<QString>("ruta"); // inside the scratch folder unless absolute
    QTest::addColumn<Motivo>("motivo");
    QTest::addColumn<QString>("explicado");
    QTest::addColumn<bool>("lleno");
    // The tests run as root, who may write almost anywhere: these fail for root too.
    QTest::newRow("dentro de un archivo") << "viejo.pdf/lectura.pdf" << Motivo::rutaNoEsCarpeta
                                          << "una parte de la ruta no es una carpeta" << false;
    QTest::newRow("carpeta que no existe")
        << "no-existe/lectura.pdf" << Motivo::carpetaNoExiste << "la carpeta no existe" << false;
#ifndef _WIN32
    QTest::newRow("carpeta que no admite archivos")
        << "/proc/lectura.pdf" << Motivo::carpetaSinArchivos
        << "no se pueden crear archivos en esa carpeta" << false;
#endif
    // This folder is made by fallos() before the write.
    QTest::newRow("una carpeta con ese nombre")
        << "carpeta" << Motivo::esUnaCarpeta << "ya hay una carpeta con ese nombre" << false;
    // 300 letters, past the 255 that common file systems allow for one name.
    QTest::newRow("nombre demasiado largo")
        << QString(300, QLatin1Char('a')) << Motivo::nombreDemasiadoLargo
        << "el nombre es demasiado largo" << false;
#ifndef _WIN32
    // A write that fails halfway, as on a full disk, over a file that must survive it.
    QTest::newRow("escritura a medias") << "viejo.pdf" << Motivo::demasiadoGrande
                                        << "el archivo supera el tamaño máximo permitido" << true;
#endif
}

void TestEscritura::fallos() {
    QFETCH(QString, ruta);
    QFETCH(Motivo, motivo);
    QFETCH(QString, explicado);
    QFETCH(bool, lleno);
    { std::ofstream(en("viejo.pdf")) << "antes"; }
    QVERIFY(QDir(carpeta->path()).mkdir(QStringLiteral("carpeta")));
    const fs::path destino =
        QDir::isAbsolutePath(ruta) ? fs::path(ruta.toStdString()) : en(ruta.toUtf8().constData());
#ifdef _WIN32
    Q_UNUSED(lleno);
    const auto fallo = escribirArchivo(destino, contenido);
#else
    // Optional, so that the limit exists just around the one write that needs it.
    std::optional<LimiteDeTamano> limite;
    if (lleno) {
        limite.emplace(20000);
        QVERIFY(limite->puesto);
    }
    const auto fallo = escribirArchivo(destino, contenido);
    // Ended before the checks, which must not run under the limit.
    limite.reset();
#endif
    QVERIFY(fallo.has_value());
    QCOMPARE(fallo->motivo, motivo);
    QCOMPARE(QString::fromStdString(explicar(*fallo)), explicado);
    // Whatever the row, the file that was there keeps its content, and no partly written one is
    // left beside it.
    QCOMPARE(leer(en("viejo.pdf")), std::string("antes"));
    QCOMPARE(archivos(), QStringList{"viejo.pdf"});
}

void TestEscritura::motivoDelSistemaComoUltimoRecurso() {
    // No reason of ours for it: the system's own words, without their full stop, since the
    // caller's sentence ends with one.
    const FalloEscritura raro = falloDeErrno(EPROTO);
    QCOMPARE(raro.motivo, Motivo::otro);
    const QString dicho = QString::fromStdString(explicar(raro));
    QVERIFY(!dicho.isEmpty());
    QVERIFY2(!dicho.endsWith(QLatin1Char('.')), qPrintable(dicho));
    // The stop is found even with a line ending after it, the way Windows ends its messages.
    QCOMPARE(QString::fromStdString(explicar({Motivo::otro, "Algo falló.\r\n"})),
             QStringLiteral("Algo falló"));
    // With no text from the system either, a general phrase is used, so the caller's sentence is
    // never left without a reason.
    QCOMPARE(QString::fromStdString(explicar({Motivo::otro, {}})),
             QStringLiteral("error de escritura"));
}

QTEST_GUILESS_MAIN(TestEscritura)
#include "tst_escritura.moc"
