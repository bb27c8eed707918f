#pragma once

// The colours the windows are painted in: the old system colours, taken from the desktop's
// palette, and the contrast every text keeps on its background.

#include <QColor>
#include <QPalette>

// The look of an old system colour: a background, and the text drawn on it.
enum class ColorSistema { btnFace, infoBk, btnHighlight, captionText, inactiveCaptionText };

struct RolesDeColor {
    QPalette::ColorRole fondo;
    QPalette::ColorRole texto;
};
RolesDeColor rolesDe(ColorSistema color);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white), as WCAG
// defines it.
double contraste(const QColor& a, const QColor& b);
// `texto` if it reads on `fondo` (4.5:1, WCAG AA), else black or white, whichever reads better.
QColor textoLegible(const QColor& texto, const QColor& fondo);
