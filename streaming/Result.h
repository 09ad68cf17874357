// The outcome of reading a stored form: a value, or an error with its position.
#pragma once

#include "streaming/Errors.h"

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace streaming {

struct Error {
    std::string message;     // "unterminated string", no position in it
    std::size_t line = 0;    // text input: 1-based line and column; 0 when not text
    std::size_t column = 0;
    std::size_t offset = 0;  // binary input: byte offset of the fault
    ErrorKind kind = ErrorKind::None;  // what the readers found; None for faults found elsewhere
};

template <class T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Error error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

}  // namespace streaming
