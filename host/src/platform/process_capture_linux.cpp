/*
 * Runs a child program with posix_spawnp, gathers its two output streams through pipes and reports
 * them with its exit code. runAndCapture lays the writing ends over the child's descriptors 1 and
 * 2 and closes its own copies; drain then reads both streams in one poll loop, and waitForExit
 * collects the child after that. The order matters: a child blocked on a full pipe would not end,
 * so waiting before reading could hang.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "platform/process.h"

extern char** environ;

namespace orvane::platform {
namespace {

constexpr std::size_t kErrorLimit = 64 * 1024;

std::string systemError(int code) { return std::system_category().message(code); }

// One end of a pipe, closed when it goes out of scope.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // The source gives up its number, so that the descriptor is closed once, by its new owner.
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
};

struct Pipe {
    Descriptor read;
    Descriptor write;
};

Result<Pipe> makePipe() {
    std::array<int, 2> ends{};
    // O_CLOEXEC keeps these ends out of started programs; the copies that dup2 makes for the child
    // lose the flag and stay open there.
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) return failure(systemError(errno));
    return Pipe{Descriptor(ends[0]), Descriptor(ends[1])};
}

class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_{};
};

Result<int> waitForExit(pid_t child) {
    int status = 0;
    // A signal can interrupt the wait while the child is still uncollected, so it is repeated.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return failure(systemError(errno));
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

// Reads both pipes until the program closes them, keeping what the limits allow.
void drain(pid_t child, Descriptor& out, Descriptor& err, std::size_t output_limit,
           CapturedRun& run) {
    std::array<char, 16384> buffer{};
    while (out.get() >= 0 || err.get() >= 0) {
        // A closed Descriptor holds -1, which poll ignores, so one stream can end while the other
        // is still being read.
        std::array<pollfd, 2> watched{pollfd{out.get(), POLLIN, 0}, pollfd{err.get(), POLLIN, 0}};
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            ::kill(child, SIGKILL);
            return;
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            // Any event leads to a read, not only POLLIN: a hang-up may come alone, and the read
            // then answers 0 and closes this end.
            if (watched[i].fd < 0 || watched[i].revents == 0) continue;
            Descriptor& source = i == 0 ? out : err;
            const ssize_t got = ::read(source.get(), buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                source.reset();
                continue;
            }
            const auto size = static_cast<std::size_t>(got);
            if (i == 0) {
                // With a limit of 100 and 90 bytes kept, a read of 20 adds 10 and ends the child;
                // exactly 100 bytes in all pass. The kept size never exceeds the limit, so the
                // subtraction cannot wrap.
                if (run.standard_output.size() + size > output_limit) {
                    run.standard_output.append(buffer.data(),
                                               output_limit - run.standard_output.size());
                    run.output_limit_reached = true;
                    ::kill(child, SIGKILL);
                    out.reset();
                    continue;
                }
                run.standard_output.append(buffer.data(), size);
            } else if (run.standard_error.size() < kErrorLimit) {
                // Once the limit is filled, later bytes are still read but dropped, so that the
                // child does not block on a full pipe.
                run.standard_error.append(buffer.data(),
                                          std::min(size, kErrorLimit - run.standard_error.size()));
            }
        }
    }
}

}  // namespace

Result<CapturedRun> runAndCapture(const std::vector<std::string>& arguments,
                                  std::size_t output_limit) {
    if (arguments.empty()) return failure(systemError(EINVAL));
    auto out = makePipe();
    if (!out) return failure(out.error());
    auto err = makePipe();
    if (!err) return failure(err.error());

    SpawnActions actions;
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(actions.get(), out.value().write.get(), 1);
    posix_spawn_file_actions_adddup2(actions.get(), err.value().write.get(), 2);

    // The argument vector needs writable char pointers, so it points into this copy, which must
    // stay unchanged until the spawn returns.
    std::vector<std::string> owned = arguments;
    std::vector<char*> argv;
    argv.reserve(owned.size() + 1);
    for (auto& argument : owned) argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    const int spawned =
        ::posix_spawnp(&child, argv[0], actions.get(), nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (spawned != 0) return failure(systemError(spawned));
    // Only the child writes now: its ends close here so that the reads see its end.
    out.value().write.reset();
    err.value().write.reset();

    CapturedRun run;
    // The child is collected only after drain returns: an ended child keeps its process number
    // until it is waited for, so a kill inside drain does not reach another process.
    drain(child, out.value().read, err.value().read, output_limit, run);
    auto code = waitForExit(child);
    if (!code) return failure(code.error());
    run.exit_code = code.value();
    return run;
}

}  // namespace orvane::platform
