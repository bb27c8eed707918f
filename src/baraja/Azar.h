#pragma once

#include <ctime>
#include <functional>

// Where the shuffle takes its randomness from. The program uses the C library;
// tests hand in their own clock and generator.
struct Azar {
    std::function<std::time_t()> reloj;
    std::function<void(unsigned)> sembrar;
    std::function<int()> sacar; // 0..RAND_MAX, RAND_MAX >= 32767
    static Azar deLaBibliotecaC();
};
