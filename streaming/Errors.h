// The faults a stored form can have, and the one place where they are put into words.
#pragma once

#include <cstdint>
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
    TooDeep,
};

// The message for an error kind, without any position: "unterminated string".
std::string_view Describe(ErrorKind kind);

}  // namespace streaming
