// Recursive-descent reader of the text form. Each reader function opens with the rule it reads;
// blanks (space, tab, CR, LF) may stand between any two tokens.
#include "streaming/TextParser.h"

#include "streaming/Decimal.h"
#include "streaming/TreeBuilder.h"
#include "streaming/Rules.h"
#include "streaming/Unicode.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace streaming {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What a character means inside `{ }`: a hex digit's value, or one of these.
constexpr std::uint8_t HexBlank = 16, HexEnd = 17, HexOther = 255;

constexpr std::array<std::uint8_t, 256> MakeHexTable()
{
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table)
        entry = HexOther;
    for (std::uint8_t c = 0; c < 10; ++c)
        table['0' + c] = c;
    for (std::uint8_t c = 0; c < 6; ++c) {
        table['A' + c] = static_cast<std::uint8_t>(10 + c);
        table['a' + c] = static_cast<std::uint8_t>(10 + c);
    }
    table[' '] = table['\t'] = table['\r'] = table['\n'] = HexBlank;
    table['}'] = HexEnd;
    return table;
}
constexpr std::array<std::uint8_t, 256> HexTable = MakeHexTable();

// The value of a hex digit, or -1.
int HexDigitValue(char c)
{
    const std::uint8_t meaning = HexTable[static_cast<unsigned char>(c)];
    return meaning < 16 ? meaning : -1;
}

// An integer in the smallest type that holds it.
Integer SmallestInteger(std::int64_t number)
{
    return Integer{number, SmallestWidth(number)};
}

// The exact value x 10000 of a decimal number, rounded half to even, for Currency.
// `digits` are the significant digits, `exponent` the power of ten of the last one.
bool ScaledCurrency(std::string_view digits, long long exponent, bool negative, std::int64_t& result)
{
    if (digits.empty()) {
        result = 0;
        return true;
    }
    exponent += 4;
    std::uint64_t magnitude = 0;
    constexpr std::uint64_t Limit = std::uint64_t{1} << 63;  // |INT64_MIN|
    const auto appendDigit = [&](int digit) {
        if (magnitude > (Limit - static_cast<std::uint64_t>(digit)) / 10)
            return false;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit);
        return true;
    };
    std::size_t kept = digits.size();
    if (exponent < 0)
        kept = static_cast<std::uint64_t>(-exponent) >= digits.size() ? 0 : digits.size() - static_cast<std::size_t>(-exponent);
    for (std::size_t i = 0; i < kept; ++i)
        if (!appendDigit(digits[i] - '0'))
            return false;
    for (long long i = 0; i < exponent; ++i)
        if (!appendDigit(0))
            return false;
    if (kept < digits.size()) {  // round on the dropped digits
        const std::string_view dropped = digits.substr(kept);
        const bool aboveHalf = dropped[0] > '5' || (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string_view::npos);
        const bool exactlyHalf = dropped[0] == '5' && !aboveHalf;
        const bool droppedAll = static_cast<std::uint64_t>(-exponent) > digits.size();
        if (!droppedAll && (aboveHalf || (exactlyHalf && magnitude % 2 == 1)))
            if (++magnitude > Limit)
                return false;
    }
    if (!negative && magnitude == Limit)
        return false;
    result = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// Hands what it reads to a Sink: the TreeBuilder, or any FormSink.
template <class Sink>
class TextParser {
public:
    TextParser(std::string_view text, Sink& sink) : text_(text), sink_(sink) {}

    // form = object
    void ParseForm()
    {
        SkipBlanks();
        ParseObject(1);
        SkipBlanks();
        if (!AtEnd())
            Fail(ErrorKind::TrailingText, pos_);
    }

    // The first fault met, or ErrorKind::None, and its byte offset.
    ErrorKind Failure() const { return failure_; }
    std::size_t FailureOffset() const { return failureOffset_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    Sink& sink_;
    ErrorKind failure_ = ErrorKind::None;
    std::size_t failureOffset_ = 0;
    // The last string, binary or set value read, which its value views: reused from one to the
    // next.
    std::string narrow_;
    std::u16string wide_;
    std::string binary_;
    std::vector<std::string_view> names_;

    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Failed() const { return failure_ != ErrorKind::None; }

    // Keeps the first fault and stops parsing there: the text seems to end at it, so every step
    // returns to its caller, and nothing more is handed to the sink.
    [[gnu::cold, gnu::noinline]] void Fail(ErrorKind kind, std::size_t offset)
    {
        if (!Failed()) {
            failure_ = kind;
            failureOffset_ = offset;
        }
        pos_ = text_.size();
    }

    // Fails, for a step that returns a value: Nil, which no one is given.
    [[gnu::cold, gnu::noinline]] Value Refuse(ErrorKind kind, std::size_t offset)
    {
        Fail(kind, offset);
        return Nil{};
    }

    // Hands a scalar value to the sink, unless reading it failed.
    void Give(const Value& value)
    {
        if (!Failed())
            sink_.Scalar(value);
    }
    bool At(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

    void SkipBlanks()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                break;
            ++pos_;
        }
    }

    bool CheckDepth(int depth, std::size_t at)
    {
        if (depth <= MaxDepth)
            return true;
        Fail(ErrorKind::TooDeep, at);
        return false;
    }

    // identifier = letter-or-underscore { letter | digit | "_" }; empty when none starts here, or
    // after a fault
    std::string_view ReadIdentifier()
    {
        const std::size_t start = pos_;
        if (AtEnd() || !IsIdentifierStart(text_[pos_]))
            return {};
        while (pos_ < text_.size() && IsIdentifierPart(text_[pos_]))
            ++pos_;
        if (pos_ - start > MaxShortString) {
            Fail(ErrorKind::IdentifierTooLong, start);
            return {};
        }
        return text_.substr(start, pos_ - start);
    }

    // dotted-name = identifier { "." identifier }; empty when none starts here, or after a fault
    std::string_view ReadDottedName()
    {
        const std::size_t start = pos_;
        if (ReadIdentifier().empty())
            return {};
        while (At('.')) {
            ++pos_;
            if (ReadIdentifier().empty()) {
                Fail(ErrorKind::ExpectedIdentifier, pos_);
                return {};
            }
        }
        if (pos_ - start > MaxShortString) {
            Fail(ErrorKind::IdentifierTooLong, start);
            return {};
        }
        return text_.substr(start, pos_ - start);
    }

    std::string_view ExpectIdentifier()
    {
        const std::string_view identifier = ReadIdentifier();
        if (identifier.empty())
            Fail(ErrorKind::ExpectedIdentifier, pos_);
        return identifier;
    }

    // object = ("object" | "inherited" | "inline") [name ":"] class ["[" integer "]"]
    //          { property | object } "end"
    void ParseObject(int depth)
    {
        const std::size_t start = pos_;
        if (!CheckDepth(depth, start))
            return;
        ComponentHead component;
        const std::string_view keyword = ReadIdentifier();
        if (SameText(keyword, "inherited"))
            component.flags = FlagInherited;
        else if (SameText(keyword, "inline"))
            component.flags = FlagInline;
        else if (!SameText(keyword, "object"))
            return Fail(ErrorKind::ExpectedObject, start);

        SkipBlanks();
        std::size_t classStart = pos_;
        std::string_view first = ExpectIdentifier();
        SkipBlanks();
        if (At(':')) {
            ++pos_;
            SkipBlanks();
            component.name = first;
            classStart = pos_;
            first = ExpectIdentifier();
            SkipBlanks();
        }
        if (Failed())
            return;
        if (first.size() > MaxClassName)
            return Fail(ErrorKind::ClassNameTooLong, classStart);
        component.className = first;
        if (At('['))
            component.childPosition = ParseBracketedInteger();
        if (Failed())
            return;

        sink_.BeginComponent(component);
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                return Fail(ErrorKind::UnterminatedObject, start);
            const std::size_t wordStart = pos_;
            const std::string_view word = ReadDottedName();
            if (word.empty())
                return Fail(ErrorKind::ExpectedPropertyOrEnd, wordStart);
            if (SameText(word, "end"))
                break;
            if (IsComponentKeyword(word)) {
                pos_ = wordStart;
                ParseObject(depth + 1);
            } else {
                ParseProperty(word, depth);
            }
        }
        sink_.EndComponent();
    }

    // "[" integer "]", an integer of at most 32 bits; no position after a fault
    Position ParseBracketedInteger()
    {
        ++pos_;
        SkipBlanks();
        const std::size_t numberStart = pos_;
        if (!(At('-') || At('$') || (!AtEnd() && IsDigit(text_[pos_])))) {
            Fail(ErrorKind::ExpectedInteger, numberStart);
            return {};
        }
        const Value value = ParseNumber();
        if (Failed())
            return {};
        const Integer* integer = std::get_if<Integer>(&value);
        if (!integer) {
            Fail(ErrorKind::ExpectedInteger, numberStart);
            return {};
        }
        if (integer->width == IntegerWidth::Int64) {
            Fail(ErrorKind::IntegerOutOfRange, numberStart);
            return {};
        }
        SkipBlanks();
        if (!At(']')) {
            Fail(ErrorKind::ExpectedCloseBracket, pos_);
            return {};
        }
        ++pos_;
        return Position{static_cast<std::int32_t>(integer->value), integer->width};
    }

    // property = dotted-name "=" value   (the name is already read)
    void ParseProperty(std::string_view name, int depth)
    {
        SkipBlanks();
        if (!At('='))
            return Fail(ErrorKind::ExpectedEquals, pos_);
        ++pos_;
        SkipBlanks();
        sink_.Property(name);
        ParseValue(depth);
    }

    // value = number | string | name | set | list | binary | collection
    // Lists and collections are handed over as they are read, any other value whole.
    void ParseValue(int depth)
    {
        if (AtEnd())
            return Fail(ErrorKind::ExpectedValue, pos_);
        const char c = text_[pos_];
        if (c == '-' || c == '$' || IsDigit(c))
            Give(ParseNumber());
        else if (c == '\'' || c == '#')
            Give(ParseString());
        else if (c == '[')
            Give(ParseSet());
        else if (c == '(')
            ParseList(depth);
        else if (c == '{')
            Give(ParseBinary());
        else if (c == '<')
            ParseCollection(depth);
        else if (IsIdentifierStart(c))
            Give(ParseName());
        else
            Fail(ErrorKind::ExpectedValue, pos_);
    }

    // name = "True" | "False" | "nil" | dotted-name   (the three words in any letter case)
    Value ParseName()
    {
        const std::string_view word = ReadDottedName();
        if (SameText(word, "true"))
            return Boolean{true};
        if (SameText(word, "false"))
            return Boolean{false};
        if (SameText(word, "nil"))
            return Nil{};
        return Identifier{word};
    }

    // number = ["-"] ("$" hex-digits | digits ["." digits] [("e" | "E") ["+" | "-"] digits] [suffix])
    // suffix = "s" (Single) | "c" (Currency) | "d" (Date), in either case
    Value ParseNumber()
    {
        const std::size_t start = pos_;
        const bool negative = At('-');
        if (negative)
            ++pos_;
        if (At('$'))
            return ParseHexNumber(start, negative);

        const std::size_t digitsStart = pos_;
        SkipDigits();
        if (pos_ == digitsStart)
            return Refuse(ErrorKind::InvalidNumber, start);
        const std::size_t integerEnd = pos_;
        bool isFloat = false;
        std::size_t fractionStart = pos_, fractionEnd = pos_;
        if (At('.')) {
            ++pos_;
            fractionStart = pos_;
            SkipDigits();
            fractionEnd = pos_;
            if (fractionEnd == fractionStart)
                return Refuse(ErrorKind::InvalidNumber, start);
            isFloat = true;
        }
        long long exponent = 0;
        if (At('e') || At('E')) {
            ++pos_;
            const bool negativeExponent = At('-');
            if (At('+') || At('-'))
                ++pos_;
            const std::size_t exponentStart = pos_;
            SkipDigits();
            if (pos_ == exponentStart)
                return Refuse(ErrorKind::InvalidNumber, start);
            // Beyond any float's range either way; the conversion below reports it.
            const std::string_view exponentDigits = text_.substr(exponentStart, pos_ - exponentStart);
            if (exponentDigits.size() > 9)
                exponent = 999999999;
            else
                std::from_chars(exponentDigits.data(), exponentDigits.data() + exponentDigits.size(), exponent);
            if (negativeExponent)
                exponent = -exponent;
            isFloat = true;
        }
        const std::size_t numberEnd = pos_;
        char suffix = 0;
        if (!AtEnd() && IsIdentifierStart(text_[pos_])) {
            suffix = static_cast<char>(text_[pos_] | 0x20);
            if (suffix != 's' && suffix != 'c' && suffix != 'd')
                return Refuse(ErrorKind::InvalidNumber, start);
            ++pos_;
        }
        if (!AtEnd() && (IsIdentifierPart(text_[pos_]) || text_[pos_] == '.'))
            return Refuse(ErrorKind::InvalidNumber, start);

        const std::string_view number = text_.substr(start, numberEnd - start);
        if (suffix == 'c') {
            std::string digits(text_.substr(digitsStart, integerEnd - digitsStart));
            digits += text_.substr(fractionStart, fractionEnd - fractionStart);
            const std::size_t firstNonZero = digits.find_first_not_of('0');
            digits.erase(0, firstNonZero == std::string::npos ? digits.size() : firstNonZero);
            Currency currency;
            if (!ScaledCurrency(digits, exponent - static_cast<long long>(fractionEnd - fractionStart), negative, currency.scaled))
                return Refuse(ErrorKind::NumberOutOfRange, start);
            return currency;
        }
        if (suffix == 's')
            return FloatValue(FloatKind::Single, number, start);
        if (suffix == 'd')
            return FloatValue(FloatKind::Date, number, start);
        if (isFloat)
            return FloatValue(FloatKind::Extended, number, start);

        std::uint64_t magnitude = 0;
        const auto digits = text_.substr(digitsStart, integerEnd - digitsStart);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
        if (error != std::errc{} || magnitude > limit)
            return Refuse(ErrorKind::IntegerOutOfRange, start);
        return SmallestInteger(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
    }

    void SkipDigits()
    {
        while (pos_ < text_.size() && IsDigit(text_[pos_]))
            ++pos_;
    }

    // hex-number = ["-"] "$" hex-digits: at most 64 bits, read as a two's complement pattern
    Value ParseHexNumber(std::size_t start, bool negative)
    {
        ++pos_;
        std::uint64_t bits = 0;
        std::size_t digits = 0;
        for (; pos_ < text_.size() && HexDigitValue(text_[pos_]) >= 0; ++pos_) {
            if (bits >> 60 != 0)
                return Refuse(ErrorKind::IntegerOutOfRange, start);
            bits = (bits << 4) | static_cast<unsigned>(HexDigitValue(text_[pos_]));
            ++digits;
        }
        if (digits == 0 || (!AtEnd() && (IsIdentifierPart(text_[pos_]) || text_[pos_] == '.')))
            return Refuse(ErrorKind::InvalidNumber, start);
        return SmallestInteger(static_cast<std::int64_t>(negative ? 0 - bits : bits));
    }

    Value FloatValue(FloatKind kind, std::string_view number, std::size_t start)
    {
        const std::optional<long double> value = ReadDecimal(number, kind);
        if (!value)
            return Refuse(ErrorKind::NumberOutOfRange, start);
        return Float{*value, kind};
    }

    // string = piece { "+" piece };  piece = (quoted | "#" code) { quoted | "#" code }, unspaced
    // quoted = "'" { character | "''" } "'";  code = digits | "$" hex-digits, one UTF-16 unit
    // A string of ASCII alone is an 8-bit string; any other character, raw or by code, makes it
    // a wide string of exactly its characters. Raw bytes beyond ASCII are read as the window
    // reads an 8-bit string: as UTF-8 where all of them are UTF-8, else as Windows-1250.
    Value ParseString()
    {
        const std::size_t start = pos_;
        if (std::optional<Value> string = ParseStringAs(false))
            return std::move(*string);
        pos_ = start;  // raw bytes that are not UTF-8: read it again
        return std::move(*ParseStringAs(true));
    }

    // The string at pos_, its raw bytes read as Windows-1250 or as UTF-8; nullopt when they are
    // not UTF-8.
    std::optional<Value> ParseStringAs(bool windows1250)
    {
        std::string& narrow = narrow_;   // the bytes, for an 8-bit string
        std::u16string& wide = wide_;    // the code units, for a wide string
        narrow.clear();
        wide.clear();
        bool isWide = false;             // some character beyond ASCII
        bool notUtf8 = false;            // raw bytes that are not UTF-8
        for (;;) {
            ParsePiece(narrow, wide, isWide, windows1250, notUtf8);
            if (notUtf8)
                return std::nullopt;
            const std::size_t afterPiece = pos_;
            SkipBlanks();
            if (!At('+')) {
                pos_ = afterPiece;
                break;
            }
            ++pos_;
            SkipBlanks();
            if (!At('\'') && !At('#'))
                return Refuse(ErrorKind::ExpectedValue, pos_);
        }
        if (isWide)
            return WideText{wide};
        const TextKind kind = narrow.size() <= MaxShortString ? TextKind::String : TextKind::LString;
        return Text{narrow, kind};
    }

    void ParsePiece(std::string& narrow, std::u16string& wide, bool& isWide, bool windows1250, bool& notUtf8)
    {
        for (;;) {
            if (At('\'')) {
                const std::size_t quoteStart = pos_++;
                for (;;) {
                    if (AtEnd() || text_[pos_] == '\n' || text_[pos_] == '\r')
                        return Fail(ErrorKind::UnterminatedString, quoteStart);
                    const char c = text_[pos_];
                    if (c == '\'') {
                        ++pos_;
                        if (!At('\''))
                            break;
                    }
                    if (static_cast<unsigned char>(c) < 0x80) {
                        narrow += c;
                        wide += static_cast<char16_t>(c);
                        ++pos_;
                        continue;
                    }
                    isWide = true;
                    char32_t codePoint = 0;
                    std::size_t length = 1;
                    if (windows1250) {
                        const std::optional<char32_t> character = FromWindows1250(static_cast<unsigned char>(c));
                        if (!character)
                            return Fail(ErrorKind::NotWindows1250, pos_);
                        codePoint = *character;
                    } else {
                        length = DecodeUtf8Sequence(text_, pos_, codePoint);
                        if (length == 0) {
                            notUtf8 = true;
                            return;
                        }
                    }
                    AppendUtf16(wide, codePoint);
                    pos_ += length;
                }
            } else if (At('#')) {
                const std::size_t codeStart = pos_++;
                unsigned long code = 0;
                const bool hex = At('$');
                if (hex)
                    ++pos_;
                const char* first = text_.data() + pos_;
                const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), code, hex ? 16 : 10);
                if (end == first || error != std::errc{} || code > 0xFFFF)
                    return Fail(ErrorKind::InvalidCharacterCode, codeStart);
                pos_ += static_cast<std::size_t>(end - first);
                if (code > 127)
                    isWide = true;
                else
                    narrow += static_cast<char>(code);
                wide += static_cast<char16_t>(code);
            } else {
                return;
            }
        }
    }

    // set = "[" [identifier { "," identifier }] "]"
    Value ParseSet()
    {
        const std::size_t start = pos_++;
        names_.clear();
        SkipBlanks();
        if (At(']')) {
            ++pos_;
            return Set{};
        }
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                return Refuse(ErrorKind::UnterminatedSet, start);
            names_.push_back(ExpectIdentifier());
            SkipBlanks();
            if (AtEnd())
                return Refuse(ErrorKind::UnterminatedSet, start);
            if (At(']')) {
                ++pos_;
                return Set{names_};
            }
            if (!At(','))
                return Refuse(ErrorKind::ExpectedCommaOrCloseBracket, pos_);
            ++pos_;
        }
    }

    // list = "(" { value } ")"
    void ParseList(int depth)
    {
        const std::size_t start = pos_++;
        if (!CheckDepth(depth + 1, start))
            return;
        sink_.BeginList();
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                return Fail(ErrorKind::UnterminatedList, start);
            if (At(')')) {
                ++pos_;
                sink_.EndList();
                return;
            }
            ParseValue(depth + 1);
        }
    }

    // binary = "{" { hex-digit hex-digit } "}"   blanks may stand between digits
    Value ParseBinary()
    {
        const std::size_t start = pos_++;
        std::string& bytes = binary_;
        bytes.clear();
        const std::size_t close = text_.find('}', pos_);
        bytes.reserve(((close == std::string_view::npos ? text_.size() : close) - pos_) / 2);
        int high = -1;  // the first digit of a pair read so far
        for (;; ++pos_) {
            if (AtEnd())
                return Refuse(ErrorKind::UnterminatedBinary, start);
            const std::uint8_t meaning = HexTable[static_cast<unsigned char>(text_[pos_])];
            if (meaning < 16) {
                if (high < 0) {
                    high = meaning;
                } else {
                    bytes += static_cast<char>((high << 4) | meaning);
                    high = -1;
                }
            } else if (meaning == HexEnd) {
                if (high >= 0)
                    return Refuse(ErrorKind::OddHexDigits, pos_);
                ++pos_;
                return Binary{bytes};
            } else if (meaning != HexBlank) {
                return Refuse(ErrorKind::InvalidHexDigit, pos_);
            }
        }
    }

    // collection = "<" { "item" ["[" integer "]"] { property } "end" } ">"
    void ParseCollection(int depth)
    {
        const std::size_t start = pos_++;
        if (!CheckDepth(depth + 1, start))
            return;
        sink_.BeginCollection();
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                return Fail(ErrorKind::UnterminatedCollection, start);
            if (At('>')) {
                ++pos_;
                sink_.EndCollection();
                return;
            }
            const std::size_t itemStart = pos_;
            if (!SameText(ReadIdentifier(), "item"))
                return Fail(ErrorKind::ExpectedItem, itemStart);
            std::optional<Position> order;
            SkipBlanks();
            if (At('['))
                order = ParseBracketedInteger();
            if (Failed())
                return;
            sink_.BeginItem(order);
            for (;;) {
                SkipBlanks();
                if (AtEnd())
                    return Fail(ErrorKind::UnterminatedItem, itemStart);
                const std::size_t wordStart = pos_;
                const std::string_view word = ReadDottedName();
                if (word.empty())
                    return Fail(ErrorKind::ExpectedPropertyOrEnd, wordStart);
                if (SameText(word, "end"))
                    break;
                if (IsComponentKeyword(word))
                    return Fail(ErrorKind::ReservedWord, wordStart);
                ParseProperty(word, depth + 1);
            }
            sink_.EndItem();
        }
    }
};

// 1-based line and column (in bytes) of `offset`. LF, CRLF and a lone CR each end a line, as
// editors show them.
Error ErrorAt(std::string_view text, ErrorKind kind, std::size_t offset)
{
    Error error = ErrorOf(kind);
    error.line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const bool loneCr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        if (text[i] == '\n' || loneCr) {
            ++error.line;
            lineStart = i + 1;
        }
    }
    error.column = offset - lineStart + 1;
    return error;
}

template <class Sink>
Result<std::monostate> Parse(std::string_view text, Sink& sink)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (static_cast<std::uint64_t>(text.size()) > UINT32_MAX)  // lengths in a binary stream are 32-bit
        return ErrorAt(text, ErrorKind::InputTooLarge, 0);
    TextParser<Sink> parser(text, sink);
    parser.ParseForm();
    if (parser.Failure() != ErrorKind::None)
        return ErrorAt(text, parser.Failure(), parser.FailureOffset());
    return std::monostate{};
}

}  // namespace

Result<Form> ParseText(std::string_view text)
{
    TreeBuilder builder(text);
    const Result<std::monostate> parsed = Parse(builder.Input(), builder);
    if (!parsed)
        return parsed.error();
    return builder.TakeForm();
}

Result<std::monostate> ParseText(std::string_view text, FormSink& sink)
{
    return Parse(text, sink);
}

}  // namespace streaming
