#pragma once

#include "AvisoBreve.h"
#include "Baraja.h"
#include "Lectura.h"
#include "OcultarEnWayland.h"
#include "TBitBtn.h"
#include "TImage.h"
#include "TPanel.h"
#include "TStaticText.h"

#include <QDateTime>
#include <QDialog>
#include <QScrollArea>

#include <array>
#include <memory>
#include <optional>

class AccionesLectura;
class Diario;

// Pixel sizes of a row's texts. The name takes the windows' own size, in bold;
// the longest, "X - La Rueda de la Fortuna", fills 139 of its label's 143 pixels.
inline constexpr int pixelesTitulo = 19;
inline constexpr int pixelesTexto = 15;
inline constexpr int pixelesNombre = 11;

// One row of the reading: the card's face, its name, the position's heading and
// the card's text for that position.
struct FilaLectura {
    TImage* imagen;
    TStaticText* nombre;
    TStaticText* titulo;
    TStaticText* texto;
};

// The modal reading window: the five picked cards in their five positions, in
// a scrolling area, and "Otra tirada" to close it. `diario` keeps it (Ctrl+D).
class TLecturaForm : public OcultableEnWayland<QDialog> {
    Q_OBJECT
public:
    explicit TLecturaForm(QWidget* owner, Diario* diario = nullptr);
    ~TLecturaForm() override;

    TPanel* Panel1;
    TStaticText* StaticText16;
    QScrollArea* ScrollBox1;
    std::array<FilaLectura, numPosiciones> filas; // in position order
    TPanel* Panel2;
    TBitBtn* BitBtn1;
    // Left of the button, for a few seconds: what copying or saving did.
    AvisoBreve* Aviso;
    // Copy, print and save the reading: shortcuts and the context menu.
    AccionesLectura* acciones;

    // The card set to read; set by the creator before the window is shown.
    const vcartas* baraja = nullptr;
    // A reading of the journal, given in place of `baraja` before the window is shown: its date
    // and question head the window, its notes follow the five positions, and "Cerrar" closes it.
    void ponerGuardada(const Lectura& guardada);
    // The reading as it stands, with its question, notes and journal id as kept from here.
    const Lectura& lectura() const;
    // A reading done with the user's own cards and noted here: when it was done.
    std::optional<QDateTime> conTusCartas;

    void FormShow(QObject* sender);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void centrarSobreLaDuena();
    void ponerNotas(const QString& notas);
    void encabezar(const QString& texto);
    bool mostrada = false;
    std::optional<Lectura> guardada;
    std::unique_ptr<vcartas> cartasGuardadas; // `baraja` for a reading of the journal
};
