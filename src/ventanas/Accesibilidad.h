#pragma once

// Installs what a screen reader is told about the program's own widgets: roles that say what
// each is, the picked state of a card, and the reading as five items. Call it once, before the
// first window is created.
void instalarAccesibilidad();
