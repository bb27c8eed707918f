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

HMODULE moduloDe(const void* direccion) {
    HMODULE modulo = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(direccion), &modulo);
    return modulo;
}

} // namespace

void esperarHilosQueAcaban() {
    constexpr DWORD plazo = 5000; // ms, for all of them
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // Through a function type of no arguments, which GCC takes as the generic one.
    const auto consultar = reinterpret_cast<ConsultarHilo>(
        reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "NtQueryInformationThread")));
    if (!consultar)
        return;
    // Qt's threads all start in QtCore. On Windows itself winmm's thread may well be one that
    // never ends by itself, and there no thread's end was seen to crash anything.
    std::vector<HMODULE> suyos{moduloDe(reinterpret_cast<const void*>(&qVersion))};
    if (GetProcAddress(ntdll, "wine_get_version"))
        if (const HMODULE winmm = GetModuleHandleW(L"winmm.dll"))
            suyos.push_back(winmm);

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
        if (consultar(h, direccionDeInicio, &inicio, sizeof inicio, nullptr) == 0 && inicio) {
            const HMODULE modulo = moduloDe(inicio);
            for (const HMODULE m : suyos)
                if (m && m == modulo) {
                    esperados.push_back(h);
                    break;
                }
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

void esperarHilosQueAcaban() {}

#endif
