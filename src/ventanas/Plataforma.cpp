#include "Plataforma.h"

#include "Escritorio.h"

#include <QDesktopServices>
#include <QLibraryInfo>
#include <QMessageBox>

#include <cstdio>

namespace {
void mostrarCaja(QMessageBox::Icon icono, QWidget* padre, const QString& mensaje) {
    QMessageBox caja(icono, QCoreApplication::applicationName(), mensaje, QMessageBox::Ok, padre);
    admitirMaximizado(&caja);
    caja.exec();
}
} // namespace

void mostrarInformacion(QWidget* padre, const QString& mensaje) {
    mostrarCaja(QMessageBox::Information, padre, mensaje);
}

bool abrirDireccion(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

QString mensajeDe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return QString::fromUtf8(ex.what());
    } catch (...) {
        return QString();
    }
}

Aplicacion::Aplicacion(int& argc, char** argv, const QString& titulo)
    : QApplication(argc, argv), mostrarError([](const QString& mensaje) {
          mostrarCaja(QMessageBox::Critical, nullptr, mensaje);
      }) {
    // Only the name: a display name would be appended to every window title.
    setApplicationName(titulo);
    // Qt's own texts (standard buttons, the menus of text fields) in the program's language,
    // whatever the desktop's. Without Qt's translations installed they stay in English.
#ifdef Q_OS_WIN
    // On Windows the program carries them in its own folder, wherever that is installed.
    const QString traducciones = applicationDirPath() + QStringLiteral("/translations");
#else
    const QString traducciones = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    if (textosDeQt.load(QStringLiteral("qtbase_es"), traducciones))
        installTranslator(&textosDeQt);
}

void Aplicacion::mostrarExcepcion(const std::exception_ptr& e) {
    const QString mensaje = mensajeDe(e);
    if (mostrandoError) {
        // An error while the last one is still on screen: don't stack boxes.
        std::fprintf(stderr, "vironda: %s\n", qUtf8Printable(mensaje));
        return;
    }
    mostrandoError = true;
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{mostrandoError};
    mostrarError(mensaje);
}

bool Aplicacion::notify(QObject* receptor, QEvent* evento) {
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        mostrarExcepcion(std::current_exception());
        return false;
    }
}
