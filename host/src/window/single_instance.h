#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace orvane::window {

// One running program per user session. The first start holds the claim; a later start
// finds it held, asks the first to bring its window to the front, and ends.
class SingleInstance {
  public:
    virtual ~SingleInstance() = default;

    // Calls `raise` (on a thread of its own) each time a later start asks for the window,
    // until this object is destroyed.
    virtual void onRaiseRequest(std::function<void()> raise) = 0;

    // Claims `name` for this process. Answers nothing when another process holds it, after
    // asking that process to show its window. Windows: a named mutex and event of the
    // session. Linux: a lock on a file in `lock_folder`, without the request to show.
    static std::unique_ptr<SingleInstance> claim(const std::string& name,
                                                 const std::filesystem::path& lock_folder);
};

// Brings the top-level windows of a process to the front (restored when minimised).
// Windows only; nothing elsewhere.
void bringWindowsForward(unsigned long process_id);

}  // namespace orvane::window
