#pragma once

#include "AvisoBreve.h"
#include "Navegador.h"
#include "OcultarEnWayland.h"
#include "Seleccion.h"
#include "TImage.h"
#include "TImageBoton.h"
#include "TPanel.h"
#include "TStaticText.h"

#include <QLabel>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Diario;
class QAction;
class TBarajaForm;

// The main window: the banner, the instruction, the 22 face-down cards in two
// rows of eleven, and the footer. It owns the card set and the picking rules; `diario`, the
// journal its readings are kept in and opened from, is the program's.
class TMainForm : public OcultableEnWayland<QWidget>, private EfectosSeleccion {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* owner = nullptr, Diario* diario = nullptr);
    ~TMainForm() override;

    TPanel* Panel1;
    TPanel* PanelSelCartas;
    TPanel* PanelTirada;
    TImageBoton* Image1; // the banner
    TImage* ImagenNoSel; // hidden sources of the two card backs
    TImage* ImagenSel;
    TPanel* Panel2;
    TStaticText* StaticText1;
    std::array<TImageBoton*, numCartas> ranuras; // slot s is "Image(s+2)"
    QLabel* Label1;
    QLabel* Label2;
    AvisoBreve* cuenta; // "2 de 5" after a pick, for screen readers

    // The picking rules, with the card set `baraja`, `seleccionada` and `numSel`.
    Seleccion seleccion;

    // The window's commands, each with its shortcut and its entry in the context menu.
    QAction* accionBaraja;

    // "La baraja", made when first opened: `carta` chosen, or as "La baraja…" opens it.
    void abrirBaraja(std::optional<int> carta = std::nullopt);
    std::unique_ptr<TBarajaForm> ventanaBaraja;

    void Image1Click(QObject* sender);
    void Image2Click(QObject* sender);

    // "Anotar una tirada…" (Ctrl+T): a reading done with the user's own cards.
    QAction* anotar;

    // "Diario de lecturas…" (Ctrl+H), also in the window's context menu.
    QAction* diario;

    // The maker's page, opened by the banner.
    static QUrl direccionWeb();
    // How the banner reaches the browser; tests replace it.
    std::function<bool(const QUrl&)> abrirWeb = abrirDireccion;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void ponerDorso(int slot, Dorso dorso) override;
    void mostrarInformacion(const std::string& mensaje) override;
    void mostrarLecturaModal(const vcartas& baraja) override;
    void mostrarError(std::exception_ptr fallo) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void nombrarRanura(int slot, bool elegida);
    Diario* diarioDeLecturas;
    QAction* orden(const QString& texto, const QKeySequence& tecla, std::function<void()> hacer);
};
