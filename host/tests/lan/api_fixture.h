#pragma once

#include <cstdint>
#include <string>

#include "lan/shared_state.h"
#include "lan/wifi_api.h"

namespace orvane::lan::testing {

inline constexpr std::uint64_t kStart = 1'765'000'000'000;  // 2025-12-06T05:46:40.000Z

// A shared state with one account per role, a fixed clock, predictable tokens and counters
// of state saves and of operations recorded on the disk.
class ApiFixture {
  public:
    ApiFixture();

    ApiAnswer call(Route route, const Json& body = Json::object(), const std::string& token = "",
                   const std::string& query = "", const std::string& address = "192.168.1.20");
    Json callJson(Route route, const Json& body = Json::object(), const std::string& token = "",
                  const std::string& query = "", const std::string& address = "192.168.1.20");

    // Logs the account in and answers its token.
    std::string login(const std::string& identifiant);
    Json upsert(const std::string& token, const std::string& id, const std::string& opUuid,
                Json extra = Json::object());

    static Json account(const std::string& id, const std::string& identifiant, const Json& role);

    SharedState state;
    ApiServices services;
    std::uint64_t now = kStart;
    int saves = 0;
    // What the state file's write answers: false stands for a full or protected disk.
    bool saveWorks = true;
    int recorded = 0;
    int tokensIssued = 0;
};

}  // namespace orvane::lan::testing
