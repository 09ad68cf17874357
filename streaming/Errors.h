// The faults a stored form can have, and the one place where they are put into words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace streaming {

enum class ErrorKind : std::uint8_t {
    None,
    // text form
    ExpectedObject,
    ExpectedIdentifier,
    ExpectedEquals,
    ExpectedValue,
    ExpectedPropertyOrEnd,
    ExpectedItem,
    ExpectedCloseBracket,
    ExpectedCommaOrCloseBracket,
    UnterminatedString,
    UnterminatedObject,
    UnterminatedList,
    UnterminatedSet,
    UnterminatedBinary,
    UnterminatedCollection,
    UnterminatedItem,
    InvalidHexDigit,
    OddHexDigits,
    InvalidNumber,
    IntegerOutOfRange,
    InvalidCharacterCode,
    IdentifierTooLong,
    ClassNameTooLong,
    InputTooLarge,
    TrailingText,
    // binary stream
    MissingSignature,
    NotABinaryForm,
    InvalidResourceHeader,
    UnexpectedEndOfData,
    LengthPastEnd,
    UnknownValueType,
    UnexpectedEndMarker,
    InvalidIdentifier,
    ReservedWord,
    UnknownComponentFlags,
    InheritedAndInline,
    ExpectedInteger,
    ExpectedCollectionItem,
    NotFinite,
    TrailingBytes,
    // both
    NumberOutOfRange,
    InvalidUtf8,
    NotWindows1250,
    TooDeep,
    // a tree given to the writer or the printer that no reader produces
    MissingClassName,
    MissingPropertyName,
    NameTooLong,
    EmptySetElement,
    ValueTooLong,
};

// The message for an error kind, without any position: "unterminated string".
std::string_view Describe(ErrorKind kind);

// A fault and where it is: a line and column of a text, a byte offset of a binary stream, or a
// place in a tree given to the writer or the printer.
struct Error {
    std::string message;     // Describe(kind): "unterminated string", no position in it
    std::size_t line = 0;    // text input: 1-based line and column; 0 when not text
    std::size_t column = 0;
    std::size_t offset = 0;  // binary input: byte offset of the fault
    std::string path = {};   // a tree: "Form1.Edit1.Caption", the component path and property
    ErrorKind kind = ErrorKind::None;
};

// An error of `kind` with its message and no position yet.
Error ErrorOf(ErrorKind kind);

// The one line that reports `error` found in `source` (a file name, "<stdin>", a resource name):
// "source:2:7: message" for a text, "source:offset 19: message" for a binary stream,
// "source: Form1.Edit1.Caption: message" for a tree.
std::string ErrorLine(std::string_view source, const Error& error);

}  // namespace streaming
