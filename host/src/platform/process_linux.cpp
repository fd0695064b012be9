#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/process.h"

extern char** environ;

namespace orvane::platform {

namespace {

Result<pid_t> spawn(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return failure(std::system_category().message(EINVAL));
    std::vector<std::string> owned = arguments;
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    for (auto& argument : owned) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) return failure(std::system_category().message(error));
    return child;
}

class LinuxWatchedProgram final : public WatchedProgram {
  public:
    explicit LinuxWatchedProgram(pid_t child) : child_(child) {}
    ~LinuxWatchedProgram() override {
        // Still running: its exit is collected in the background so that it leaves no zombie.
        if (!ended_) {
            std::thread([child = child_] {
                int status = 0;
                while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        }
    }
    unsigned long processId() const override { return static_cast<unsigned long>(child_); }
    void waitForExit() override {
        if (ended_) return;
        int status = 0;
        while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
    }

  private:
    pid_t child_;
    bool ended_ = false;
};

}  // namespace

Result<std::unique_ptr<WatchedProgram>> startWatched(const std::vector<std::string>& arguments) {
    auto child = spawn(arguments);
    if (!child) return failure(child.error());
    return std::unique_ptr<WatchedProgram>(std::make_unique<LinuxWatchedProgram>(child.value()));
}

Status startDetached(const std::vector<std::string>& arguments) {
    auto spawned = spawn(arguments);
    if (!spawned) return failure(spawned.error());
    const pid_t child = spawned.value();
    // Collect the child's exit in the background so that it leaves no zombie behind.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return success();
}

Status openWithDefaultProgram(const std::string& target) {
    return startDetached({"xdg-open", target});
}

// The package installer of the desktop (Software, App Center, GDebi…) opens the package and
// asks the person to confirm; nothing is installed behind their back.
Status launchInstaller(const std::filesystem::path& installer) {
    return openWithDefaultProgram(installer.string());
}

}  // namespace orvane::platform
