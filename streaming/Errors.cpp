// Messages of the error kinds.
#include "streaming/Errors.h"

#include "streaming/Rules.h"

namespace streaming {

// Turns an error kind into English text and a located error into one printable line. ErrorOf takes
// its words from Describe and leaves the position at its defaults; whoever holds the error can
// then fill in a line and column, a byte offset or a tree path, and ErrorLine picks one of these
// to print. No state is shared between the calls. Some messages spell out limits as literal
// digits, so the asserts here stop the build when a limit changes and its wording does not.
static_assert(MaxDepth == 100, "the TooDeep message names the limit");
static_assert(MaxClassName == 239, "the ClassNameTooLong message names the limit");
// One limit stands behind two messages, so both must be reworded together if it changes.
static_assert(MaxShortString == 255, "the IdentifierTooLong and NameTooLong messages name the limit");

// The views returned point at string literals, so they stay valid for the whole run and need no
// owner.
std::string_view Describe(ErrorKind kind)
{
    // There is no default case on purpose of checking: a compiler that warns about unhandled
    // enumerators can then point out a new kind that has no message.
    switch (kind) {
    case ErrorKind::None: return "no error";
    case ErrorKind::ExpectedObject: return "expected 'object', 'inherited' or 'inline'";
    case ErrorKind::ExpectedIdentifier: return "expected an identifier";
    case ErrorKind::ExpectedEquals: return "expected '='";
    case ErrorKind::ExpectedValue: return "expected a value";
    case ErrorKind::ExpectedPropertyOrEnd: return "expected a property name or 'end'";
    case ErrorKind::ExpectedItem: return "expected 'item' or '>'";
    case ErrorKind::ExpectedCloseBracket: return "expected ']'";
    case ErrorKind::ExpectedCommaOrCloseBracket: return "expected ',' or ']'";
    case ErrorKind::UnterminatedString: return "unterminated string";
    case ErrorKind::UnterminatedObject: return "unterminated object: 'end' is missing";
    case ErrorKind::UnterminatedList: return "unterminated list: ')' is missing";
    case ErrorKind::UnterminatedSet: return "unterminated set: ']' is missing";
    case ErrorKind::UnterminatedBinary: return "unterminated binary data: '}' is missing";
    case ErrorKind::UnterminatedCollection: return "unterminated collection: '>' is missing";
    case ErrorKind::UnterminatedItem: return "unterminated collection item: 'end' is missing";
    case ErrorKind::InvalidHexDigit: return "invalid hex digit in binary data";
    case ErrorKind::OddHexDigits: return "odd number of hex digits in binary data";
    case ErrorKind::InvalidNumber: return "invalid number";
    case ErrorKind::IntegerOutOfRange: return "integer out of range";
    case ErrorKind::InvalidCharacterCode: return "invalid character code: #0 to #65535 expected";
    case ErrorKind::IdentifierTooLong: return "identifier longer than 255 characters";
    case ErrorKind::ClassNameTooLong: return "class name longer than 239 characters";
    case ErrorKind::InputTooLarge: return "input of 4 GiB or more";
    case ErrorKind::TrailingText: return "unexpected text after the final 'end'";
    case ErrorKind::MissingSignature: return "missing 'TPF0' signature";
    case ErrorKind::NotABinaryForm: return "not a binary form: expected 'TPF0' or a resource header";
    case ErrorKind::InvalidResourceHeader: return "invalid resource header";
    case ErrorKind::UnexpectedEndOfData: return "unexpected end of data";
    case ErrorKind::LengthPastEnd: return "length past the end of data";
    case ErrorKind::UnknownValueType: return "unknown value type";
    case ErrorKind::UnexpectedEndMarker: return "end marker where a value is expected";
    case ErrorKind::InvalidIdentifier: return "invalid identifier";
    case ErrorKind::ReservedWord: return "reserved word used as a name";
    case ErrorKind::UnknownComponentFlags: return "unknown component flags";
    case ErrorKind::InheritedAndInline: return "component both inherited and inline";
    case ErrorKind::ExpectedInteger: return "expected an integer";
    case ErrorKind::ExpectedCollectionItem: return "expected a collection item";
    case ErrorKind::NotFinite: return "not a finite number";
    case ErrorKind::TrailingBytes: return "unexpected bytes after the end of the form";
    case ErrorKind::NumberOutOfRange: return "number out of range";
    case ErrorKind::InvalidUtf8: return "invalid UTF-8 in a string";
    case ErrorKind::NotWindows1250: return "string neither UTF-8 nor Windows-1250: a byte with no character";
    case ErrorKind::TooDeep: return "nesting deeper than 100 levels";
    case ErrorKind::MissingClassName: return "component without a class name";
    case ErrorKind::MissingPropertyName: return "property without a name";
    case ErrorKind::NameTooLong: return "name longer than 255 bytes";
    case ErrorKind::EmptySetElement: return "empty set element";
    case ErrorKind::ValueTooLong: return "value of 4 GiB or more";
    }
    // Reached only by a value that matches no case, such as a number cast to ErrorKind.
    return "unknown error";
}

Error ErrorOf(ErrorKind kind)
{
    Error error;
    error.kind = kind;
    // Copies the literal's text into the error's own string, which may then be changed without
    // touching the table.
    error.message = Describe(kind);
    return error;
}

// Prints the stored message rather than asking Describe again, so an error built without ErrorOf
// and given no message ends in a bare ": ".
std::string ErrorLine(std::string_view source, const Error& error)
{
    std::string line(source);
    if (error.line != 0)
        line.append(":").append(std::to_string(error.line)).append(":").append(std::to_string(error.column));
    else if (!error.path.empty())
        line.append(": ").append(error.path);
    else
        line.append(":offset ").append(std::to_string(error.offset));
    return line + ": " + error.message;
}

}  // namespace streaming
