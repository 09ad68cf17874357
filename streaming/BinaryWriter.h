// Writes a component tree, or a form as a reader hands it over, as a binary form stream
// ("TPF0" ...).
#pragma once

#include "streaming/FormSink.h"
#include "streaming/Result.h"
#include "streaming/Value.h"

#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace streaming {

// Integers and strings are written in the type they hold (an integer too large for its type,
// or a String longer than 255 bytes, moves up to the next that fits); Double is written as
// Extended, since no code above 20 is ever written; floats are stored rounded to their kind. A
// tree that breaks the rules of TreeRules.h (which the printer keeps too), or holds a value of
// 4 GiB or more, is refused with the kind of fault and its path.
Result<std::string> StreamOf(const Component& form);

// StreamOf for a tree that a reader produced, which always has a stream: its value.
std::string WriteStream(const Component& form);

// The writer behind StreamOf, for a form handed over as it is read. Each component's
// properties must come before its children (the text form may put them after: see
// PropertyOrderCheck).
class StreamWriter final : public FormOutput {
public:
    // `spill`, when given, takes the bytes written so far each time they pass SpillSize.
    explicit StreamWriter(std::function<void(std::string_view)> spill = {}) : FormOutput("TPF0", std::move(spill)) {}

    void BeginComponent(const ComponentHead& head) override;
    void EndComponent() override;
    void Property(std::string_view name) override;
    void Scalar(const Value& value) override;
    void BeginList() override;
    void EndList() override;
    void BeginCollection() override;
    void BeginItem(const std::optional<Position>& order) override;
    void EndItem() override;
    void EndCollection() override;

private:
    std::vector<bool> propertiesEnded_;  // of each open component: its 0 after them is written

    void EndProperties();
    void Byte(std::uint8_t byte) { out_ += static_cast<char>(byte); }
    void Type(ValueType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Unsigned(std::uint64_t value, std::size_t size);
    void ShortString(std::string_view text, bool inProperty);
    void Length(std::size_t length);
    void LongString(std::string_view bytes);
    void WriteInteger(std::int64_t number, IntegerWidth width);
    void WritePosition(const Position& position);
    void WriteFloat(const Float& number);
    void WriteText(const Text& text);
};

}  // namespace streaming
