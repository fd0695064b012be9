#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "commands/result.h"

namespace orvane::platform {

// Starts a program found on PATH with exactly these arguments (arguments[0] is the program),
// never through a shell, and does not wait for it. Fails with the system's description when
// the program cannot be started.
Status startDetached(const std::vector<std::string>& arguments);

// Opens a file or a link with the user's default program: xdg-open started with an argument
// vector on Linux, the shell's ShellExecuteW on Windows (never a command interpreter, so that
// "&" in a link runs nothing).
Status openWithDefaultProgram(const std::string& target);

// A program started and followed until its end (the window's browser).
class WatchedProgram {
  public:
    virtual ~WatchedProgram() = default;
    // The system's identifier of the program's process.
    virtual unsigned long processId() const = 0;
    // Waits until the program has ended.
    virtual void waitForExit() = 0;
};

// Starts a program (arguments[0]) with exactly these arguments, never through a shell.
// Fails with the system's description when it cannot be started.
Result<std::unique_ptr<WatchedProgram>> startWatched(const std::vector<std::string>& arguments);

// What a program that ran to its end left behind.
struct CapturedRun {
    int exit_code = 0;  // -1 when the program was ended by a signal
    std::string standard_output;
    std::string standard_error;
    // The standard output passed the limit: the program was ended and its output cut there.
    bool output_limit_reached = false;
};

// Runs a program found on PATH with exactly these arguments (arguments[0] is the program),
// never through a shell and without a console window, with no input, and waits for its end.
// Standard output is kept up to `output_limit` bytes: one byte more ends the program.
// Standard error keeps its first 64 KiB. Fails with the system's description when the
// program cannot be started or waited for.
Result<CapturedRun> runAndCapture(const std::vector<std::string>& arguments,
                                  std::size_t output_limit);

// Hands a verified update to the system and does not wait. Linux: the Debian package goes to
// the user's package installer through xdg-open, where the person confirms it. Windows: the
// installer program itself is started with no arguments and shows its own windows.
Status launchInstaller(const std::filesystem::path& installer);

}  // namespace orvane::platform
