#pragma once

// Pictures that follow the density of the screen their window is on.

#include <QImage>

#include <functional>

class QWidget;

// Where a picture control takes its picture from: the built-in picture for a device pixel ratio.
using OrigenImagen = std::function<QImage(qreal escala)>;

// The picture `origen` gives for `escala`, or a null one, which paints nothing, when it fails:
// the failure is logged, and goes no further up than here (Qt lets no exception cross its
// event loop).
QImage imagenDe(const OrigenImagen& origen, qreal escala);

// Whether `imagen` is the density a window at device pixel ratio `escala` should show.
bool densidadAdecuada(const QImage& imagen, qreal escala);

// A control whose picture follows its window's density.
class SigueDensidad {
public:
    // Fetches the picture again if the window's density is no longer the one it was drawn for.
    virtual void seguirDensidad() = 0;

protected:
    ~SigueDensidad() = default;
};

// Makes every control of `ventana` that follows the density, hidden ones too, fetch its picture
// again when the window moves to a screen of another density. A scale change on the same screen
// only shows as a repaint, which each control checks for itself.
void seguirPantalla(QWidget* ventana);
