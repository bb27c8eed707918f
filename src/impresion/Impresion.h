#pragma once

// Printing lives in a module of its own, loaded at the first print: Qt's print support is
// then mapped only by a run that prints, not at every start-up for a dialog most readings
// never open. This is what the program and the module agree on.

#include <QPageLayout>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;
class QRectF;
class QWidget;

struct PedidoImpresion {
    QWidget* padre;
    QString nombre; // the print job's name
    // The print dialog: true to print with the printer as it is left. Empty: Qt's own.
    std::function<bool(QPrinter& impresora, QWidget* padre)> preparar;
    // Paints the page into `area`, in device pixels, at `porPunto` pixels per point.
    std::function<void(QPainter& p, const QRectF& area, double porPunto)> pintar;
};

// sinImpresora: Windows has no printer, and its print dialog would not open.
// aArchivo: a PDF file was chosen in the dialog, and nothing was painted: the program writes it
// as it saves one, since Qt's PDF writer takes a short write for a whole one.
enum class ResultadoImpresion { impresa, cancelada, fallida, sinImpresora, aArchivo };

struct DestinoImpresion {
    QString impresora;  // fallida: the printer's name, "" when it has none
    QString archivo;    // aArchivo: the file chosen
    QPageLayout pagina; // aArchivo: the page chosen, margins included
};

// The module's one function: prints one page, or says where to write it.
using FuncionImprimir = ResultadoImpresion (*)(const PedidoImpresion& pedido,
                                               DestinoImpresion& destino);
inline constexpr char simboloImprimir[] = "vironda_imprimir";

// The version of this agreement, which the module exports under `simboloVersion`. The program
// checks it before calling: a module left from another build could take the request otherwise.
inline constexpr int versionImpresion = 2;
using FuncionVersion = int (*)();
inline constexpr char simboloVersion[] = "vironda_impresion_version";
