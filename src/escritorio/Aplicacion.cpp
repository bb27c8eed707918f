#include "Aplicacion.h"

#include "CajaDeMensaje.h"
#include "TeclasCompuestas.h"

#include <QLibraryInfo>

namespace {

// The modifier keys as Spanish desktops write them in menus, "Ctrl+C" and "Mayús", where Qt's
// Spanish spells out "Control" and "Mayúsculas". Without Qt's translations, too.
class NombresDeTeclas : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char*, int) const override {
        if (qstrcmp(contexto, "QShortcut") == 0) {
            if (qstrcmp(texto, "Ctrl") == 0)
                return QStringLiteral("Ctrl");
            if (qstrcmp(texto, "Shift") == 0)
                return QStringLiteral("Mayús");
        }
        return QString();
    }
};

} // namespace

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
    : QApplication(argc, argv),
      mostrarError([](const QString& mensaje) { mostrarErrorEnCaja(nullptr, mensaje); }) {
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
    // Installed last, asked first.
    installTranslator(new NombresDeTeclas(this));
    // Accented vowels typed with the accent key, under Wine.
    completarTeclasCompuestas();
}

void Aplicacion::mostrarExcepcion(const std::exception_ptr& e) {
    mostrarError(mensajeDe(e));
}
