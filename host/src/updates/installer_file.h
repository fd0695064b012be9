#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "commands/result.h"

namespace orvane::updates {

// What the checks need of a downloaded file.
struct InstallerFacts {
    std::uint64_t size = 0;
    std::string head;    // the first bytes, up to 64
    std::string sha256;  // of the whole file, 64 lower-case hexadecimal characters
};

// Reads the whole file once. Fails with the system's description of the failure.
Result<InstallerFacts> readInstallerFacts(const std::filesystem::path& file);

// A downloaded file that has not passed every check yet: removed when this goes out of scope,
// whatever the way out, unless `keep` was called.
class PendingInstaller {
  public:
    explicit PendingInstaller(std::filesystem::path file) : file_(std::move(file)) {}
    ~PendingInstaller();
    PendingInstaller(const PendingInstaller&) = delete;
    PendingInstaller& operator=(const PendingInstaller&) = delete;

    const std::filesystem::path& path() const { return file_; }
    void keep() { kept_ = true; }

  private:
    std::filesystem::path file_;
    bool kept_ = false;
};

}  // namespace orvane::updates
