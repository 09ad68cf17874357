// Helpers shared by the streaming tests: files, byte strings, and readable dumps of trees.
#pragma once

#include "streaming/Value.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace streaming::test {

// The whole file, or a test failure and "" when it cannot be read.
std::string ReadFile(const std::string& path);

// A fixture file copied from the format's vectors into tests/fixtures.
std::string Fixture(const std::string& name);

// One piece of a byte string: a number 0..255 is one byte, text is its bytes.
struct Piece {
    std::string bytes;
    Piece(int byte) : bytes(1, static_cast<char>(byte)) {}
    Piece(const char* text) : bytes(text) {}
    Piece(std::string text) : bytes(std::move(text)) {}
};
std::string Bytes(std::initializer_list<Piece> pieces);

// A short string: its length byte, then its bytes.
std::string Short(std::string_view text);

// A stream of "object Form1: TForm1" with these property and child bytes; the properties begin
// at offset StreamBody.
inline constexpr std::size_t StreamBody = 17;
std::string Stream(const std::string& properties, const std::string& children = "");

// The extended value mantissa x 2^exponent. Where long double is wider than the stored extended
// format, a literal such as 0.1L is not an extended value; this is one on every machine.
long double ExtendedOf(std::uint64_t mantissa, int exponent);

// The storage that trees built by hand in the tests point into: kept for the whole run.
FormStorage& Kept();

// Text of one value or tree, exact enough to compare: "Int16 128", "WString 'S\u010D'".
std::string Dump(const Value& value);
std::string Dump(const Component& component);

}  // namespace streaming::test
