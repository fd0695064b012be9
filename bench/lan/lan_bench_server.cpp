// Starts the LAN server on the loopback with five module tables and one collaborator account,
// prints its port, and runs until its standard input closes.
//
//   lan_bench_server <port> <folder> [records per table] [applied operations already kept]
//   lan_bench_server --state-cost <folder> <operations>
//
// The second form prints what keeping that many applied operations costs per mutation:
// rewriting them all in one file (as a state file holding them would be at each mutation)
// against appending one line to their log, both flushed to the disk, in milliseconds.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "lan/state_file.h"
#include "lan/wifi_runtime.h"
#include "platform/durable_file.h"

namespace {

using orvane::lan::Json;
// Milliseconds in a day; the unsigned 64-bit first factor carries the whole product into 64 bits.
constexpr std::uint64_t kDay = 24ULL * 60 * 60 * 1000;

// Builds one synthetic row whose values depend only on the table and the index, so that runs with
// the same counts send the same data. Rows differ in length by a few digits at most within a
// table.
Json record(const std::string& table, int index) {
    Json value = Json::object();
    value["id"] = table + "-" + std::to_string(index);
    // Adding the index to a twelve-digit base keeps the last group at twelve digits without
    // padding: index 42 gives 100000000042.
    value["op_uuid"] = "00000000-0000-4000-8000-" + std::to_string(100000000000 + index);
    value["version_enregistrement"] = 1;
    value["cree_le"] = "2026-01-15T09:30:00.000Z";
    value["modifie_le"] = "2026-02-01T17:45:12.345Z";
    value["est_exemple"] = false;
    value["est_formation"] = false;
    value["nom_complet"] = "Membre numéro " + std::to_string(index) + " de la famille Kouassi";
    // The remainder keeps the suffix at four digits, from 1000 to 9999; index 9000 starts again at
    // 1000.
    value["telephone"] = "+225 07 00 00 " + std::to_string(1000 + index % 9000);
    value["adresse"] = "Quartier Riviera, rue des Jardins, lot " + std::to_string(index);
    value["date_adhesion"] = "12/03/2019";
    value["montant"] = 25000 + index;
    value["categorie"] = "Dîme mensuelle";
    value["observations"] = std::string(180, 'x');
    value["statut"] = "actif";
    return value;
}

std::string operationId(int index) {
    char text[40];
    // The padding brings the index to twelve digits, so 42 ends in 000000000042. The text is 36
    // characters long and fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "6f1c2a4e-0000-4000-8000-%012d", index);
    return text;
}

// Writes a log of `count` applied operations, spread over the last six days, as the server
// keeps them.
void preloadOperations(const std::filesystem::path& stateFolder, int count, std::uint64_t nowMs) {
    std::string content;
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing keeps the fraction in integer arithmetic. With a count of 4,
        // the entries fall 0, 1.5, 3 and 4.5 days after the start of the six-day span: oldest
        // first, and none as late as nowMs.
        const std::uint64_t at =
            nowMs - 6 * kDay + 6 * kDay * static_cast<std::uint64_t>(i) / count;
        content += orvane::lan::operationLogLine({operationId(i), at, 1});
    }
    // The log is gathered in memory and written in one replacement, which spares one disk flush
    // per operation.
    orvane::platform::replaceFileDurably(stateFolder / "wifi_operations.jsonl", content);
}

// Gives the mean wall time of one run. The work receives the run's index so that it can vary its
// data, and the steady clock keeps the figure free of system clock adjustments. The repeat count
// divides the total, so it must be above zero.
double millisecondsOf(const auto& work, int repeat) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeat; ++i) work(i);
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / repeat;
}

// Prints two means on one line, the rewrite first and the append second. The ids are built before
// the clock starts, but copying them into the state and turning it into text are part of each
// timed rewrite.
int stateCost(const std::filesystem::path& folder, int count) {
    std::filesystem::create_directories(folder);
    Json ids = Json::array();
    for (int i = 0; i < count; ++i) ids.push_back(operationId(i));
    const double rewrite = millisecondsOf(
        [&](int) {
            Json content = Json::object();
            content["applied_op_uuids"] = ids;
            content["revision"] = 1;
            content["sessions"] = Json::array();
            orvane::platform::replaceFileDurably(folder / "wifi_state.json", content.dump());
        },
        20);
    const double append = millisecondsOf(
        [&](int i) {
            // Numbering goes on from the ids already built: with 1000 operations, the 200 appended
            // lines carry 1000 to 1199, so no id repeats.
            orvane::platform::appendDurably(
                folder / "wifi_operations.jsonl",
                orvane::lan::operationLogLine({operationId(count + i), 1765000000000, 1}));
        },
        200);
    std::cout << rewrite << " " << append << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Both forms can have three arguments after the program's name, so the flag has to be tested
    // before the first one is read as a port.
    if (argc == 4 && std::string(argv[1]) == "--state-cost") {
        return stateCost(argv[2], std::stoi(argv[3]));
    }
    if (argc < 3) {
        std::cerr << "usage: lan_bench_server <port> <folder> [records] [operations]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    const int records = argc > 3 ? std::stoi(argv[3]) : 1000;
    const int operations = argc > 4 ? std::stoi(argv[4]) : 0;
    Json snapshot = {{"app_nom", "ORVANE Sanctora"},
                     {"app_version", "2.1.0"},
                     {"identifiant_paquet", "com.orvane.sanctora"},
                     {"structure", {{"nomOrganisme", "Église Béthel"}}}};
    // The extra level of braces makes this an array holding one account object, rather than the
    // object itself.
    snapshot["comptes"] = Json::array({{{"id", "c-1"},
                                        {"identifiant", "banc"},
                                        {"nom_complet", "Banc d'essai"},
                                        {"role", "gestionnaire"},
                                        {"actif", true},
                                        {"premier_acces", false},
                                        {"sel_hex", "00"},
                                        {"pin_hash_hex", "pin"},
                                        {"mot_de_passe_hash_hex", "mdp"}}});
    Json tables = Json::object();
    for (const char* table : {"fideles_eglise", "cultes_evenements", "dimes_offrandes",
                              "materiel_eglise", "caisse_eglise"}) {
        Json rows = Json::array();
        for (int i = 0; i < records; ++i) rows.push_back(record(table, i));
        tables[table] = std::move(rows);
    }
    snapshot["tables"] = std::move(tables);
    snapshot["tombstones"] = Json::array();

    orvane::lan::WifiRuntimeOptions options;
    options.bindAddress = "127.0.0.1";
    // wrk opens all its connections from one address: let it have its 50.
    options.limits.maxConnectionsPerAddress = 64;
    const std::string local = (folder / "local").string();
    // Answers environment lookups with LOCALAPPDATA alone, set to a folder under the one given,
    // and reports every other name as unset. The path is captured by value, so the function
    // doesn't depend on the local variable.
    options.environment = [local](const std::string& name) -> std::optional<std::string> {
        if (name == "LOCALAPPDATA") return local;
        return std::nullopt;
    };
    // Written before the runtime is built, so that the log is in place when it starts. The path
    // has to match the LOCALAPPDATA value above, followed by the product's folders.
    if (operations > 0) {
        preloadOperations(folder / "local" / "ORVANE" / "com.orvane.sanctora", operations,
                          orvane::lan::systemNowMs());
    }
    orvane::lan::WifiRuntime runtime(options);
    const auto started =
        runtime.start(static_cast<std::uint16_t>(std::stoi(argv[1])), snapshot.dump());
    if (!started) {
        std::cerr << started.error() << "\n";
        return 1;
    }
    // The port comes from the runtime's own answer. The line is flushed at once, so that a driver
    // reading it through a pipe can connect while the server runs.
    std::cout << Json::parse(started.value())["port"] << std::endl;
    std::string line;
    // Input lines are read and dropped; only the end of input matters. Closing the pipe thus leads
    // to an orderly stop instead of a kill.
    while (std::getline(std::cin, line)) {
    }
    runtime.stop();
    return 0;
}
