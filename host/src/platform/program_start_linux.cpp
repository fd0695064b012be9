/*
 * Copies argv unconverted from index 1 and writes texts to the standard streams; the display
 * choice is ignored, so a fatal message goes only to stderr.
 */
#include <iostream>

#include "platform/program_start.h"

namespace orvane::platform {

std::vector<std::string> programArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

void showFatalMessage(std::string_view text, FatalDisplay) { std::cerr << text << std::endl; }

void printLine(std::string_view text) { std::cout << text << std::endl; }

}  // namespace orvane::platform
