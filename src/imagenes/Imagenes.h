#pragma once

#include <QImage>

// The pictures built into the program. Each is decoded on its first request and kept
// for the rest of the run; failures throw ErrorImagen (Jpeg.h). The caches are plain
// statics: call these from the GUI thread only.

inline constexpr int numCaras = 22;

enum class Imagen { banner, dorso, dorsoSeleccionado };

// The density of the pictures drawn for device pixel ratio `escala`: 1 up to 1, `escala` itself
// between 1 and 2, and 2 from 2 on.
qreal densidadPara(qreal escala);

// `escala` is the screen's device pixel ratio: above 1, the double-size drawing comes back with
// devicePixelRatio 2, so it takes the same room and stays sharp; below 2 it is first reduced
// smoothly to the screen's own pixels (125 %: 50 x 100 for a 40 x 80 picture, devicePixelRatio
// 1.25).
QImage imagen(Imagen cual, qreal escala = 1.0);

// The face of card `numero` (0..21, catalogue order); std::out_of_range outside.
QImage cara(int numero, qreal escala = 1.0);

// cara() for painting and copying, where no exception may reach Qt's event loop: a null
// picture, which paints nothing, where cara() would throw. The failure is logged.
QImage caraOVacia(int numero, qreal escala = 1.0);

// Checks that every built-in picture is in the program and is one the decoder takes, from its
// header alone (decoding them all would cost start-up). Throws ErrorImagen for the first that
// is not: at start-up, so that a broken build fails at once and not halfway through a reading.
void comprobarImagenes();

// The button glyph: 32 x 16, a normal and a disabled 16 x 16 frame side by side; at
// `escala` 1.5 and up the double-size drawing, 64 x 32 with devicePixelRatio 2.
QImage glifoBoton(qreal escala = 1.0);
