#pragma once

// Letters composed by the keyboard, as an accented vowel typed with the accent key, under Wine:
// Wine's X11 input method hands each one over as a press of VK_NONAME with no scan code and the
// letter, and never a release of that key. Qt's Windows keyboard takes the next press of a key it
// still holds for pressed as the key repeating, with the first press's text: every accented
// vowel typed after the first came out as that first one. This gives each such press its
// release. Nothing happens anywhere but on Windows, nor to any other key.
void completarTeclasCompuestas();
