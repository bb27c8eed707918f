#include "AccionesLectura.h"

#include "Plataforma.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace {

QString dialogoGuardar(QWidget* padre, const QString& propuesta) {
    QFileDialog dialogo(padre, QStringLiteral("Guardar la lectura como PDF"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilter(QStringLiteral("Documentos PDF (*.pdf)"));
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    const QFileInfo archivo(propuesta);
    dialogo.setDirectory(archivo.absolutePath());
    dialogo.selectFile(archivo.fileName());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().constFirst();
}

bool dialogoImprimir(QPrinter& impresora, QWidget* padre) {
    QPrintDialog dialogo(&impresora, padre);
    dialogo.setWindowTitle(QStringLiteral("Imprimir la lectura"));
    // One page: nothing to choose a range from.
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                       QAbstractPrintDialog::PrintCollateCopies);
    return dialogo.exec() == QDialog::Accepted;
}

} // namespace

AccionesLectura::AccionesLectura(QWidget* ventana)
    : QObject(ventana), pedirRuta(dialogoGuardar), prepararImpresora(dialogoImprimir),
      ventana(ventana) {
    const auto accion = [&](const QString& texto, QKeySequence::StandardKey tecla,
                            void (AccionesLectura::*hacer)()) {
        auto* a = new QAction(texto, this);
        a->setShortcut(tecla);
        a->setShortcutVisibleInContextMenu(true);
        connect(a, &QAction::triggered, this, hacer);
        ventana->addAction(a);
        return a;
    };
    copiar = accion(QStringLiteral("&Copiar la lectura"), QKeySequence::Copy,
                    &AccionesLectura::copiarLectura);
    imprimir = accion(QStringLiteral("&Imprimir…"), QKeySequence::Print,
                      &AccionesLectura::imprimirLectura);
    guardarPdf = accion(QStringLiteral("&Guardar como PDF…"), QKeySequence::Save,
                        &AccionesLectura::guardarComoPdf);
    // Right-clicks anywhere in the window that nothing else takes reach it.
    ventana->installEventFilter(this);
}

void AccionesLectura::leer(const vcartas& baraja) {
    leida = Lectura::de(baraja, QDateTime::currentDateTime());
}

QString AccionesLectura::rutaPropuesta(const QDateTime& cuando) {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        carpeta = QDir::homePath();
    return QDir(carpeta).filePath(nombreArchivoPdf(cuando));
}

bool AccionesLectura::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ventana && evento->type() == QEvent::ContextMenu) {
        if (!menu) {
            menu = new QMenu(ventana);
            menu->addActions({copiar, imprimir, guardarPdf});
        }
        menu->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void AccionesLectura::copiarLectura() {
    QGuiApplication::clipboard()->setMimeData(datosParaCopiar(leida));
}

void AccionesLectura::imprimirLectura() {
    QPrinter impresora(QPrinter::HighResolution);
    // Whole, with its suffix: printing to a file swaps the last suffix for ".pdf", and the
    // time's "HH.MM" would lose its minutes.
    impresora.setDocName(nombreArchivoPdf(leida.cuando));
    impresora.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    if (!prepararImpresora(impresora, ventana))
        return;
    QPainter p;
    if (!p.begin(&impresora)) {
        mostrarInformacion(ventana, QStringLiteral("No se ha podido imprimir la lectura en «%1».")
                                        .arg(impresora.printerName()));
        return;
    }
    // The painter's origin is the corner of the printable area.
    const QRect area = impresora.pageLayout().paintRectPixels(impresora.resolution());
    pintarPagina(p, QRectF(QPointF(0, 0), area.size()), impresora.resolution() / 72.0, leida);
    p.end();
}

void AccionesLectura::guardarComoPdf() {
    const QString ruta = pedirRuta(ventana, rutaPropuesta(leida.cuando));
    if (ruta.isEmpty())
        return;
    QString motivo;
    if (!::guardarPdf(leida, ruta, paginaPorDefecto(), motivo))
        mostrarInformacion(ventana,
                           QStringLiteral("No se ha podido guardar la lectura en «%1»: %2.")
                               .arg(QDir::toNativeSeparators(ruta), motivo));
}
