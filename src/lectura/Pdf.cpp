#include "Pdf.h"

#include "Escritura.h"
#include "Pagina.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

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
#ifdef _WIN32
    const std::filesystem::path destino(ruta.toStdWString());
#else
    const std::filesystem::path destino(QFile::encodeName(ruta).toStdString());
#endif
    const auto fallo = escribirArchivo(destino, std::span(datos.constData(), datos.size()));
    if (fallo)
        motivo = QString::fromStdString(explicar(*fallo));
    return !fallo;
}
