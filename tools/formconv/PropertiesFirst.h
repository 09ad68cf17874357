// A text form may put a component's property after its children; a binary stream has each
// component's properties first. These sinks let formconv write such a text straight into the
// stream writer, reading the text twice and holding only the late properties (as stream
// bytes) between the readings, instead of building the whole tree.
#pragma once

#include "streaming/BinaryWriter.h"
#include "streaming/FormSink.h"

#include <cstddef>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The first reading: keeps each property that comes after a child of its component, written
// as the stream writer writes it.
class LatePropertyCollector final : public streaming::FormSink {
public:
    bool PropertiesFirst() const { return propertiesFirst_; }
    // The writer refused a late property; the tree gives the message, with its component's path.
    bool Refused() const { return refused_; }
    // Of each component (numbered in reading order) with late properties: a stream of one
    // stand-in component that holds them.
    const std::map<std::size_t, std::string>& Late() const { return late_; }

    void BeginComponent(const streaming::ComponentHead& head) override;
    void EndComponent() override;
    void Property(std::string_view name) override;
    void Scalar(const streaming::Value& value) override;
    void BeginList() override;
    void EndList() override;
    void BeginCollection() override;
    void BeginItem(const std::optional<streaming::Position>& order) override;
    void EndItem() override;
    void EndCollection() override;

private:
    struct Open {
        std::size_t number;
        bool hasChildren = false;
    };
    std::vector<Open> open_;
    std::size_t components_ = 0;
    std::size_t valueDepth_ = 0;  // lists and collections open in the current property
    streaming::StreamWriter* recording_ = nullptr;  // where a late property's parts go
    std::map<std::size_t, std::unique_ptr<streaming::StreamWriter>> writers_;
    std::map<std::size_t, std::string> late_;
    bool propertiesFirst_ = true;
    bool refused_ = false;
};

// The second reading: hands the form to `out` with each component's late properties (from the
// collector) before its first child, and leaves them out where the text has them.
class PropertiesFirstOrder final : public streaming::FormSink {
public:
    PropertiesFirstOrder(streaming::FormSink& out, const std::map<std::size_t, std::string>& late)
        : out_(out), late_(late)
    {
    }

    void BeginComponent(const streaming::ComponentHead& head) override;
    void EndComponent() override;
    void Property(std::string_view name) override;
    void Scalar(const streaming::Value& value) override;
    void BeginList() override;
    void EndList() override;
    void BeginCollection() override;
    void BeginItem(const std::optional<streaming::Position>& order) override;
    void EndItem() override;
    void EndCollection() override;

private:
    struct Open {
        std::size_t number;
        bool childBegun = false;
    };
    streaming::FormSink& out_;
    const std::map<std::size_t, std::string>& late_;
    std::vector<Open> open_;
    std::size_t components_ = 0;
    std::size_t valueDepth_ = 0;
    bool skipping_ = false;  // in a late property, handed over already
};
