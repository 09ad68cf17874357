// The outcome of reading or writing a stored form: a value, or an error with its position.
#pragma once

#include "streaming/Errors.h"

#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace streaming {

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
