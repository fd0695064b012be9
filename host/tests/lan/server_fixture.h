#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "lan/wifi_runtime.h"

namespace orvane::lan::testing {

inline constexpr const char* kPage =
    "<html><head><title>ORVANE</title></head><body>app</body></html>";

// Marie, a manager in her first access, with the initial PIN and password hashes.
Json collaborator();

// One account, one invitation, one member record.
Json baseSnapshot();

// An active account past its first access, whose PIN hash is "pin-" + identifiant.
Json account(const std::string& id, const std::string& identifiant, const std::string& role);

// The base snapshot with Marie (manager) and Paul (operator) as such accounts.
Json teamSnapshot();

// A real server on a free loopback port, with its files and state folder in a fresh
// temporary folder.
class LanServer : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    WifiRuntimeOptions options();
    std::uint16_t startServer(const std::optional<std::string>& snapshot = baseSnapshot().dump());
    std::uint16_t startServer(const WifiRuntimeOptions& chosen,
                              const std::optional<std::string>& snapshot);
    std::filesystem::path stateFolder() const {
        return folder / "local" / "ORVANE" / "com.orvane.sanctora";
    }

    std::filesystem::path folder;
    std::unique_ptr<WifiRuntime> runtime;
};

}  // namespace orvane::lan::testing
