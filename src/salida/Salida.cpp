#include "Salida.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <windows.h>

#include <tlhelp32.h>

#include <vector>

namespace {

// NtQueryInformationThread's class for the address a thread was started at.
constexpr ULONG direccionDeInicio = 9;
using ConsultarHilo = LONG(NTAPI*)(HANDLE hilo, ULONG clase, PVOID dato, ULONG tamano,
                                   PULONG devuelto);

// The module `direccion` lies in, by the region it was mapped as: no loader lock taken, which a
// thread on its way out may hold.
const void* moduloDe(const void* direccion) {
    MEMORY_BASIC_INFORMATION region{};
    if (!direccion || VirtualQuery(direccion, &region, sizeof region) == 0)
        return nullptr;
    return region.AllocationBase;
}

// What the wait needs, found as the process starts: at its end, the loader's lock, which
// GetModuleHandle and GetProcAddress take, may be held by a thread on its way out.
struct Modulos {
    const void* qt = nullptr;    // QtCore
    const void* winmm = nullptr; // under Wine only
    ConsultarHilo consultar = nullptr;
};
const Modulos& suyos() {
    static const Modulos m = [] {
        Modulos hallados;
        hallados.qt = moduloDe(reinterpret_cast<const void*>(&qVersion));
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        // Through a function type of no arguments, which GCC takes as the generic one.
        hallados.consultar = reinterpret_cast<ConsultarHilo>(
            reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "NtQueryInformationThread")));
        // On Windows itself winmm's thread may well be one that never ends by itself, and
        // there no thread's end was seen to crash anything.
        if (GetProcAddress(ntdll, "wine_get_version"))
            hallados.winmm = GetModuleHandleW(L"winmm.dll");
        return hallados;
    }();
    return m;
}

} // namespace

void prepararSalida() {
    suyos();
}

void esperarHilosQueAcaban() {
    constexpr DWORD plazo = 5000; // ms, for all of them
    const Modulos& modulos = suyos();
    if (!modulos.consultar)
        return;

    std::vector<HANDLE> esperados;
    const HANDLE foto = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (foto == INVALID_HANDLE_VALUE)
        return;
    THREADENTRY32 hilo{};
    hilo.dwSize = sizeof hilo;
    for (BOOL hay = Thread32First(foto, &hilo); hay; hay = Thread32Next(foto, &hilo)) {
        if (hilo.th32OwnerProcessID != GetCurrentProcessId() ||
            hilo.th32ThreadID == GetCurrentThreadId())
            continue;
        const HANDLE h =
            OpenThread(SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, hilo.th32ThreadID);
        if (!h)
            continue; // it has ended already
        void* inicio = nullptr;
        if (modulos.consultar(h, direccionDeInicio, &inicio, sizeof inicio, nullptr) == 0 &&
            inicio) {
            const void* modulo = moduloDe(inicio);
            if (modulo && (modulo == modulos.qt || modulo == modulos.winmm))
                esperados.push_back(h);
        }
        if (esperados.empty() || esperados.back() != h)
            CloseHandle(h);
    }
    CloseHandle(foto);

    const ULONGLONG fin = GetTickCount64() + plazo;
    for (const HANDLE h : esperados) {
        const ULONGLONG ahora = GetTickCount64();
        if (WaitForSingleObject(h, ahora < fin ? DWORD(fin - ahora) : 0) != WAIT_OBJECT_0)
            qWarning("vironda: un hilo sigue en marcha al acabar");
        CloseHandle(h);
    }
}

#else

void prepararSalida() {}
void esperarHilosQueAcaban() {}

#endif
