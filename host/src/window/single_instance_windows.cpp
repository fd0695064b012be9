/*
 * Lets one process per Windows session hold a named mutex, and lets later ones call it forward
 * through a named event. The process that creates the mutex gets an instance whose thread waits on
 * the event; a later one signals that event and gets null. Separately, bringWindowsForward
 * restores and raises the visible, unowned top-level windows of a process.
 */
#include <windows.h>

#include <thread>

#include "platform/windows_process.h"
#include "platform/windows_text.h"
#include "window/single_instance.h"

namespace orvane::window {
namespace {

using platform::OwnedHandle;

std::wstring sessionName(const std::string& name, const wchar_t* suffix) {
    return L"Local\\" + platform::wideFromUtf8(name) + suffix;
}

class WindowsInstance final : public SingleInstance {
  public:
    WindowsInstance(OwnedHandle mutex, OwnedHandle request)
        : mutex_(std::move(mutex)),
          request_(std::move(request)),
          stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

    // The thread waits on handles held by the members, so it is stopped and joined before they are
    // destroyed. Destroying a std::thread that is still joinable would end the program.
    ~WindowsInstance() override {
        if (stop_.valid()) SetEvent(stop_.get());
        if (listener_.joinable()) listener_.join();
    }

    void onRaiseRequest(std::function<void()> raise) override {
        if (!stop_.valid() || listener_.joinable()) return;
        listener_ = std::thread([this, raise = std::move(raise)] {
            // The order matters: index 0 is the request and runs raise on this thread, while index
            // 1 or a failed wait ends the loop.
            const HANDLE waited[] = {request_.get(), stop_.get()};
            while (WaitForMultipleObjects(2, waited, FALSE, INFINITE) == WAIT_OBJECT_0) raise();
        });
    }

  private:
    OwnedHandle mutex_;
    OwnedHandle request_;
    OwnedHandle stop_;
    std::thread listener_;
};

BOOL CALLBACK raiseIfOwned(HWND window, LPARAM data) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != static_cast<DWORD>(data) || !IsWindowVisible(window) ||
        GetWindow(window, GW_OWNER) != nullptr) {
        // TRUE keeps the enumeration going to the next window.
        return TRUE;
    }
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    return TRUE;
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim(const std::string& name,
                                                      const std::filesystem::path&) {
    const std::wstring request_name = sessionName(name, L".premier-plan");
    OwnedHandle mutex(CreateMutexW(nullptr, TRUE, sessionName(name, L".instance").c_str()));
    if (!mutex.valid() || GetLastError() == ERROR_ALREADY_EXISTS) {
        // The running program may take the foreground from this one, which has it now.
        AllowSetForegroundWindow(ASFW_ANY);
        OwnedHandle request(OpenEventW(EVENT_MODIFY_STATE, FALSE, request_name.c_str()));
        if (request.valid()) SetEvent(request.get());
        return nullptr;
    }
    // Auto-reset, so one signal wakes one wait; a signal sent before the listener starts stays set
    // until it waits.
    OwnedHandle request(CreateEventW(nullptr, FALSE, FALSE, request_name.c_str()));
    return std::make_unique<WindowsInstance>(std::move(mutex), std::move(request));
}

void bringWindowsForward(unsigned long process_id) {
    EnumWindows(raiseIfOwned, static_cast<LPARAM>(process_id));
}

}  // namespace orvane::window
