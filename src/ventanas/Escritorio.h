#pragma once

// How the windows get along with the desktop they run on: X11, or a Wayland compositor.

class QWidget;

// True where the compositor places every window and a program cannot (Wayland).
bool colocaElCompositor();

// Lets a fixed-size window be maximised without harm. Some title bars offer maximise
// whatever the window says (Qt's own, drawn on Wayland), and a Wayland compositor ends
// the program if a maximised window keeps its size: so the window grows as asked, its
// designed layout stays centred in it, and it takes its fixed size back on restore.
void admitirMaximizado(QWidget* ventana);

// When `bloqueada`, blocked by a modal window, has just been activated, hands the
// activation to the modal, so that it comes back into sight.
void devolverActivacionAlModal(QWidget* bloqueada);
