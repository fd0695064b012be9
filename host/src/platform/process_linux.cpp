#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/process.h"

extern char** environ;

namespace orvane::platform {

Status startDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return failure(std::system_category().message(EINVAL));
    std::vector<std::string> owned = arguments;
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    for (auto& argument : owned) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) return failure(std::system_category().message(error));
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
