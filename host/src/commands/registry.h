#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "commands/result.h"

namespace orvane::commands {

// The JSON types an argument may have.
enum class ArgumentType {
    Text,
    Boolean,
    UnsignedInteger16,
};

// Whether the caller must send the key. An optional key may be absent or null; the body
// then finds it absent from its arguments.
enum class Presence {
    Required,
    Optional,
};

struct ArgumentSpec {
    std::string key;
    ArgumentType type;
    Presence presence = Presence::Required;
};

// Synchronous commands run inside the dispatch; asynchronous ones on the worker pool.
enum class Execution {
    Synchronous,
    Asynchronous,
};

// A command body receives an object holding only its declared keys, each already checked
// against its type. It answers a JSON value (a string when the command answers JSON text,
// null when it answers nothing) or the French text of its failure.
using CommandBody = std::function<Result<nlohmann::json>(const nlohmann::json& arguments)>;

struct Command {
    std::string name;
    std::vector<ArgumentSpec> arguments;
    Execution execution = Execution::Synchronous;
    CommandBody body;
};

// Receives the answer of one call, exactly once. For a synchronous command it is called
// before `dispatch` returns, on the calling thread; for an asynchronous one it is called
// later on a worker thread, so a caller tied to an event loop moves it back there itself.
using Reply = std::function<void(Result<nlohmann::json>)>;

class WorkerPool;

// The named commands the interface may call. Names match exactly (letter case counts).
// Arguments are checked before a body runs: a missing key, a wrong type or a call of an
// unknown name is rejected with a French message and nothing else happens.
class Registry {
  public:
    explicit Registry(std::size_t worker_count = 2);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Adds one command; refuses a name that is already registered or a command without body.
    Status add(Command command);

    bool contains(std::string_view name) const;
    std::vector<std::string> names() const;

    void dispatch(std::string_view name, const nlohmann::json& arguments, Reply reply) const;

    // Dispatches and waits for the answer (tests, and callers that may block).
    Result<nlohmann::json> call(std::string_view name, const nlohmann::json& arguments) const;

  private:
    std::map<std::string, Command, std::less<>> commands_;
    std::unique_ptr<WorkerPool> pool_;
};

// Rejection texts of the registry itself.
std::string unknownCommandMessage(std::string_view name);
std::string missingArgumentMessage(std::string_view key);
std::string invalidArgumentMessage(std::string_view key, ArgumentType expected);
std::string interruptedTaskMessage(std::string_view error);

}  // namespace orvane::commands
