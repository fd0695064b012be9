/*
 * Checks the path of a call from the page to a command and back. `parseBridgeCall` turns the text
 * into a name and arguments, `dispatchBridgeCall` runs the named command from a registry and hands
 * its result to a callback, and `jsonText` writes results as text. A small registry with one echo
 * command per kind of execution serves the dispatch tests.
 */
#include "commands/bridge_call.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

namespace orvane::commands {
namespace {

using nlohmann::json;

TEST(BridgeCall, RefusesEverythingButAnObjectWithATextName) {
    // Covers text that is not JSON, JSON that is no object, a name missing or of the wrong type, a
    // missing closing brace and bytes that are not UTF-8. All give the same error.
    for (const std::string text :
         {"", "pas du JSON", "[]", "\"etat_serveur_wifi\"", "{}", "{\"name\":4}",
          "{\"name\":null,\"args\":{}}", "{\"args\":{}}", "{\"name\":\"a\"", "\xff\xfe"}) {
        const auto call = parseBridgeCall(text);
        ASSERT_FALSE(call.ok()) << text;
        EXPECT_EQ(call.error(), "Appel invalide") << text;
    }
}

TEST(BridgeCall, ReadsNameAndArgumentsWithAnEmptyObjectWhenNoneAreSent) {
    const auto bare = parseBridgeCall(R"({"name":"etat_serveur_wifi"})");
    ASSERT_TRUE(bare.ok());
    EXPECT_EQ(bare.value().name, "etat_serveur_wifi");
    // An empty object rather than null, so that the code after it can look for arguments without a
    // special case.
    EXPECT_EQ(bare.value().args, json::object());

    const auto full = parseBridgeCall(R"({"name":"écrire","args":{"nom":"Église","n":2}})");
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full.value().name, "écrire");
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(full.value().args, (json{{"nom", "Église"}, {"n", 2}}));
}

TEST(BridgeCall, InvalidUtf8InAResultIsReplacedInsteadOfThrown) {
    // The byte 0xFF cannot occur in UTF-8. The JSON library throws on it by default; here it
    // becomes U+FFFD, whose bytes are EF BF BD.
    EXPECT_EQ(jsonText(json{{"a", "b\xff"}}), "{\"a\":\"b\xEF\xBF\xBD\"}");
}

struct EchoRegistry {
    Registry registry;
    EchoRegistry() {
        for (const auto execution : {Execution::Synchronous, Execution::Asynchronous}) {
            EXPECT_TRUE(registry
                            .add(Command{
                                .name = execution == Execution::Synchronous ? "echo" : "echo_tard",
                                .arguments = {{"texte", ArgumentType::Text}},
                                .execution = execution,
                                .body = [](const json& args) -> Result<json> {
                                    // Reading a missing key from a constant JSON object is
                                    // undefined, so this body relies on the registry having
                                    // checked the arguments first.
                                    return json{{"recu", args["texte"]}};
                                },
                            })
                            .ok());
        }
    }
};

// Serves both kinds of execution: the promise can be filled before the dispatch returns or later
// from another thread. It lives until `get` has the answer, so the callback may hold it by
// reference.
Result<std::string> dispatchAndWait(const Registry& registry, const std::string& text) {
    std::promise<Result<std::string>> answer;
    auto future = answer.get_future();
    dispatchBridgeCall(registry, text,
                       [&answer](Result<std::string> result) { answer.set_value(result); });
    EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return future.get();
}

TEST(BridgeCall, DispatchAnswersTheResultAsJsonTextOrTheFrenchError) {
    EchoRegistry echo;
    for (const char* name : {"echo", "echo_tard"}) {
        const auto answered = dispatchAndWait(
            echo.registry, std::string(R"({"name":")") + name + R"(","args":{"texte":"dîme"}})");
        ASSERT_TRUE(answered.ok()) << name << ": " << answered.error();
        EXPECT_EQ(answered.value(), R"({"recu":"dîme"})") << name;
    }

    // Without arguments the call is still well formed; it is the declared argument of the command
    // that is missing.
    const auto missing = dispatchAndWait(echo.registry, R"({"name":"echo"})");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "Argument manquant : texte");

    const auto unknown = dispatchAndWait(echo.registry, R"({"name":"effacer_tout","args":{}})");
    ASSERT_FALSE(unknown.ok());
    EXPECT_EQ(unknown.error(), "Commande inconnue : effacer_tout");

    // Valid JSON but no object: the parser's error reaches the callback unchanged.
    const auto invalid = dispatchAndWait(echo.registry, "[1]");
    ASSERT_FALSE(invalid.ok());
    EXPECT_EQ(invalid.error(), "Appel invalide");
}

}  // namespace
}  // namespace orvane::commands
