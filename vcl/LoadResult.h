// The outcome of building a form from its stored layout, or of setting one of its properties.
#pragma once

#include "streaming/Result.h"

#include <optional>
#include <string>
#include <utility>

// Ok, or the fault that stopped the build, in words. A property's fault is bare ("expected an
// integer, found String"); the form reader puts the path of the component and property in
// front of it ("Form1.Edit1.Left: expected an integer, found String").
class [[nodiscard]] TLoadResult {
public:
    TLoadResult() = default;
    explicit TLoadResult(std::string fault) : fault_(std::move(fault)) {}
    TLoadResult(const streaming::Error& error) : fault_(error.message) {}

    bool ok() const { return !fault_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return *fault_; }

private:
    std::optional<std::string> fault_;
};
