/*
 * Holds one reading, `leida`, and sends it to the clipboard, a printer, a PDF or the journal. Both
 * leer() overloads replace it whole, so one of them has to run before the actions have a reading
 * to work on. Saving as PDF and printing to a file meet in guardarEn(), which writes the file and
 * reports the result. Keeping in the journal also changes `leida`, so what is done next starts
 * from the question, notes and id just kept.
 */
#include "AccionesLectura.h"

#include "AvisoBreve.h"
#include "CajaDeMensaje.h"
#include "Copia.h"
#include "GuardarEnDiario.h"
#include "ModuloImpresion.h"
#include "OcultarEnWayland.h"
#include "Pagina.h"
#include "Pdf.h"
#include "TextoDelDiario.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QStandardPaths>

namespace {

// The default for pedirRuta. The proposal is split because the dialog takes its folder and its
// file name separately.
QString dialogoGuardar(QWidget* padre, const QString& propuesta) {
    OcultableEnWayland<QFileDialog> dialogo(padre, QStringLiteral("Guardar la lectura como PDF"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilter(QStringLiteral("Documentos PDF (*.pdf)"));
    // Added to a name typed without a suffix: "lunes" comes back as "lunes.pdf".
    dialogo.setDefaultSuffix(QStringLiteral("pdf"));
    const QFileInfo archivo(propuesta);
    dialogo.setDirectory(archivo.absolutePath());
    dialogo.selectFile(archivo.fileName());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().constFirst();
}

} // namespace

const QString AccionesLectura::copiada = QStringLiteral("Lectura copiada en el portapapeles.");
const QString AccionesLectura::guardadaComoPdf = QStringLiteral("Lectura guardada como PDF.");
const QString AccionesLectura::guardadaEnDiario = QStringLiteral("Lectura guardada en el diario.");

AccionesLectura::AccionesLectura(QWidget* ventana, AvisoBreve* aviso, Diario* diario)
    : QObject(ventana), pedirRuta(dialogoGuardar), ventana(ventana), aviso(aviso), diario(diario) {
    // Each action is added to the window itself, so its shortcut works before the context menu has
    // ever been made.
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
    // UnknownKey stands for no standard shortcut, so the action starts without one and gets Ctrl+D
    // just below.
    guardarDiario = accion(QStringLiteral("Guardar en el &diario…"), QKeySequence::UnknownKey,
                           &AccionesLectura::guardarEnElDiario);
    guardarDiario->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // With a null journal the action is greyed in the menu and its shortcut does nothing.
    guardarDiario->setEnabled(diario);
    // Right-clicks anywhere in the window that nothing else takes reach it.
    ventana->installEventFilter(this);
}

void AccionesLectura::leer(const vcartas& baraja, const QDateTime& cuando, Origen origen) {
    leida = Lectura::de(baraja, cuando, origen);
}

void AccionesLectura::leer(const Lectura& guardada) {
    leida = guardada;
}

// The remembered folder is checked each time, since it may have been removed since the last save.
QString AccionesLectura::rutaPropuesta(const QDateTime& cuando) {
    QString carpeta = carpetaUsada;
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        carpeta = QDir::homePath();
    const QDir dentro(carpeta);
    const QString nombre = nombreArchivoPdf(cuando);
    // Saved again, the reading gets a name of its own rather than a question about the first.
    const QString base = QFileInfo(nombre).completeBaseName();
    QString ruta = dentro.filePath(nombre);
    // With "X.pdf" and "X (2).pdf" already there, n = 2 is taken and n = 3 gives "X (3).pdf",
    // which ends the loop. The search stops at 999, and that name is then proposed even if it is
    // taken.
    for (int n = 2; QFileInfo::exists(ruta) && n < 1000; ++n)
        ruta = dentro.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    return ruta;
}

bool AccionesLectura::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ventana && evento->type() == QEvent::ContextMenu) {
        if (!menu) {
            menu = new QMenu(ventana);
            menu->addActions({copiar, imprimir, guardarPdf, guardarDiario});
        }
        // popup() returns at once, and the menu is kept for the next right-click. It holds the
        // window's own actions, so both share one enabled state.
        menu->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

void AccionesLectura::copiarLectura() {
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(datosParaCopiar(leida));
    aviso->mostrar(copiada);
}

void AccionesLectura::imprimirLectura() {
    const ModuloImpresion& modulo = moduloImpresion();
    if (!modulo.imprimir) {
        mostrarAviso(ventana,
                     conPuntoFinal(QStringLiteral("No se puede imprimir: %1").arg(modulo.motivo)));
        return;
    }
    // Whole, with its suffix: printing to a file swaps the last suffix for ".pdf", and the
    // time's "HH.MM" would lose its minutes.
    const PedidoImpresion pedido{ventana, nombreArchivoPdf(leida.cuando), prepararImpresora,
                                 [this](QPainter& p, const QRectF& area, double porPunto) {
                                     // Paints from `leida` itself, not from a copy, so this object
                                     // must outlive the request.
                                     pintarPagina(p, area, porPunto, leida);
                                 }};
    DestinoImpresion destino;
    switch (modulo.imprimir(pedido, destino)) {
    // The PDF is written here, with the path and page layout that the print call left in
    // `destino`.
    case ResultadoImpresion::aArchivo:
        guardarEn(destino.archivo, destino.pagina,
                  QStringLiteral("No se ha podido imprimir la lectura en un archivo"));
        break;
    case ResultadoImpresion::fallida:
        mostrarAviso(ventana,
                     destino.impresora.isEmpty()
                         ? QStringLiteral("No se ha podido imprimir la lectura.")
                         : QStringLiteral("No se ha podido imprimir la lectura en la impresora "
                                          "«%1».")
                               .arg(destino.impresora));
        break;
    case ResultadoImpresion::sinImpresora:
        mostrarAviso(ventana, QStringLiteral("No se puede imprimir: no hay ninguna impresora "
                                             "instalada. La lectura se puede guardar como PDF "
                                             "(Ctrl+S)."));
        break;
    case ResultadoImpresion::impresa:
    case ResultadoImpresion::cancelada:
        break;
    }
}

void AccionesLectura::guardarComoPdf() {
    const QString ruta = pedirRuta(ventana, rutaPropuesta(leida.cuando));
    if (ruta.isEmpty())
        return;
    // Set before writing, so a failed write still moves the next proposal to this folder. Being
    // static, it is shared by all reading windows.
    carpetaUsada = QFileInfo(ruta).absolutePath();
    guardarEn(ruta, paginaPorDefecto(), QStringLiteral("No se ha podido guardar la lectura"));
}

void AccionesLectura::guardarEn(const QString& ruta, const QPageLayout& pagina,
                                const QString& noSe) {
    QString motivo;
    // The `::` is needed: inside the class, plain guardarPdf is the QAction member, which hides
    // the function.
    if (::guardarPdf(leida, ruta, pagina, motivo))
        aviso->mostrar(guardadaComoPdf);
    else
        mostrarAviso(ventana, conPuntoFinal(noSe + QStringLiteral(": ") + motivo),
                     archivoYCarpeta(ruta));
}

void AccionesLectura::guardarEnElDiario() {
    // The reading stays open whatever happens; kept again, the same entry is edited.
    if (!diario)
        return;
    // The journal dialog works on a copy; `leida` takes the changes only once guardarEnDiario()
    // returns true.
    Entrada e = entradaDe(leida);
    if (!guardarEnDiario(ventana, *diario, e))
        return;
    leida.pregunta = QString::fromStdString(e.pregunta);
    leida.notas = QString::fromStdString(e.notas);
    // Carried into the next entradaDe(), the id is what makes a second keep edit this entry
    // instead of adding another.
    leida.id = e.id;
    aviso->mostrar(guardadaEnDiario);
}
