#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::platform {

// Why the window module could not be loaded, in French, short enough to sit inside a
// sentence of the program's start-up messages.

// "fichier <file> absent à côté du programme"
std::string moduleAbsentReason(std::string_view file);

// From the system loader's own text: the name of a missing library ("bibliothèque absente :
// libwebkit2gtk-4.1.so.0"), else the loader's text itself.
std::string moduleLoadFailureReason(std::string_view loader_text);

// "module d'une autre version (<found> au lieu de <expected>)"
std::string moduleVersionReason(std::uint32_t found, std::uint32_t expected);

}  // namespace orvane::platform
