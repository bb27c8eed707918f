#pragma once

// What Qt says while the application object starts, held back until it is known whether the
// start failed. A failure to reach a display is told in one line of our own, any other in Qt's
// words, and the program exits; after a good start the lines reach Qt's usual handler.

// From just before the application object is made.
void retenerMensajes();
// Once it is made: the lines held back go out as usual, and Qt's handler is back.
void soltarMensajes();
