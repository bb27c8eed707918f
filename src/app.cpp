#include "Accesible.h"
#include "FMainForm.h"
#include "Plataforma.h"

#include <QDirIterator>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler manejadorQt = nullptr;

// While the application object connects to the display, a failure is Qt's
// fatal error, which aborts after several lines of plugin chatter. Say it in
// one line instead and exit with an error.
void mensajeAlArrancar(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (tipo == QtFatalMsg) {
        std::fputs("vironda: no hay ninguna pantalla gráfica a la que conectarse; "
                   "Vironda necesita un escritorio para abrir su ventana.\n",
                   stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (contexto.category && std::strncmp(contexto.category, "qt.qpa", 6) == 0)
        return;
    manejadorQt(tipo, contexto, texto);
}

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
    manejadorQt = qInstallMessageHandler(mensajeAlArrancar);
    Aplicacion app(argc, argv, QStringLiteral("Vironda"));
    qInstallMessageHandler(manejadorQt);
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
