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

// It is exported under a name that carries the agreement's signature, VIRONDA_FIRMA_IMPRESION: a
// digest of this header, of Qt's version and of the compiler, made by the build for both sides
// (src/impresion/CMakeLists.txt). A module from another build has another name, so it is not
// found, rather than called with the wrong layout; no number to bump by hand.
#define VIRONDA_PEGAR_(a, b) a##b
#define VIRONDA_PEGAR(a, b) VIRONDA_PEGAR_(a, b)
#define VIRONDA_CADENA_(a) #a
#define VIRONDA_CADENA(a) VIRONDA_CADENA_(a)
#define VIRONDA_IMPRIMIR VIRONDA_PEGAR(vironda_imprimir_, VIRONDA_FIRMA_IMPRESION)
inline constexpr char simboloImprimir[] = VIRONDA_CADENA(VIRONDA_IMPRIMIR);
