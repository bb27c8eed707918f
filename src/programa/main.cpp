#include "Accesible.h"
#include "FMainForm.h"
#include "Fuente.h"
#include "MensajesDeArranque.h"
#include "Plataforma.h"

#include <QDirIterator>
#include <QIcon>

#include <cstdlib>

namespace {

// The id of the desktop entry, the AppStream component and the icon in the icon theme.
const QString idEscritorio = QStringLiteral("es.vironda.Vironda");

// The window icon: the built-in copies of the installed icon. Looking it up in the desktop's
// icon theme instead parsed the themes' index files and took a fifth of the start-up, for the
// same picture; desktops that match the window to its menu entry show the installed one anyway.
QIcon iconoDelPrograma() {
    QIcon integrado;
    QDirIterator tamanos(QStringLiteral(":/icono"), QDir::Files, QDirIterator::Subdirectories);
    while (tamanos.hasNext())
        integrado.addFile(tamanos.next());
    return integrado;
}

} // namespace

int main(int argc, char* argv[]) {
    retenerMensajes();
    // Before the application object: on Windows, Qt titles its own box with it when the
    // platform plugin is missing.
    QCoreApplication::setApplicationName(QStringLiteral("Vironda"));
    Aplicacion app(argc, argv, QStringLiteral("Vironda"));
    soltarMensajes();
    instalarAccesibilidad();
    QGuiApplication::setDesktopFileName(idEscritorio);
    QApplication::setWindowIcon(iconoDelPrograma());
    try {
        QApplication::setFont(fuente(11));
        TMainForm MainForm;
        MainForm.show();
        return app.exec();
    } catch (...) {
        // Shown like an error in a handler, but start-up failed: report it.
        app.mostrarExcepcion(std::current_exception());
        return EXIT_FAILURE;
    }
}
