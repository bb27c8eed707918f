#include "Pdf.h"

#include "Pagina.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <array>
#include <utility>

namespace {

// The system's reasons come in English whatever the language, but for the four that Qt words
// itself and its translation gives in Spanish. Those a user meets when saving, in our Spanish.
bool esMotivo(const QString& sistema, const char* ingles) {
    return sistema.compare(QLatin1String(ingles), Qt::CaseInsensitive) == 0 ||
           sistema == QCoreApplication::translate("QIODevice", ingles);
}

QString motivoEnEspanol(const QString& sistema, const QString& ruta) {
    // Some folders refuse new files this way too, /proc among them.
    if (esMotivo(sistema, "No such file or directory") &&
        QFileInfo(QFileInfo(ruta).absolutePath()).isDir())
        return QStringLiteral("no se pueden crear archivos en esa carpeta");
    static const std::array<std::pair<const char*, const char*>, 9> motivos = {{
        {"Permission denied", "no tienes permiso para escribir en esa carpeta"},
        {"No such file or directory", "la carpeta no existe"},
        {"Not a directory", "una parte de la ruta no es una carpeta"},
        {"No space left on device", "no queda espacio en el disco"},
        {"Disk quota exceeded", "se ha agotado el espacio de disco permitido"},
        {"File too large", "el archivo supera el tamaño máximo permitido"},
        {"Read-only file system", "el disco es de solo lectura"},
        {"Is a directory", "ya hay una carpeta con ese nombre"},
        {"File name too long", "el nombre es demasiado largo"},
    }};
    for (const auto& [ingles, espanol] : motivos)
        if (esMotivo(sistema, ingles))
            return QString::fromUtf8(espanol);
    return sistema.isEmpty() ? QStringLiteral("error de escritura") : sistema;
}

} // namespace

QByteArray pdf(const Lectura& lectura, const QPageLayout& pagina) {
    QBuffer datos;
    datos.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&datos);
    pdf.setResolution(300);
    pdf.setPageLayout(pagina);
    pdf.setTitle(QStringLiteral("%1, %2").arg(tituloLectura, fechaLectura(lectura.cuando)));
    pdf.setCreator(QStringLiteral("Vironda"));
    QPainter p(&pdf);
    // The painter's origin is the corner of the printable area.
    const QRect area = pagina.paintRectPixels(pdf.resolution());
    pintarPagina(p, QRectF(QPointF(0, 0), area.size()), pdf.resolution() / 72.0, lectura);
    p.end();
    return datos.data();
}

bool guardarPdf(const Lectura& lectura, const QString& ruta, const QPageLayout& pagina,
                QString& motivo) {
    // Made in memory first: Qt's PDF writer takes a short write for a whole one, and
    // would leave a cut file looking saved.
    const QByteArray datos = pdf(lectura, pagina);
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) {
        motivo = motivoEnEspanol(archivo.errorString(), ruta);
        return false;
    }
    // A short write is retried, so that a full disk ends in an error that says why.
    for (qint64 hecho = 0; hecho < datos.size();) {
        const qint64 n = archivo.write(datos.constData() + hecho, datos.size() - hecho);
        if (n <= 0) {
            motivo = motivoEnEspanol(archivo.errorString(), ruta);
            return false; // the temporary file goes with `archivo`
        }
        hecho += n;
    }
    if (!archivo.flush() || !archivo.commit()) {
        motivo = motivoEnEspanol(archivo.errorString(), ruta);
        return false;
    }
    return true;
}
