#pragma once

class QWidget;

// Call as a message box over `ventana` opens. When the box is gone and the window is active
// again, a screen reader hears the window's focus first, and so says only where it lands,
// not the window's title and description again.
void focoAntesQueVentana(QWidget* ventana);
