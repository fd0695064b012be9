/*
 * Provides sample JSON states and runs a real server over them inside a temporary folder made for
 * one test. SetUp() creates that folder, options() points the server's files and state at places
 * under it, and startServer() builds the runtime from such options and returns its port.
 * TearDown() destroys the runtime before it removes the folder. The snapshots build on one
 * another: the team snapshot is the base snapshot with its accounts replaced.
 */
#include "server_fixture.h"

#include <fstream>

#include "http_client.h"
#include "support/raw_socket.h"

namespace orvane::lan::testing {

Json collaborator() {
    return {{"id", "c-1"},
            {"identifiant", "marie"},
            {"nom_complet", "Marie Kouassi"},
            {"role", "gestionnaire"},
            {"actif", true},
            {"premier_acces", true},
            {"sel_hex", "aa"},
            {"pin_hash_hex", "pin-initial"},
            {"mot_de_passe_hash_hex", "mdp-initial"}};
}

Json baseSnapshot() {
    return {{"app_nom", "ORVANE Sanctora"},
            {"app_version", "2.1.0"},
            {"identifiant_paquet", "com.orvane.sanctora"},
            {"structure", {{"nomOrganisme", "Église Béthel"}}},
            {"comptes", Json::array({collaborator()})},
            {"invitations", Json::array({{{"code", "482913"},
                                          {"collaborateur_id", "c-1"},
                                          {"identifiant", "marie"},
                                          {"expire_le_ms", 0},
                                          {"statut", "active"}}})},
            {"tables",
             {{"fideles_eglise",
               Json::array({{{"id", "f-1"}, {"nom", "Yao"}, {"version_enregistrement", 1}}})}}},
            {"tombstones", Json::array()}};
}

Json account(const std::string& id, const std::string& identifiant, const std::string& role) {
    return {{"id", id},
            {"identifiant", identifiant},
            {"nom_complet", "Nom de " + identifiant},
            {"role", role},
            {"actif", true},
            {"premier_acces", false},
            {"sel_hex", "aa"},
            {"pin_hash_hex", "pin-" + identifiant}};
}

Json teamSnapshot() {
    Json snapshot = baseSnapshot();
    // This replaces the whole account list, so the first-access Marie of the base snapshot is
    // gone. The base invitation still fits, because the new Marie keeps the id "c-1".
    snapshot["comptes"] =
        Json::array({account("c-1", "marie", "gestionnaire"), account("c-2", "paul", "operateur")});
    return snapshot;
}

void LanServer::SetUp() {
    folder = std::filesystem::temp_directory_path() /
             ("orvane-lan-server-" + std::to_string(orvane::testing::currentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Whatever an earlier run left under the same name would otherwise be read as this test's
    // state.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "dist" / "assets");
    // The file lies beside dist, not inside it, so an answer holding "secret" would prove that a
    // request got out of the served directory.
    std::ofstream(folder / "secret.txt") << "secret";
    std::ofstream(folder / "dist" / "assets" / "app.css") << "body{color:red}";
}

void LanServer::TearDown() {
    // The runtime has to end first, since its state folder lies inside the folder removed next.
    runtime.reset();
    std::filesystem::remove_all(folder);
}

WifiRuntimeOptions LanServer::options() {
    WifiRuntimeOptions result;
    result.bindAddress = "127.0.0.1";
    result.files.distDirectory = folder / "dist";
    // The page exists only in memory and app.css only on disk, so the two sources can be told
    // apart.
    result.files.embedded = [](std::string_view path) -> SharedText {
        if (path == "/index.html") return std::make_shared<const std::string>(kPage);
        return nullptr;
    };
    const std::string local = (folder / "local").string();
    // The path is captured by copy because the function outlives this call. Other variables read
    // as unset, whatever the machine defines.
    result.environment = [local](const std::string& name) -> std::optional<std::string> {
        if (name == "LOCALAPPDATA") return local;
        return std::nullopt;
    };
    return result;
}

std::uint16_t LanServer::startServer(const std::optional<std::string>& snapshot) {
    return startServer(options(), snapshot);
}

std::uint16_t LanServer::startServer(const WifiRuntimeOptions& chosen,
                                     const std::optional<std::string>& snapshot) {
    runtime = std::make_unique<WifiRuntime>(chosen);
    const auto started = runtime->start(freeLoopbackPort(), snapshot);
    EXPECT_TRUE(started) << (started ? "" : started.error());
    // Port 0 stands for a failed start. The check above is an EXPECT because an ASSERT cannot be
    // used in a function that returns a value.
    return started ? Json::parse(started.value())["port"].get<std::uint16_t>() : 0;
}

}  // namespace orvane::lan::testing
