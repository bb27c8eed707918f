#include "MensajesDeArranque.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

QtMessageHandler manejadorQt = nullptr;

// What Qt said while the application object started, held back until it is known whether the
// start failed: a failure is told in its own words, a success lets the lines through as usual.
struct Mensaje {
    QtMsgType tipo;
    std::string categoria, archivo, funcion;
    int linea;
    QString texto;
};
std::mutex mutexArranque;
std::vector<Mensaje> alArrancar;

// Qt's own words when it cannot reach a display server: X11, then Wayland.
bool sinConexion(const QString& texto) {
    return texto.contains(QLatin1String("could not connect to display")) ||
           texto.contains(QLatin1String("Failed to create wl_display"));
}

// Whether Qt ends the program after this message, as it does for a warning under
// QT_FATAL_WARNINGS or a critical message under QT_FATAL_CRITICALS: either set to N makes the
// Nth such message fatal (1 when not a number). Counted as Qt counts them, message by message.
bool terminaQt(QtMsgType tipo) {
    static int criticos = qEnvironmentVariableIsSet("QT_FATAL_CRITICALS") ? -1 : 0;
    static int avisos = qEnvironmentVariableIsSet("QT_FATAL_WARNINGS") ? -1 : 0;
    const auto restantes = [](int& cuenta, const char* variable) {
        if (cuenta < 0) {
            bool numero = false;
            cuenta = qEnvironmentVariableIntValue(variable, &numero);
            if (!numero)
                cuenta = 1;
        }
        return cuenta > 0 && --cuenta == 0;
    };
    if (tipo == QtCriticalMsg && restantes(criticos, "QT_FATAL_CRITICALS"))
        return true;
    return (tipo == QtWarningMsg || tipo == QtCriticalMsg) &&
           restantes(avisos, "QT_FATAL_WARNINGS");
}

// Prints `aviso` and every line held back, the last one too, in Qt's format, and returns
// what it printed.
QString contar(QString aviso) {
    for (const Mensaje& m : alArrancar) {
        const QMessageLogContext c(nullptr, 0, nullptr, m.categoria.c_str());
        aviso += QLatin1Char('\n') + qFormatLogMessage(m.tipo, c, m.texto).trimmed();
    }
    std::fprintf(stderr, "vironda: %s\n", qUtf8Printable(aviso));
    return aviso;
}

// While the application object connects to the display, a failure is Qt's fatal error, which
// aborts after several lines of plugin chatter. When no display could be reached, say so in one
// line; any other failure (a platform plugin missing or broken) in Qt's words. Then exit.
void mensajeAlArrancar(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    std::lock_guard cerrojo(mutexArranque);
    if (tipo != QtFatalMsg) {
        alArrancar.push_back({tipo, contexto.category ? contexto.category : "",
                              contexto.file ? contexto.file : "",
                              contexto.function ? contexto.function : "", contexto.line, texto});
        // Qt aborts once this returns: what it said goes out first.
        if (terminaQt(tipo))
            contar(QStringLiteral("Qt termina el programa por un aviso, como pide el entorno "
                                  "(QT_FATAL_WARNINGS o QT_FATAL_CRITICALS). Qt dice:"));
        return;
    }
    bool conexion = false, sinPlugin = false;
    for (const Mensaje& m : alArrancar) {
        conexion = conexion || sinConexion(m.texto);
        sinPlugin =
            sinPlugin || m.texto.startsWith(QLatin1String("Could not find the Qt platform"));
    }
    QString aviso;
    if (conexion && !sinPlugin) {
        aviso = QStringLiteral("no hay ninguna pantalla gráfica a la que conectarse; "
                               "Vironda necesita un escritorio para abrir su ventana.");
        std::fprintf(stderr, "vironda: %s\n", qUtf8Printable(aviso));
    } else {
        alArrancar.push_back({tipo, contexto.category ? contexto.category : "", "", "", 0, texto});
        aviso = contar(QStringLiteral("no se ha podido abrir la interfaz gráfica. Qt dice:"));
    }
#ifdef Q_OS_WIN
    // A Windows program with windows has no console: its user reads why in a message box,
    // with what Qt said, in English, after it.
    aviso[0] = aviso[0].toUpper();
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(aviso.utf16()), L"Vironda",
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
#endif
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void retenerMensajes() {
    manejadorQt = qInstallMessageHandler(mensajeAlArrancar);
}

// Start-up went well: what Qt said on the way reaches the usual handler.
void soltarMensajes() {
    qInstallMessageHandler(manejadorQt);
    std::vector<Mensaje> mensajes;
    {
        std::lock_guard cerrojo(mutexArranque);
        mensajes.swap(alArrancar);
    }
    for (const Mensaje& m : mensajes) {
        const QMessageLogContext c(m.archivo.c_str(), m.linea, m.funcion.c_str(),
                                   m.categoria.c_str());
        manejadorQt(m.tipo, c, m.texto);
    }
}
