#include "TeclasCompuestas.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace {

class TeclasCompuestas : public QAbstractNativeEventFilter {
public:
    // Seen as the event loop takes the message from the queue, before it is translated and
    // reaches Qt's keyboard: the release then follows the letter, as a real key's would.
    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) override {
        if (tipo != "windows_generic_MSG")
            return false;
        const MSG* m = static_cast<const MSG*>(mensaje);
        const UINT escaneo = UINT(m->lParam >> 16) & 0xff;
        if (m->message == WM_KEYDOWN && m->wParam == VK_NONAME && escaneo == 0)
            // Bits 30 and 31: the key was down, and goes up.
            PostMessageW(m->hwnd, WM_KEYUP, VK_NONAME, m->lParam | LPARAM(0xC0000000));
        return false;
    }
};

} // namespace

void completarTeclasCompuestas() {
    static TeclasCompuestas filtro; // for the whole run: no application object outlives it
    QCoreApplication::instance()->installNativeEventFilter(&filtro);
}

#else

void completarTeclasCompuestas() {}

#endif
