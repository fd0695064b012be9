#include <windows.h>
// CommandLineToArgvW lives in the shell's header.
#include <shellapi.h>

#include <cstdio>
#include <memory>

#include "app/identity.h"
#include "platform/program_start.h"
#include "platform/windows_text.h"

namespace orvane::platform {
namespace {

// The program has no console of its own (it is a windowed program); a line still reaches
// whatever its standard handle leads to (a pipe, a file, the console of a command prompt).
void writeTo(DWORD which, std::string_view text) {
    HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
        handle = GetStdHandle(which);
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
    }
    const std::string line = std::string(text) + "\r\n";
    DWORD written = 0;
    WriteFile(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

std::vector<std::string> programArguments(int, char**) {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> list(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    std::vector<std::string> arguments;
    if (!list) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(utf8FromWide(list.get()[i]));
    return arguments;
}

void showFatalMessage(std::string_view text, FatalDisplay display) {
    writeTo(STD_ERROR_HANDLE, text);
    if (display == FatalDisplay::Dialog) {
        const std::wstring title = wideFromUtf8(identity::kProductName);
        MessageBoxW(nullptr, wideFromUtf8(text).c_str(), title.c_str(),
                    MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
}

void printLine(std::string_view text) { writeTo(STD_OUTPUT_HANDLE, text); }

}  // namespace orvane::platform
