#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "window/single_instance.h"

namespace orvane::window {
namespace {

class LinuxInstance final : public SingleInstance {
  public:
    explicit LinuxInstance(int fd) : fd_(fd) {}
    ~LinuxInstance() override {
        if (fd_ >= 0) ::close(fd_);
    }
    // A browser window of another program cannot be raised from here.
    void onRaiseRequest(std::function<void()>) override {}

  private:
    int fd_;
};

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim(const std::string& name,
                                                      const std::filesystem::path& lock_folder) {
    std::error_code error;
    std::filesystem::create_directories(lock_folder, error);
    const auto path = lock_folder / (name + ".lock");
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // No lock file at all (a read-only folder) must not keep the program from opening.
    if (fd < 0) return std::make_unique<LinuxInstance>(-1);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<LinuxInstance>(fd);
}

void bringWindowsForward(unsigned long) {}

}  // namespace orvane::window
