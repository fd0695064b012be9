#pragma once
// Windows only: starting programs with CreateProcessW, shared by the process seam's functions.

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "commands/result.h"

namespace orvane::platform {

// Closes a kernel handle once.
class OwnedHandle {
  public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() { reset(); }
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.release()) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = other.release();
        }
        return *this;
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE release() {
        HANDLE handle = handle_;
        handle_ = nullptr;
        return handle;
    }
    void reset() {
        if (valid()) CloseHandle(handle_);
        handle_ = nullptr;
    }

  private:
    HANDLE handle_ = nullptr;
};

// The full path of a program: a path is taken as it is; a bare name ("curl.exe") is looked
// for in the system folder first, then in the absolute folders of PATH, never in the current
// folder (where anyone may have dropped a program of that name).
std::optional<std::filesystem::path> findProgram(const std::string& name);

struct StartedProcess {
    OwnedHandle process;
    DWORD id = 0;
};

// Standard handles handed to the new program; all three or none.
struct StandardHandles {
    HANDLE input = nullptr;
    HANDLE output = nullptr;
    HANDLE error = nullptr;
};

// Starts arguments[0] (found by findProgram) with exactly these arguments, quoted for
// CommandLineToArgvW, with the given creation flags. Only the given standard handles are
// inherited. Fails with the system's description.
Result<StartedProcess> createProcess(const std::vector<std::string>& arguments, DWORD flags,
                                     const StandardHandles* handles = nullptr);

}  // namespace orvane::platform
