#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::platform {

// The program's arguments after its own name, as UTF-8 texts (Windows reads its UTF-16
// command line itself: the narrow `argv` there would lose every character outside the
// system's code page).
std::vector<std::string> programArguments(int argc, char** argv);

enum class FatalDisplay {
    StandardErrorOnly,
    // Also in a dialog where the program has no console to show it (Windows).
    Dialog,
};

// A message that ends the program, for the person who started it.
void showFatalMessage(std::string_view text, FatalDisplay display);

// Writes one line to the standard output and flushes it, so that a program that started
// this one reads it at once.
void printLine(std::string_view text);

}  // namespace orvane::platform
