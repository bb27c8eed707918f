#pragma once

// Where windows go on the desktop they run on: X11, or a Wayland compositor.

class QWidget;

// True where the compositor places every window and a program cannot (Wayland).
bool colocaElCompositor();

// When `bloqueada`, blocked by a modal window, has just been activated, hands the
// activation to the modal, so that it comes back into sight.
void devolverActivacionAlModal(QWidget* bloqueada);
