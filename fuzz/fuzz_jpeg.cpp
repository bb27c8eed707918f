// Any input must either decode to a sane picture or throw ErrorImagen: no crash, no leak,
// no undefined behaviour, no other exception.
#include "Jpeg.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    try {
        const QImage imagen =
            decodificarJpeg(QByteArrayView(reinterpret_cast<const char*>(datos), qsizetype(tamano)),
                            QStringLiteral("fuzz"));
        if (imagen.isNull() || imagen.format() != QImage::Format_RGB32 || imagen.width() > 4096 ||
            imagen.height() > 4096)
            std::abort();
        // Every pixel opaque, as Format_RGB32 requires; reading them all also lets ASan
        // check the whole buffer libjpeg wrote into.
        for (int y = 0; y < imagen.height(); ++y) {
            const auto* fila = reinterpret_cast<const QRgb*>(imagen.constScanLine(y));
            for (int x = 0; x < imagen.width(); ++x)
                if (qAlpha(fila[x]) != 255)
                    std::abort();
        }
    } catch (const ErrorImagen&) {
    }
    return 0;
}
