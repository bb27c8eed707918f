#pragma once

#include <QFont>

// A font of the program's sans family at a pixel size: the first installed of Liberation Sans,
// which the windows are laid out in, Arimo and Arial (Windows' own), which have the same metrics;
// else the desktop's own sans serif.
QFont fuente(int pixeles, bool negrita = false);
