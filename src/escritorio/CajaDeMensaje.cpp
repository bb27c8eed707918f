#include "CajaDeMensaje.h"

#include "Maximizado.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// The widest line kept whole: past it, a line wraps as the rest, rather than run out of a box
// as wide as Qt lets it be.
constexpr int lineaMasAncha = 800;

void mostrarCaja(QMessageBox::Icon icono, QWidget* padre, const QString& mensaje,
                 const QStringList& lineas = {}) {
    QMessageBox caja(icono, QCoreApplication::applicationName(), QString(), QMessageBox::Ok, padre);
    if (lineas.isEmpty()) {
        caja.setTextFormat(Qt::PlainText);
        caja.setText(mensaje);
    } else {
        // Rich text, for a paragraph that is not wrapped; the box is as wide as its longest
        // line that cannot be wrapped.
        const auto html = [](const QString& texto) {
            return texto.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        };
        bool caben = true;
        for (const QString& l : lineas)
            caben = caben && caja.fontMetrics().horizontalAdvance(l) <= lineaMasAncha;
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
