/*
 * Turns a reading into the two forms the clipboard can offer. datosParaCopiar puts both into one
 * QMimeData, so the program pasted into takes the one it can show. Both forms begin with the same
 * title and date line and then follow the positions in array order. The HTML carries its pictures
 * inline as base64, so it needs no file beside it.
 */
#include "Copia.h"

#include "Imagenes.h"

#include <QBuffer>
#include <QMimeData>

QString textoPlano(const Lectura& lectura) {
    QString t = tituloLectura + u'\n' + fechaYOrigen(lectura) + u'\n';
    // The three-argument arg() fills its markers in one pass, so a "%1" inside a card's own text
    // stays as written.
    for (const PosicionLeida& p : lectura.posiciones)
        t += QStringLiteral("\n%1: %2\n%3\n").arg(p.titulo, p.nombre, p.texto);
    return t;
}

QString html(const Lectura& lectura) {
    QString h =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                       "<title>%1</title></head>\n<body>\n<h1>%1</h1>\n<p>%2</p>\n<table>\n")
            .arg(tituloLectura.toHtmlEscaped(), fechaYOrigen(lectura));
    for (const PosicionLeida& p : lectura.posiciones) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        caraOVacia(p.numero, 2.0).save(&png, "PNG");
        // The double-size picture at the window's size: sharp on paper and on dense screens.
        h += QStringLiteral(
                 "<tr><td valign=\"top\"><img src=\"data:image/png;base64,%1\" "
                 "width=\"80\" height=\"130\" alt=\"%2\"></td>\n"
                 "<td valign=\"top\"><h2>%3</h2>\n<p><b>%2</b></p>\n<p>%4</p></td></tr>\n")
                 .arg(QString::fromLatin1(png.data().toBase64()), p.nombre.toHtmlEscaped(),
                      p.titulo.toHtmlEscaped(), p.texto.toHtmlEscaped());
    }
    return h + QStringLiteral("</table>\n</body></html>\n");
}

QMimeData* datosParaCopiar(const Lectura& lectura) {
    auto* datos = new QMimeData;
    datos->setText(textoPlano(lectura));
    datos->setHtml(html(lectura));
    return datos;
}
