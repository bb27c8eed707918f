/*
 * Passes addresses to Qt's desktop services and returns their result unchanged.
 */
#include "Navegador.h"

#include <QDesktopServices>
#include <QUrl>

bool abrirDireccion(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
