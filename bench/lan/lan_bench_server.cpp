// Starts the LAN server on the loopback with five module tables of 1 000 records each and
// one collaborator account, prints its port, and runs until its standard input closes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "lan/wifi_runtime.h"

namespace {

using orvane::lan::Json;

Json record(const std::string& table, int index) {
    Json value = Json::object();
    value["id"] = table + "-" + std::to_string(index);
    value["op_uuid"] = "00000000-0000-4000-8000-" + std::to_string(100000000000 + index);
    value["version_enregistrement"] = 1;
    value["cree_le"] = "2026-01-15T09:30:00.000Z";
    value["modifie_le"] = "2026-02-01T17:45:12.345Z";
    value["est_exemple"] = false;
    value["est_formation"] = false;
    value["nom_complet"] = "Membre numéro " + std::to_string(index) + " de la famille Kouassi";
    value["telephone"] = "+225 07 00 00 " + std::to_string(1000 + index % 9000);
    value["adresse"] = "Quartier Riviera, rue des Jardins, lot " + std::to_string(index);
    value["date_adhesion"] = "12/03/2019";
    value["montant"] = 25000 + index;
    value["categorie"] = "Dîme mensuelle";
    value["observations"] = std::string(180, 'x');
    value["statut"] = "actif";
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: lan_bench_server <port> <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    Json snapshot = {{"app_nom", "ORVANE Sanctora"},
                     {"app_version", "2.1.0"},
                     {"identifiant_paquet", "com.orvane.sanctora"},
                     {"structure", {{"nomOrganisme", "Église Béthel"}}}};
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
        Json records = Json::array();
        for (int i = 0; i < 1000; ++i) records.push_back(record(table, i));
        tables[table] = std::move(records);
    }
    snapshot["tables"] = std::move(tables);
    snapshot["tombstones"] = Json::array();

    orvane::lan::WifiRuntimeOptions options;
    options.bindAddress = "127.0.0.1";
    const std::string local = (folder / "local").string();
    options.environment = [local](const std::string& name) -> std::optional<std::string> {
        if (name == "LOCALAPPDATA") return local;
        return std::nullopt;
    };
    orvane::lan::WifiRuntime runtime(options);
    const auto started =
        runtime.start(static_cast<std::uint16_t>(std::stoi(argv[1])), snapshot.dump());
    if (!started) {
        std::cerr << started.error() << "\n";
        return 1;
    }
    std::cout << Json::parse(started.value())["port"] << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    runtime.stop();
    return 0;
}
