/*
 * Draws a picture unscaled, clipped to its rectangle.
 */
#include "TImage.h"

void pintarImagen(QPainter& p, const QRect& rect, const QImage& imagen, bool centrada) {
    if (imagen.isNull())
        return;
    // Whole pixels, so that nothing is resampled.
    const QSize tam = imagen.deviceIndependentSize().toSize();
    // Centring a picture 140 wide in 100 shifts it by -20, so 20 are cut on each side.
    QPoint origen = rect.topLeft();
    if (centrada)
        origen += QPoint((rect.width() - tam.width()) / 2, (rect.height() - tam.height()) / 2);
    p.save();
    p.setClipRect(rect);
    p.drawImage(origen, imagen);
    p.restore();
}
