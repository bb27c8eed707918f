#pragma once

class QWidget;

// Lets a fixed-size window be maximised without harm. Some title bars offer maximise
// whatever the window says (Qt's own, drawn on Wayland), and a Wayland compositor ends
// the program if a maximised window keeps its size: so the window grows as asked, its
// designed layout stays centred in it, and it takes its fixed size back on restore.
void admitirMaximizado(QWidget* ventana);
