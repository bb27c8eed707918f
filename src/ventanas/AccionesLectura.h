#pragma once

// Keeping a reading: "Copiar la lectura" (Ctrl+C), "Imprimir…" (Ctrl+P) and "Guardar como
// PDF…" (Ctrl+S) as shortcuts of the reading window and in its context menu. The menu and
// everything for printing are made the first time they are needed.

#include "Lectura.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPrinter;
class QWidget;

class AccionesLectura : public QObject {
    Q_OBJECT
public:
    // Adds the three shortcuts to `ventana`, which owns this object.
    explicit AccionesLectura(QWidget* ventana);

    // Takes the reading to keep, and its time: now.
    void leer(const vcartas& baraja);
    const Lectura& lectura() const { return leida; }

    QAction* copiar;
    QAction* imprimir;
    QAction* guardarPdf;

    // The save dialog: the path chosen, or "" when cancelled. Tests replace it.
    std::function<QString(QWidget* padre, const QString& propuesta)> pedirRuta;
    // The print dialog: true to print with `impresora` as it is left. Empty, as it starts: Qt's
    // own, from the print module. Tests replace it.
    std::function<bool(QPrinter& impresora, QWidget* padre)> prepararImpresora;

    // Where the save dialog starts: the documents folder, or home when there is none.
    static QString rutaPropuesta(const QDateTime& cuando);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void copiarLectura();
    void imprimirLectura();
    void guardarComoPdf();

    QWidget* ventana;
    QMenu* menu = nullptr;
    Lectura leida;
};
