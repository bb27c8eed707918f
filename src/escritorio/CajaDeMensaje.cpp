#include "CajaDeMensaje.h"

#include "Maximizado.h"
#include "OcultarEnWayland.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace {

void mostrarCaja(QMessageBox::Icon icono, QWidget* padre, const QString& mensaje,
                 const QStringList& lineas = {}) {
    OcultableEnWayland<QMessageBox> caja(icono, QCoreApplication::applicationName(), QString(),
                                         QMessageBox::Ok, padre);
    if (lineas.isEmpty()) {
        caja.setTextFormat(Qt::PlainText);
        caja.setText(mensaje);
    } else {
        // Rich text, for a paragraph that is not wrapped; the box is as wide as its longest
        // line that cannot be wrapped.
        const auto html = [](const QString& texto) {
            return texto.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        };
        // A line wider than the text's room in the widest box Qt makes (the screen's width up
        // to 1024 pixels, else 480 less, and 1000 at most; less the icon and margins) wraps as
        // the rest: Qt would cut it otherwise.
        const QScreen* pantalla = padre ? padre->screen() : QGuiApplication::primaryScreen();
        const int ancho = pantalla->availableGeometry().width();
        const int masAncha = (ancho <= 1024 ? ancho : std::min(ancho - 480, 1000)) - 150;
        bool caben = true;
        for (const QString& l : lineas)
            caben = caben && caja.fontMetrics().horizontalAdvance(l) <= masAncha;
        caja.setTextFormat(Qt::RichText);
        caja.setText(QStringLiteral("<p>%1</p><p style=\"white-space:%2\">%3</p>")
                         .arg(html(mensaje),
                              caben ? QStringLiteral("pre") : QStringLiteral("normal"),
                              html(lineas.join(u'\n'))));
    }
    admitirMaximizado(&caja);
    caja.exec();
}

} // namespace

void mostrarInformacion(QWidget* padre, const QString& mensaje) {
    mostrarCaja(QMessageBox::Information, padre, mensaje);
}

void mostrarAviso(QWidget* padre, const QString& mensaje, const QStringList& lineas) {
    mostrarCaja(QMessageBox::Warning, padre, mensaje, lineas);
}

void mostrarErrorEnCaja(QWidget* padre, const QString& mensaje) {
    mostrarCaja(QMessageBox::Critical, padre, mensaje);
}

QString conPuntoFinal(const QString& frase) {
    qsizetype fin = frase.size();
    while (fin > 0 && (frase[fin - 1].isSpace() || frase[fin - 1] == u'.'))
        --fin;
    return frase.left(fin) + u'.';
}

QStringList archivoYCarpeta(const QString& ruta) {
    const QFileInfo archivo(ruta);
    return {QStringLiteral("Archivo: ") + archivo.fileName(),
            QStringLiteral("Carpeta: ") + QDir::toNativeSeparators(archivo.absolutePath())};
}
