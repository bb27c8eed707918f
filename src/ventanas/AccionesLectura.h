#pragma once

// Keeping a reading: "Copiar la lectura" (Ctrl+C), "Imprimir…" (Ctrl+P), "Guardar como
// PDF…" (Ctrl+S) and "Guardar en el diario…" (Ctrl+D) as shortcuts of the reading window and
// in its context menu. The menu and everything for printing are made the first time they are
// needed. A copy, or a reading saved or kept, is confirmed in a brief message.

#include "Lectura.h"

#include <QObject>
#include <QString>

#include <functional>

class AvisoBreve;
class Diario;
class QAction;
class QMenu;
class QPageLayout;
class QPrinter;
class QWidget;

class AccionesLectura : public QObject {
    Q_OBJECT
public:
    // Adds the shortcuts to `ventana`, which owns this object; `aviso` confirms what was done.
    // Without a journal there is nothing to keep the reading in.
    AccionesLectura(QWidget* ventana, AvisoBreve* aviso, Diario* diario = nullptr);

    // The confirmations.
    static const QString copiada, guardadaComoPdf, guardadaEnDiario;

    // Takes the reading to keep, its time and where its cards came from.
    void leer(const vcartas& baraja, const QDateTime& cuando = QDateTime::currentDateTime(),
              Origen origen = Origen::aqui);
    // A reading of the journal: its time, and its entry to edit when kept again.
    void leer(const Lectura& guardada);
    // With its question, its notes and its journal id (0 until it is first kept) as they stand.
    const Lectura& lectura() const { return leida; }

    QAction* copiar;
    QAction* imprimir;
    QAction* guardarPdf;
    QAction* guardarDiario;

    // The save dialog: the path chosen, or "" when cancelled. Tests replace it.
    std::function<QString(QWidget* padre, const QString& propuesta)> pedirRuta;
    // The print dialog: true to print with `impresora` as it is left. Empty, as it starts: Qt's
    // own, from the print module. Tests replace it.
    std::function<bool(QPrinter& impresora, QWidget* padre)> prepararImpresora;

    // Where the save dialog starts: the folder last saved in during this run, else the documents
    // folder, or home when there is none; with the reading's file name, or the first
    // "… (2).pdf", "… (3).pdf" not taken there.
    static QString rutaPropuesta(const QDateTime& cuando);
    // The folder of the last PDF saved during this run, "" before the first.
    inline static QString carpetaUsada;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void copiarLectura();
    void imprimirLectura();
    void guardarComoPdf();
    void guardarEnElDiario();
    // Writes the reading as a PDF to `ruta` and says so; on failure, says why after `noSe`.
    void guardarEn(const QString& ruta, const QPageLayout& pagina, const QString& noSe);

    QWidget* ventana;
    AvisoBreve* aviso;
    QMenu* menu = nullptr;
    Diario* diario;
    Lectura leida;
};
