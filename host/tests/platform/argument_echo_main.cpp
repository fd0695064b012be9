// Test program for the Windows process seam: prints, as one JSON list of UTF-8 texts, the
// arguments the system reads back from its command line (after the program's own name).
// "--erreur <texte>" also writes that text on the standard error stream, "--octets <n>"
// writes n more bytes "x" on the standard output, "--code <n>" ends with that exit code.
#include <windows.h>
// CommandLineToArgvW lives in the shell's header.
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/windows_text.h"

int main() {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> list(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    nlohmann::json arguments = nlohmann::json::array();
    int code = 0;
    std::size_t extra_bytes = 0;
    for (int i = 1; i < count; ++i) {
        const std::string argument = orvane::platform::utf8FromWide(list.get()[i]);
        arguments.push_back(argument);
        if (i + 1 >= count) continue;
        const std::string next = orvane::platform::utf8FromWide(list.get()[i + 1]);
        if (argument == "--erreur") std::fputs(next.c_str(), stderr);
        if (argument == "--octets") extra_bytes = std::stoul(next);
        if (argument == "--code") code = std::stoi(next);
    }
    std::fputs(arguments.dump().c_str(), stdout);
    for (std::size_t i = 0; i < extra_bytes; ++i) std::fputc('x', stdout);
    std::fflush(stdout);
    return code;
}
