/*
 * Starts programs through createProcess or the shell and follows them by their process handles. A
 * detached start keeps nothing of the process, while a watched one keeps it in the returned
 * object. runAndCapture gives the child inheritable pipe ends and NUL as input, reads standard
 * error on a second thread while the calling thread reads standard output, then joins that thread,
 * waits for the process and takes its exit code.
 */
#include <windows.h>
// The shell's header needs the types of windows.h first.
#include <shellapi.h>

#include <algorithm>
#include <array>
#include <thread>

#include "platform/path_text.h"
#include "platform/process.h"
#include "platform/windows_process.h"
#include "platform/windows_text.h"

namespace orvane::platform {
namespace {

constexpr std::size_t kErrorLimit = 64 * 1024;

class WindowsWatchedProgram final : public WatchedProgram {
  public:
    explicit WindowsWatchedProgram(StartedProcess started) : started_(std::move(started)) {}
    unsigned long processId() const override { return started_.id; }
    // A process handle stays signalled after the end, so a repeated call returns at once.
    void waitForExit() override { WaitForSingleObject(started_.process.get(), INFINITE); }

  private:
    StartedProcess started_;
};

struct Pipe {
    OwnedHandle read;
    OwnedHandle write;
};

// A pipe whose writing end the child inherits; the reading end stays with this process.
Result<Pipe> makeChildOutputPipe() {
    // TRUE makes both ends inheritable; the flag is then taken off the reading end. A child that
    // also held the reading end would keep its own pipe from breaking when this process closes its
    // side.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &attributes, 0)) {
        return failure(windowsErrorText(GetLastError()));
    }
    Pipe pipe{OwnedHandle(read), OwnedHandle(write)};
    SetHandleInformation(pipe.read.get(), HANDLE_FLAG_INHERIT, 0);
    return pipe;
}

// Reads a pipe until the writer closes it; `keep` says how many of the bytes of one read to
// keep and answers false to stop reading.
template <typename Keep>
void readUntilClosed(HANDLE pipe, Keep keep) {
    std::array<char, 16384> buffer{};
    for (;;) {
        DWORD got = 0;
        // ReadFile fails with a broken pipe once the last writing end is closed, so a failure here
        // is the ordinary end of the stream.
        if (!ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) ||
            got == 0) {
            return;
        }
        // The view points into the buffer, which the next read overwrites, so `keep` has to copy
        // what it wants.
        if (!keep(std::string_view(buffer.data(), got))) return;
    }
}

}  // namespace

Status startDetached(const std::vector<std::string>& arguments) {
    auto started = createProcess(arguments, CREATE_NO_WINDOW);
    if (!started) return failure(started.error());
    return success();
}

Status openWithDefaultProgram(const std::string& target) {
    const std::wstring wide = wideFromUtf8(target);
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    // SEE_MASK_NOASYNC makes the call finish its work before it returns, so the calling thread may
    // end right after it. SEE_MASK_FLAG_NO_UI turns an error dialog into a returned failure.
    execute.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    execute.lpVerb = L"open";
    execute.lpFile = wide.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&execute)) return failure(windowsErrorText(GetLastError()));
    return success();
}

Result<std::unique_ptr<WatchedProgram>> startWatched(const std::vector<std::string>& arguments) {
    auto started = createProcess(arguments, 0);
    if (!started) return failure(started.error());
    return std::unique_ptr<WatchedProgram>(
        std::make_unique<WindowsWatchedProgram>(std::move(started).value()));
}

Result<CapturedRun> runAndCapture(const std::vector<std::string>& arguments,
                                  std::size_t output_limit) {
    auto out = makeChildOutputPipe();
    if (!out) return failure(out.error());
    auto err = makeChildOutputPipe();
    if (!err) return failure(err.error());
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
    // Reading from NUL gives the end of input at once. The handle must be inheritable, like the
    // writing ends, for the child to use it.
    OwnedHandle nothing(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &attributes, OPEN_EXISTING, 0, nullptr));
    if (!nothing.valid()) return failure(windowsErrorText(GetLastError()));

    const StandardHandles handles{nothing.get(), out.value().write.get(), err.value().write.get()};
    auto started = createProcess(arguments, CREATE_NO_WINDOW, &handles);
    if (!started) return failure(started.error());
    // Only the child writes now: its ends close here so that the reads see its end.
    out.value().write.reset();
    err.value().write.reset();
    nothing.reset();

    CapturedRun run;
    // Reading the pipes one after the other could hang: the child would block on the full pipe
    // that nobody reads. This thread touches only standard_error and the calling thread the other
    // fields, so no lock is needed as long as the join comes before `run` is returned.
    std::thread errors([&run, pipe = err.value().read.get()] {
        readUntilClosed(pipe, [&run](std::string_view bytes) {
            if (run.standard_error.size() < kErrorLimit) {
                // With 65,000 bytes kept, at most 536 more fit.
                run.standard_error.append(bytes.substr(0, kErrorLimit - run.standard_error.size()));
            }
            // Reading goes on past the limit, so that the pipe keeps emptying.
            return true;
        });
    });
    const HANDLE process = started.value().process.get();
    readUntilClosed(out.value().read.get(), [&](std::string_view bytes) {
        // With a limit of 10 and 8 bytes kept, a read of 5 adds 2 and ends the program; a total of
        // exactly 10 does not.
        if (run.standard_output.size() + bytes.size() > output_limit) {
            run.standard_output.append(bytes.substr(0, output_limit - run.standard_output.size()));
            run.output_limit_reached = true;
            // The 1 is the exit code given to the ended program, so output_limit_reached is what
            // tells this case from a program that answers 1 itself.
            TerminateProcess(process, 1);
            return false;
        }
        run.standard_output.append(bytes);
        return true;
    });
    // Closed before the join: a process still holding the writing end then gets an error instead
    // of blocking on a full pipe, which would keep standard error open too.
    out.value().read.reset();
    errors.join();

    // A program can close its outputs before it ends, so the end of both streams does not yet mean
    // that an exit code exists.
    if (WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0) {
        return failure(windowsErrorText(GetLastError()));
    }
    DWORD code = 0;
    if (!GetExitCodeProcess(process, &code)) return failure(windowsErrorText(GetLastError()));
    // Codes above the int range turn negative: 0xC0000005 becomes -1073741819.
    run.exit_code = static_cast<int>(code);
    return run;
}

// The installer is a program of its own that shows its windows: default creation flags, no
// arguments, not waited for.
Status launchInstaller(const std::filesystem::path& installer) {
    auto started = createProcess({utf8FromPath(installer)}, 0);
    if (!started) return failure(started.error());
    return success();
}

}  // namespace orvane::platform
