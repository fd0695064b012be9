#pragma once

#include <string>
#include <utility>
#include <variant>

namespace orvane {

// A value or the French text of what went wrong. Every command body, parser of outside
// input and file operation of the host answers with one of these instead of throwing.
struct Error {
    std::string message;
};

template <typename T>
class Result {
  public:
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(data_); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(data_); }
    T& value() & { return std::get<T>(data_); }
    T&& value() && { return std::get<T>(std::move(data_)); }
    const std::string& error() const { return std::get<Error>(data_).message; }

  private:
    std::variant<T, Error> data_;
};

// For operations that answer nothing but success or an error text.
struct Unit {};
using Status = Result<Unit>;

inline Status success() { return Unit{}; }
inline Error failure(std::string message) { return Error{std::move(message)}; }

}  // namespace orvane
