#include "Impresion.h"
#include "OcultarEnWayland.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <type_traits>

namespace {
bool dialogoImprimir(QPrinter& impresora, QWidget* padre) {
    OcultableEnWayland<QPrintDialog> dialogo(&impresora, padre);
    dialogo.setWindowTitle(QStringLiteral("Imprimir la lectura"));
    // One page: nothing to choose a range from.
    QAbstractPrintDialog::PrintDialogOptions opciones =
        QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
#ifndef Q_OS_WIN
    // Qt's dialog prints to a PDF file, which the program then writes as it saves one.
    // Windows' "Print to file" would write the printer's own language through the spooler,
    // past the program's reach: there the PDF is made with Ctrl+S.
    opciones |= QAbstractPrintDialog::PrintToFile;
#endif
    dialogo.setOptions(opciones);
    return dialogo.exec() == QDialog::Accepted;
}
} // namespace

extern "C" Q_DECL_EXPORT ResultadoImpresion VIRONDA_IMPRIMIR(const PedidoImpresion& pedido,
                                                             DestinoImpresion& salida);
static_assert(std::is_same_v<decltype(&VIRONDA_IMPRIMIR), FuncionImprimir>);

ResultadoImpresion VIRONDA_IMPRIMIR(const PedidoImpresion& pedido, DestinoImpresion& salida) {
    QPrinter destino(QPrinter::HighResolution);
    destino.setDocName(pedido.nombre);
    destino.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
#ifdef Q_OS_WIN
    // Windows' own print dialog fails to open without a printer, and says nothing.
    if (!pedido.preparar && QPrinterInfo::availablePrinterNames().isEmpty())
        return ResultadoImpresion::sinImpresora;
#endif
    const auto preparar = pedido.preparar ? pedido.preparar : dialogoImprimir;
    if (!preparar(destino, pedido.padre))
        return ResultadoImpresion::cancelada;
    if (destino.outputFormat() == QPrinter::PdfFormat && !destino.outputFileName().isEmpty()) {
        salida.archivo = destino.outputFileName();
        salida.pagina = destino.pageLayout();
        return ResultadoImpresion::aArchivo;
    }
    salida.impresora = destino.printerName();
    QPainter p;
    if (!p.begin(&destino))
        return ResultadoImpresion::fallida;
    // The painter's origin is the corner of the printable area.
    const QRect area = destino.pageLayout().paintRectPixels(destino.resolution());
    pedido.pintar(p, QRectF(QPointF(0, 0), area.size()), destino.resolution() / 72.0);
    return p.end() ? ResultadoImpresion::impresa : ResultadoImpresion::fallida;
}
