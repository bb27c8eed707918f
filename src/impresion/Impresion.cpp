#include "Impresion.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
bool dialogoImprimir(QPrinter& impresora, QWidget* padre) {
    QPrintDialog dialogo(&impresora, padre);
    dialogo.setWindowTitle(QStringLiteral("Imprimir la lectura"));
    // One page: nothing to choose a range from.
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                       QAbstractPrintDialog::PrintCollateCopies);
    return dialogo.exec() == QDialog::Accepted;
}
} // namespace

extern "C" Q_DECL_EXPORT int vironda_impresion_version() {
    return versionImpresion;
}

extern "C" Q_DECL_EXPORT ResultadoImpresion vironda_imprimir(const PedidoImpresion& pedido,
                                                             QString& impresora) {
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
    QPainter p;
    if (!p.begin(&destino)) {
        impresora = destino.printerName();
        return ResultadoImpresion::fallida;
    }
    // The painter's origin is the corner of the printable area.
    const QRect area = destino.pageLayout().paintRectPixels(destino.resolution());
    pedido.pintar(p, QRectF(QPointF(0, 0), area.size()), destino.resolution() / 72.0);
    p.end();
    return ResultadoImpresion::impresa;
}
