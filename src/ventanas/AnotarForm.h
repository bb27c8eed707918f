#pragma once

// "Anotar una tirada": a reading laid out by hand with the user's own deck, noted here to be
// read as one drawn on screen. Each position takes the card that came out, typed or picked from
// the 22, and the reading carries the date and time it was done.

#include "Posiciones.h"

#include "OcultarEnWayland.h"

#include <QDialog>

#include <array>
#include <vector>

class AvisoBreve;
class QComboBox;
class QDateTimeEdit;
class QPushButton;
class QStringListModel;

// The cards whose name matches what the user typed, best first: its numeral ("xiii", or
// "13"), its name whole or begun ("la muerte", "muer"), a word of it ("muerte"), then any
// part of it; case and accents aside.
std::vector<int> cartasQueCoinciden(const QString& texto);

class TAnotarForm : public OcultableEnWayland<QDialog> {
    Q_OBJECT
public:
    explicit TAnotarForm(QWidget* owner);

    std::array<QComboBox*, numPosiciones> cartas; // one chooser per position, in order
    QDateTimeEdit* cuando;
    AvisoBreve* aviso; // what the last choice did: the card taken, or why it was refused
    QPushButton* ver;
    QPushButton* cancelar;

    // The card chosen for each position, -1 where there is none yet.
    const std::array<int, numPosiciones>& elegidas() const { return elegida; }

    // The dialog over `owner`; once accepted, the reading of its cards over `owner`, until it
    // closes.
    static void anotar(QWidget* owner);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void alCambiar(int k);
    void alTerminar(int k);
    void sugerir(int k, const QString& texto);
    void deshacer(int k);
    void dar(int k, int carta);
    int ocupadaPor(int carta, int salvo) const;

    std::array<int, numPosiciones> elegida;
    std::array<QStringListModel*, numPosiciones> sugerencias;
};
