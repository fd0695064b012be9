/*
 * Checks the registry that stands between the page's calls and the command bodies. A call is
 * matched by exact name, its arguments are checked and reduced to the declared keys, and only then
 * does the body run, on a worker thread if the command is asynchronous. CountingRegistry counts
 * the runs of its body, which lets the rejection tests prove that a refused call never reached it.
 * The last tests cover bodies that throw and tasks still waiting when the registry is destroyed.
 */
#include "commands/registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace orvane::commands {
namespace {

using nlohmann::json;

// A registry with one command of each argument type that counts how often its body runs.
struct CountingRegistry {
    Registry registry;
    std::atomic<int> runs{0};

    // The body captures this, so the fixture must stay where it was built; its atomic member
    // already rules out copying and moving. The body returns its arguments unchanged, which lets a
    // test see exactly what the registry passed on. EXPECT is used because the ASSERT macros
    // cannot be used in a constructor.
    CountingRegistry() {
        auto added = registry.add(Command{
            .name = "enregistrer_fichier_local",
            .arguments = {{"dossierApp", ArgumentType::Text},
                          {"ouvrirApres", ArgumentType::Boolean},
                          {"port", ArgumentType::UnsignedInteger16},
                          {"snapshotJson", ArgumentType::Text, Presence::Optional}},
            .execution = Execution::Synchronous,
            .body = [this](const json& args) -> Result<json> {
                ++runs;
                return args;
            },
        });
        EXPECT_TRUE(added.ok());
    }
};

// The smallest call that is accepted: each required key and no optional one. The other calls are
// made by changing one key of it.
json validArguments() {
    return {{"dossierApp", "ORVANE"}, {"ouvrirApres", false}, {"port", 47820}};
}

TEST(Registry, RunsAMatchingCallWithOnlyItsDeclaredKeys) {
    CountingRegistry fixture;
    auto args = validArguments();
    args["inattendu"] = 3;
    auto result = fixture.registry.call("enregistrer_fichier_local", args);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(fixture.runs, 1);
    // The undeclared key was dropped before the body ran, and did not make the call fail.
    EXPECT_EQ(result.value(), validArguments());
}

// A null for an optional key counts as absent: the body does not see the key at all, so it need
// not test for null.
TEST(Registry, OptionalKeyMayBeAbsentOrNull) {
    CountingRegistry fixture;
    auto with_null = validArguments();
    with_null["snapshotJson"] = nullptr;
    auto with_text = validArguments();
    with_text["snapshotJson"] = "{}";

    EXPECT_FALSE(fixture.registry.call("enregistrer_fichier_local", with_null)
                     .value()
                     .contains("snapshotJson"));
    EXPECT_EQ(fixture.registry.call("enregistrer_fichier_local", with_text).value()["snapshotJson"],
              "{}");
    EXPECT_EQ(fixture.runs, 2);
}

// One refused call with the exact text expected as its error. The label becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct Rejection {
    std::string label;
    std::string name;
    json arguments;
    std::string message;
};

// GoogleTest finds this by argument type and prints the label, where it would otherwise print the
// raw contents of the struct.
void PrintTo(const Rejection& r, std::ostream* os) { *os << r.label; }

class RegistryRejects : public ::testing::TestWithParam<Rejection> {};

// A new fixture is built for each case, so a count of 0 refers to this call alone.
TEST_P(RegistryRejects, WithoutRunningTheBody) {
    CountingRegistry fixture;
    const auto& rejection = GetParam();
    auto result = fixture.registry.call(rejection.name, rejection.arguments);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), rejection.message);
    EXPECT_EQ(fixture.runs, 0);
}

json without(const std::string& key) {
    auto args = validArguments();
    args.erase(key);
    return args;
}

// Adds the key or replaces its value, so it can also supply the optional key that validArguments
// leaves out.
json with(const std::string& key, json value) {
    auto args = validArguments();
    args[key] = std::move(value);
    return args;
}

// The cases fall into groups. Names must match exactly, including letter case and trailing spaces.
// A missing key and a null for a required key give the same message. Types are not converted: 1 is
// not a boolean and "80" is not a number. Ports must be whole numbers that fit in 16 bits, so
// 65536, -1 and 80.5 fail. An optional key that is present must still have its type.
INSTANTIATE_TEST_SUITE_P(
    Calls, RegistryRejects,
    ::testing::Values(
        Rejection{"unknown_name", "effacer_tout", validArguments(),
                  "Commande inconnue : effacer_tout"},
        Rejection{"other_letter_case", "Enregistrer_Fichier_Local", validArguments(),
                  "Commande inconnue : Enregistrer_Fichier_Local"},
        Rejection{"trailing_space", "enregistrer_fichier_local ", validArguments(),
                  "Commande inconnue : enregistrer_fichier_local "},
        Rejection{"missing_boolean", "enregistrer_fichier_local", without("ouvrirApres"),
                  "Argument manquant : ouvrirApres"},
        Rejection{"required_null", "enregistrer_fichier_local", with("dossierApp", nullptr),
                  "Argument manquant : dossierApp"},
        Rejection{"text_as_number", "enregistrer_fichier_local", with("dossierApp", 12),
                  "Argument invalide : dossierApp (texte attendu)"},
        Rejection{"boolean_as_text", "enregistrer_fichier_local", with("ouvrirApres", "true"),
                  "Argument invalide : ouvrirApres (booléen attendu)"},
        Rejection{"boolean_as_number", "enregistrer_fichier_local", with("ouvrirApres", 1),
                  "Argument invalide : ouvrirApres (booléen attendu)"},
        Rejection{"port_too_large", "enregistrer_fichier_local", with("port", 65536),
                  "Argument invalide : port (entier de 0 à 65535 attendu)"},
        Rejection{"port_negative", "enregistrer_fichier_local", with("port", -1),
                  "Argument invalide : port (entier de 0 à 65535 attendu)"},
        Rejection{"port_fraction", "enregistrer_fichier_local", with("port", 80.5),
                  "Argument invalide : port (entier de 0 à 65535 attendu)"},
        Rejection{"port_as_text", "enregistrer_fichier_local", with("port", "80"),
                  "Argument invalide : port (entier de 0 à 65535 attendu)"},
        Rejection{"optional_of_wrong_type", "enregistrer_fichier_local",
                  with("snapshotJson", json::object()),
                  "Argument invalide : snapshotJson (texte attendu)"},
        Rejection{"arguments_not_an_object", "enregistrer_fichier_local", json::array(),
                  "Arguments invalides : un objet est attendu"}),
    [](const ::testing::TestParamInfo<Rejection>& case_info) { return case_info.param.label; });

// Both ends of the range belong to it: 0 and 65535 pass, while 65536 and -1 are refused in the
// cases above.
TEST(Registry, PortBoundsAreAccepted) {
    CountingRegistry fixture;
    EXPECT_TRUE(fixture.registry.call("enregistrer_fichier_local", with("port", 0)).ok());
    EXPECT_TRUE(fixture.registry.call("enregistrer_fichier_local", with("port", 65535)).ok());
}

TEST(Registry, RefusesASecondCommandOfTheSameName) {
    Registry registry;
    auto body = [](const json&) -> Result<json> { return json(nullptr); };
    EXPECT_TRUE(registry.add({"etat_serveur_wifi", {}, Execution::Synchronous, body}).ok());
    // The second add reports a failure, and the name stays registered.
    auto again = registry.add({"etat_serveur_wifi", {}, Execution::Synchronous, body});
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), "Commande déjà enregistrée : etat_serveur_wifi");
    EXPECT_TRUE(registry.contains("etat_serveur_wifi"));
    EXPECT_FALSE(registry.contains("ETAT_SERVEUR_WIFI"));
}

TEST(Registry, AsynchronousCommandRunsOnAWorkerThread) {
    Registry registry;
    // The body compares this with its own thread. If they are equal it returns a failure, which
    // comes back through the result and fails the test below.
    const auto caller = std::this_thread::get_id();
    ASSERT_TRUE(registry
                    .add({"verifier_manifeste_maj_http",
                          {{"url", ArgumentType::Text}},
                          Execution::Asynchronous,
                          [caller](const json& args) -> Result<json> {
                              if (std::this_thread::get_id() == caller) {
                                  return failure("sur le fil de l'appelant");
                              }
                              return json(args["url"].get<std::string>() + " vérifiée");
                          }})
                    .ok());
    // call waits for the worker and returns its answer, so a caller uses it in the same way for
    // both kinds of execution.
    auto result = registry.call("verifier_manifeste_maj_http", {{"url", "https://x/"}});
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value(), "https://x/ vérifiée");

    // Arguments of asynchronous commands are checked too, with the same message.
    auto refused = registry.call("verifier_manifeste_maj_http", json::object());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Argument manquant : url");
}

// An exception thrown on the worker must not end the program: its text comes back as an ordinary
// error behind a fixed prefix.
TEST(Registry, FailedWorkerTaskAnswersInterrupted) {
    Registry registry;
    ASSERT_TRUE(registry
                    .add({"telecharger_et_lancer_maj_exe",
                          {},
                          Execution::Asynchronous,
                          [](const json&) -> Result<json> {
                              throw std::runtime_error("connexion perdue");
                          }})
                    .ok());
    auto result = registry.call("telecharger_et_lancer_maj_exe", json::object());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "Tâche interrompue : connexion perdue");
}

// With a single worker, the first task blocks and the second stays in the queue. Destroying the
// registry must let the running task finish with its own answer and still answer the waiting one,
// with an error, so that no caller is left waiting.
TEST(Registry, WaitingTasksAreAnsweredWhenTheRegistryEnds) {
    std::promise<void> release;
    // A shared future can be copied, which keeps the body that captures it copyable as well.
    auto released = release.get_future().share();
    // The answers are declared outside the block because the callbacks write to them by reference
    // while the registry is being destroyed.
    std::promise<std::string> first_answer;
    std::promise<std::string> second_answer;
    {
        Registry registry(1);
        ASSERT_TRUE(registry
                        .add({"bloquer",
                              {},
                              Execution::Asynchronous,
                              [released](const json&) -> Result<json> {
                                  released.wait();
                                  return json("fini");
                              }})
                        .ok());
        // Puts either the value or the error text into the promise. A promise accepts one value,
        // so a task answered twice would throw here.
        auto record = [](std::promise<std::string>& into) {
            return [&into](Result<json> result) {
                into.set_value(result.ok() ? result.value().get<std::string>() : result.error());
            };
        };
        registry.dispatch("bloquer", json::object(), record(first_answer));
        registry.dispatch("bloquer", json::object(), record(second_answer));
        // Let the only worker take the first task before the registry goes away.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The test thread is about to wait in the registry's destructor, so another thread must
        // release the first task. The delay lets destruction begin while the second task is still
        // queued.
        std::thread unblock([&release] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            release.set_value();
        });
        unblock.detach();
    }
    EXPECT_EQ(first_answer.get_future().get(), "fini");
    EXPECT_EQ(second_answer.get_future().get(), "Tâche interrompue : tâche annulée");
}

}  // namespace
}  // namespace orvane::commands
