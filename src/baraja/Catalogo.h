#pragma once

#include <array>
#include <string_view>

// The built-in content: one entry per card number, in catalogue order, UTF-8.
struct FichaCarta {
    std::string_view nombre;
    std::string_view favor;
    std::string_view contra;
    std::string_view juicio;
    std::string_view sentencia;
    std::string_view sintesis;
};

extern const std::array<FichaCarta, 22> catalogo;
