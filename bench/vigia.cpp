// vigia: starts a program on the current X display, times its windows from the X server's
// own events (map and damage), clicks through XTest, and reads the program's memory from /proc.
//
//   vigia [-v] --ventana TITLE [--clic X,Y]... [--dialogo TITLE]
//         [--lecturas N --cerrar X,Y] -- PROGRAM [ARGS...]
//
// Without --dialogo it prints the start-up figures and ends the program. With --dialogo it
// then clicks at each X,Y (client coordinates of the main window), waiting for the window to
// repaint after every click but the last, and times the last click to the dialog's first full
// frame. With --lecturas it repeats the clicks N times, closing the dialog each time with a
// click at --cerrar (client coordinates of the dialog), and prints the memory after 10
// readings, after every hundredth and after the last. Output: one "key value" pair a line on
// stdout.
//
// What "first full frame" means here: Qt creates its windows with no background, so the X
// server draws nothing in them by itself and every pixel of a mapped window comes from the
// program. A window's first full frame is the damage event after which the rectangles the
// program has drawn into it since it was mapped cover the whole window: from that moment the
// user sees all of it, and neither part of it nor what lay underneath.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

double msDesde(Reloj::time_point t0, Reloj::time_point t1) {
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

pid_t programa = -1; // ended with us, whatever the way out

[[noreturn]] void fallar(const std::string& que) {
    std::fprintf(stderr, "vigia: %s\n", que.c_str());
    if (programa > 0) {
        kill(programa, SIGKILL);
        waitpid(programa, nullptr, 0);
    }
    std::exit(2);
}

bool detallado = false;

// A top-level window of the program, watched from its creation on.
struct Seguida {
    bool mapeada = false;
    bool completa = false; // its first full frame since the last map has arrived
    bool tarde = false;    // already mapped when watching began: its figures would be wrong
    Region pintado = nullptr;
    Reloj::time_point mapa, primerCuadro;
    long danos = 0; // damage events since it was first watched
    std::string titulo;
};

struct Sesion {
    Display* d = nullptr;
    Window raiz = 0;
    int baseDano = 0;
    Atom netWmName = 0, utf8 = 0;
    std::map<Window, Seguida> ventanas;

    Sesion() {
        d = XOpenDisplay(nullptr);
        if (!d)
            fallar("no hay pantalla X (DISPLAY)");
        fcntl(ConnectionNumber(d), F_SETFD, FD_CLOEXEC); // the program opens its own
        raiz = DefaultRootWindow(d);
        int error = 0, mayor = 0, menor = 0;
        if (!XDamageQueryExtension(d, &baseDano, &error))
            fallar("el servidor X no tiene la extensión DAMAGE");
        if (!XTestQueryExtension(d, &error, &error, &mayor, &menor))
            fallar("el servidor X no tiene la extensión XTEST");
        netWmName = XInternAtom(d, "_NET_WM_NAME", False);
        utf8 = XInternAtom(d, "UTF8_STRING", False);
        // Windows come and go between our requests: ignore errors about ones that are gone.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        XSelectInput(d, raiz, SubstructureNotifyMask);
        XSync(d, False);
    }

    std::string tituloDe(Window w) {
        std::string titulo;
        Atom tipo = 0;
        int formato = 0;
        unsigned long n = 0, resto = 0;
        unsigned char* datos = nullptr;
        if (XGetWindowProperty(d, w, netWmName, 0, 1024, False, utf8, &tipo, &formato, &n, &resto,
                               &datos) == Success &&
            datos) {
            titulo.assign(reinterpret_cast<char*>(datos), n);
            XFree(datos);
        }
        return titulo;
    }

    // Watches a new top-level window. The server is grabbed meanwhile, so the program
    // cannot draw in between: a window still unmapped now has shown nothing yet.
    void seguir(Window w) {
        XGrabServer(d);
        XSelectInput(d, w, StructureNotifyMask | PropertyChangeMask);
        XDamageCreate(d, w, XDamageReportRawRectangles);
        XWindowAttributes a;
        const bool existe = XGetWindowAttributes(d, w, &a);
        XUngrabServer(d);
        XFlush(d);
        if (!existe)
            return;
        Seguida& s = ventanas[w];
        s.pintado = XCreateRegion();
        if (a.map_state != IsUnmapped) {
            s.tarde = s.mapeada = true; // good enough to click in, not to time
            s.titulo = tituloDe(w);
        }
    }

    void procesar(const XEvent& e, Reloj::time_point t) {
        if (e.type == baseDano + XDamageNotify) {
            const auto& n = reinterpret_cast<const XDamageNotifyEvent&>(e);
            const auto it = ventanas.find(n.drawable);
            if (it == ventanas.end())
                return;
            Seguida& s = it->second;
            ++s.danos;
            if (detallado)
                std::fprintf(stderr, "%10.3f dano %lx %d,%d %dx%d de %dx%d\n",
                             msDesde(Reloj::time_point(), t), n.drawable, n.area.x, n.area.y,
                             n.area.width, n.area.height, n.geometry.width, n.geometry.height);
            if (!s.mapeada || s.completa)
                return;
            XRectangle r = n.area;
            XUnionRectWithRegion(&r, s.pintado, s.pintado);
            if (XRectInRegion(s.pintado, 0, 0, n.geometry.width, n.geometry.height) ==
                RectangleIn) {
                s.completa = true;
                s.primerCuadro = t;
            }
            return;
        }
        switch (e.type) {
        case CreateNotify:
            if (e.xcreatewindow.parent == raiz && !e.xcreatewindow.override_redirect)
                seguir(e.xcreatewindow.window);
            break;
        case MapNotify:
            if (auto it = ventanas.find(e.xmap.window); it != ventanas.end()) {
                Seguida& s = it->second;
                s.mapeada = true;
                s.completa = false;
                s.mapa = t;
                XDestroyRegion(s.pintado);
                s.pintado = XCreateRegion();
                s.titulo = tituloDe(e.xmap.window);
                if (detallado)
                    std::fprintf(stderr, "%10.3f mapa %lx «%s»\n", msDesde(Reloj::time_point(), t),
                                 e.xmap.window, s.titulo.c_str());
            }
            break;
        case UnmapNotify:
            if (auto it = ventanas.find(e.xunmap.window); it != ventanas.end())
                it->second.mapeada = false;
            break;
        case DestroyNotify:
            if (auto it = ventanas.find(e.xdestroywindow.window); it != ventanas.end()) {
                XDestroyRegion(it->second.pintado);
                ventanas.erase(it);
            }
            break;
        case PropertyNotify:
            if (e.xproperty.atom == netWmName)
                if (auto it = ventanas.find(e.xproperty.window); it != ventanas.end())
                    it->second.titulo = tituloDe(e.xproperty.window);
            break;
        }
    }

    // Handles events until `hecho` holds; false after `limite` seconds.
    bool esperar(const std::function<bool()>& hecho, double limite = 20) {
        const auto fin = Reloj::now() + std::chrono::duration_cast<Reloj::duration>(
                                            std::chrono::duration<double>(limite));
        for (;;) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                procesar(e, Reloj::now());
            }
            if (hecho())
                return true;
            if (programa > 0 && waitpid(programa, nullptr, WNOHANG) == programa) {
                programa = -1;
                fallar("el programa terminó antes de tiempo");
            }
            const double queda = msDesde(Reloj::now(), fin);
            if (queda <= 0)
                return false;
            pollfd p{ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, std::min(int(queda) + 1, 50));
        }
    }

    // Handles events until none has come for `ms` milliseconds.
    void calma(double ms) {
        for (;;) {
            XSync(d, False);
            if (!XPending(d)) {
                pollfd p{ConnectionNumber(d), POLLIN, 0};
                if (poll(&p, 1, int(ms)) == 0)
                    return;
            }
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                procesar(e, Reloj::now());
            }
        }
    }

    // The mapped window with that title, 0 if none.
    Window mapeada(const std::string& titulo) {
        for (auto& [w, s] : ventanas)
            if (s.mapeada && s.titulo == titulo)
                return w;
        return 0;
    }

    // Waits for the first full frame of a window with that title. On a loaded machine the
    // program can map a window before we have seen it created: with `paraCronometrar` that
    // is a failed run, otherwise the window is taken as it is.
    Window primerCuadro(const std::string& titulo, bool paraCronometrar = true) {
        Window w = 0;
        const bool visto = esperar([&] {
            w = mapeada(titulo);
            return w && (ventanas[w].completa || ventanas[w].tarde);
        });
        if (!visto)
            fallar("la ventana «" + titulo + "» no llegó a pintarse entera");
        if (ventanas[w].tarde && paraCronometrar)
            fallar("la ventana «" + titulo + "» se mapeó antes de poder vigilarla");
        return w;
    }

    void moverA(Window w, int x, int y) {
        int rx = 0, ry = 0;
        Window debajo = 0;
        XTranslateCoordinates(d, w, raiz, x, y, &rx, &ry, &debajo);
        XTestFakeMotionEvent(d, -1, rx, ry, CurrentTime);
        XSync(d, False);
    }

    void pulsar() {
        if (detallado)
            std::fprintf(stderr, "%10.3f clic\n", msDesde(Reloj::time_point(), Reloj::now()));
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
    }

    // Clicks, and waits for the window to redraw and then stay still for 20 ms: a button
    // repaints on press, on release and once more for what the click changed.
    void clicYRepintado(Window w, int x, int y) {
        moverA(w, x, y);
        const long antes = ventanas[w].danos;
        pulsar();
        if (!esperar([&] { return ventanas[w].danos > antes; }))
            fallar("la ventana no se repintó tras el clic");
        calma(20);
    }
};

struct Punto {
    int x, y;
};

Punto punto(const char* texto) {
    Punto p{};
    if (std::sscanf(texto, "%d,%d", &p.x, &p.y) != 2)
        fallar(std::string("se esperaba X,Y y no «") + texto + "»");
    return p;
}

// Resident and proportional set sizes in kB, read with the program stopped.
void imprimirMemoria(pid_t pid, const std::string& prefijo) {
    kill(pid, SIGSTOP);
    int estado = 0;
    waitpid(pid, &estado, WUNTRACED);
    std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string clave;
    long kb = 0;
    while (f >> clave) {
        if (clave == "Rss:" && f >> kb)
            std::printf("%srss_kb %ld\n", prefijo.c_str(), kb);
        else if (clave == "Pss:" && f >> kb)
            std::printf("%spss_kb %ld\n", prefijo.c_str(), kb);
    }
    kill(pid, SIGCONT);
}

} // namespace

int main(int argc, char* argv[]) {
    std::string principal, dialogo;
    std::vector<Punto> clics;
    Punto cerrar{-1, -1};
    long lecturas = 0;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string a = argv[i];
        const bool hayValor = i + 1 < argc;
        if (a == "-v")
            detallado = true;
        else if (a == "--ventana" && hayValor)
            principal = argv[++i];
        else if (a == "--dialogo" && hayValor)
            dialogo = argv[++i];
        else if (a == "--clic" && hayValor)
            clics.push_back(punto(argv[++i]));
        else if (a == "--cerrar" && hayValor)
            cerrar = punto(argv[++i]);
        else if (a == "--lecturas" && hayValor)
            lecturas = std::atol(argv[++i]);
        else
            fallar("argumento desconocido: " + a);
    }
    if (i + 1 >= argc || principal.empty())
        fallar("uso: vigia [-v] --ventana TITULO [--clic X,Y]... [--dialogo TITULO] "
               "[--lecturas N --cerrar X,Y] -- PROGRAMA [ARGS...]");
    if (!dialogo.empty() && clics.empty())
        fallar("--dialogo necesita al menos un --clic");
    if (lecturas > 0 && (dialogo.empty() || cerrar.x < 0))
        fallar("--lecturas necesita --dialogo y --cerrar");

    Sesion x;
    // Time zero is the fork: the program's whole start, exec and dynamic linking included.
    const auto inicio = Reloj::now();
    const pid_t pid = fork();
    if (pid < 0)
        fallar("fork");
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL); // a vigia that is killed takes the program along
        execvp(argv[i + 1], argv + i + 1);
        std::perror(argv[i + 1]);
        _exit(127);
    }
    programa = pid;

    const Window v = x.primerCuadro(principal);
    const Seguida& sv = x.ventanas[v];
    imprimirMemoria(pid, "");
    std::printf("arranque_ms %.3f\n", msDesde(inicio, sv.primerCuadro));
    std::printf("mapa_ms %.3f\n", msDesde(inicio, sv.mapa));

    const long veces = lecturas > 0 ? lecturas : dialogo.empty() ? 0 : 1;
    for (long n = 1; n <= veces; ++n) {
        // The clicks meet an idle program: activation and hovering repaint buttons.
        x.calma(20);
        for (std::size_t c = 0; c + 1 < clics.size(); ++c)
            x.clicYRepintado(v, clics[c].x, clics[c].y);
        x.moverA(v, clics.back().x, clics.back().y);
        x.calma(20);
        if (x.mapeada(dialogo))
            fallar("«" + dialogo + "» se abrió antes del último clic");
        const auto clic = Reloj::now();
        x.pulsar();
        const Window l = x.primerCuadro(dialogo, n == 1);
        if (n == 1)
            std::printf("dialogo_ms %.3f\n", msDesde(clic, x.ventanas[l].primerCuadro));
        if (lecturas == 0)
            break;
        x.moverA(l, cerrar.x, cerrar.y);
        const long antes = x.ventanas[v].danos;
        x.pulsar();
        // Closed once the dialog is gone and the main window has redrawn its cards.
        if (!x.esperar([&] { return !x.ventanas.count(l) && x.ventanas[v].danos > antes; }))
            fallar("la lectura " + std::to_string(n) + " no se cerró");
        if (n == 10 || n % 100 == 0 || n == lecturas) {
            x.calma(200);
            imprimirMemoria(pid, "lecturas_" + std::to_string(n) + "_");
        }
    }
    std::fflush(stdout);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    programa = -1;
    return 0;
}
