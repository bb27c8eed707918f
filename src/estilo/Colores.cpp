#include "Colores.h"

#include <algorithm>
#include <array>
#include <cmath>

RolesDeColor rolesDe(ColorSistema color) {
    // In the order of ColorSistema.
    static constexpr std::array<RolesDeColor, 5> roles{{
        {QPalette::Button, QPalette::ButtonText},          // btnFace
        {QPalette::ToolTipBase, QPalette::ToolTipText},    // infoBk
        {QPalette::Light, QPalette::ButtonText},           // btnHighlight: a button's lit edge
        {QPalette::HighlightedText, QPalette::WindowText}, // captionText: no text is meant to
                                                           // sit on it, so the window's text
        {QPalette::Midlight, QPalette::ButtonText},        // inactiveCaptionText
    }};
    return roles.at(static_cast<std::size_t>(color));
}

namespace {
// Relative luminance of a colour in sRGB.
double luminancia(const QColor& c) {
    const auto lineal = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineal(c.redF()) + 0.7152 * lineal(c.greenF()) + 0.0722 * lineal(c.blueF());
}
} // namespace

double contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textoLegible(const QColor& texto, const QColor& fondo) {
    if (contraste(texto, fondo) >= 4.5)
        return texto;
    const QColor negro(Qt::black), blanco(Qt::white);
    return contraste(negro, fondo) >= contraste(blanco, fondo) ? negro : blanco;
}
