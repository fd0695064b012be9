/*
 * Keeps the commands by name and runs them on request, answering through a reply callback. A call
 * is checked for its name, then its arguments, and a failure at either step is answered on the
 * caller's thread. Synchronous bodies run on that thread too, while the others go to the worker
 * pool. The blocking call is built on the same dispatch and waits for its reply.
 */
#include "commands/registry.h"

#include <exception>
#include <future>
#include <utility>

#include "commands/argument_check.h"
#include "commands/worker_pool.h"

namespace orvane::commands {
namespace {

std::string typeName(ArgumentType type) {
    switch (type) {
        case ArgumentType::Text:
            return "texte attendu";
        case ArgumentType::Boolean:
            return "booléen attendu";
        case ArgumentType::UnsignedInteger16:
            return "entier de 0 à 65535 attendu";
    }
    // Reached only by a value outside the enumeration. With no default case, the compiler can warn
    // when a new type has no text here.
    return "type inconnu";
}

// Runs a body and turns an escaped exception (a fault, never a user's input) into the
// interrupted-task rejection, so that no call is left without an answer.
Result<nlohmann::json> runGuarded(const CommandBody& body, const nlohmann::json& arguments) {
    try {
        return body(arguments);
    } catch (const std::exception& fault) {
        return failure(interruptedTaskMessage(fault.what()));
    } catch (...) {
        return failure(interruptedTaskMessage("erreur inconnue"));
    }
}

}  // namespace

std::string unknownCommandMessage(std::string_view name) {
    return "Commande inconnue : " + std::string(name);
}

std::string missingArgumentMessage(std::string_view key) {
    return "Argument manquant : " + std::string(key);
}

std::string invalidArgumentMessage(std::string_view key, ArgumentType expected) {
    return "Argument invalide : " + std::string(key) + " (" + typeName(expected) + ")";
}

std::string interruptedTaskMessage(std::string_view error) {
    return "Tâche interrompue : " + std::string(error);
}

Registry::Registry(std::size_t worker_count) : pool_(std::make_unique<WorkerPool>(worker_count)) {}

// The pool goes first, so that waiting asynchronous calls are answered while the commands
// they refer to still exist.
Registry::~Registry() { pool_.reset(); }

// Refuses a command without a name or a body, and one whose name is taken: the first registration
// stays and the registry is unchanged.
Status Registry::add(Command command) {
    if (command.name.empty() || !command.body) {
        return failure("Commande incomplète : " + command.name);
    }
    if (commands_.contains(command.name)) {
        return failure("Commande déjà enregistrée : " + command.name);
    }
    // The key is a copy because the stored command keeps its own name as well.
    auto name = command.name;
    commands_.emplace(std::move(name), std::move(command));
    return success();
}

bool Registry::contains(std::string_view name) const {
    return commands_.find(name) != commands_.end();
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> result;
    result.reserve(commands_.size());
    for (const auto& [name, command] : commands_) result.push_back(name);
    return result;
}

// Replies before returning, except when the body goes to the pool: the reply then comes from
// there, possibly after this call has returned, so whatever it captures must still be alive.
void Registry::dispatch(std::string_view name, const nlohmann::json& arguments, Reply reply) const {
    const auto found = commands_.find(name);
    if (found == commands_.end()) {
        reply(failure(unknownCommandMessage(name)));
        return;
    }
    const Command& command = found->second;
    auto checked = checkArguments(command.arguments, arguments);
    if (!checked) {
        reply(std::move(checked));
        return;
    }
    if (command.execution == Execution::Synchronous) {
        // The body receives the filtered arguments, not the caller's object, and so sees nothing
        // its specs don't declare.
        reply(runGuarded(command.body, checked.value()));
        return;
    }
    // Both handlers share the reply; the pool calls exactly one of them.
    auto shared_reply = std::make_shared<Reply>(std::move(reply));
    // The task owns a copy of the body and the checked arguments, so the caller's JSON may be gone
    // by the time it runs. The second handler answers for a task that is cancelled, which leaves
    // no caller waiting.
    pool_->submit(
        [body = command.body, args = std::move(checked).value(), shared_reply] {
            (*shared_reply)(runGuarded(body, args));
        },
        [shared_reply] { (*shared_reply)(failure(interruptedTaskMessage("tâche annulée"))); });
}

Result<nlohmann::json> Registry::call(std::string_view name,
                                      const nlohmann::json& arguments) const {
    // Shared with the callback because a worker may still be inside set_value when the wait below
    // ends and this frame goes away; the callback's own reference keeps the promise alive until
    // then.
    auto promise = std::make_shared<std::promise<Result<nlohmann::json>>>();
    auto answer = promise->get_future();
    dispatch(name, arguments,
             [promise](Result<nlohmann::json> result) { promise->set_value(std::move(result)); });
    // Blocks until the reply is in. For an unknown name, a bad argument or a synchronous command
    // it already is, so this returns at once.
    return answer.get();
}

}  // namespace orvane::commands
