#include "Accesibilidad.h"
#include "Aplicacion.h"
#include "Diario.h"
#include "FMainForm.h"
#include "Fuente.h"
#include "Imagenes.h"
#include "MensajesDeArranque.h"
#include "Salida.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QResource>

#include <csignal>
#include <cstdlib>

namespace {

// The id of the desktop entry, the AppStream component and the icon in the icon theme.
const QString idEscritorio = QStringLiteral("es.vironda.Vironda");

// The window icon: the built-in copies of the installed icon. Looking it up in the desktop's
// icon theme instead parsed the themes' index files and took a fifth of the start-up, for the
// same picture; desktops that match the window to its menu entry show the installed one anyway.
// Built in as ready pixels, N.rgba for N x N: decoding PNGs had Qt load its image plugins.
QIcon iconoDelPrograma() {
    QIcon integrado;
    QDirIterator tamanos(QStringLiteral(":/icono"), QDir::Files);
    while (tamanos.hasNext()) {
        const QResource pixeles(tamanos.next());
        const int lado = QFileInfo(pixeles.fileName()).baseName().toInt();
        if (lado <= 0 || pixeles.compressionAlgorithm() != QResource::NoCompression ||
            pixeles.size() != qint64(lado) * lado * 4)
            continue;
        const QImage tamano(pixeles.data(), lado, lado, lado * 4, QImage::Format_RGBA8888);
        integrado.addPixmap(QPixmap::fromImage(tamano));
    }
    return integrado;
}

// The program with its application object, which is gone when this returns.
int ejecutar(int& argc, char* argv[]) {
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
        // A build with a broken picture stops here, before a window has drawn anything.
        comprobarImagenes();
        QApplication::setFont(fuente(11));
        // The journal, in its usual place; nothing is opened until it is first used.
        Diario diario(rutaDiario());
        TMainForm MainForm(nullptr, &diario);
        MainForm.show();
        return app.exec();
    } catch (...) {
        // Start-up failed: report it. Nothing is thrown later, through Qt's event loop.
        app.mostrarExcepcion(std::current_exception());
        return EXIT_FAILURE;
    }
}

} // namespace

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
    // Past a file size limit a write then fails, and is told, instead of ending the program
    // with its temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    prepararSalida();
    const int estado = ejecutar(argc, argv);
    esperarHilosQueAcaban();
    return estado;
}
