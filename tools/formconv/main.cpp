// formconv: converts stored forms between their text form and binary stream, and writes the C++
// source that embeds a form's stream in a program as a named resource.
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/Rules.h"
#include "streaming/TextParser.h"
#include "streaming/TextPrinter.h"

#include "tools/common/OutputFile.h"
#include "tools/formconv/PropertiesFirst.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Layouts are read as bytes: in the Windows C runtime's default text mode a 0x1A byte would end
// the input and 0x0D 0x0A would become 0x0A.
#ifdef _WIN32
constexpr int ReadFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
constexpr int ReadFlags = O_RDONLY | O_CLOEXEC;
#endif

namespace {

constexpr const char* Usage =
    "usage: formconv text2bin IN OUT        text form to binary stream\n"
    "       formconv bin2text IN OUT        binary stream to text form\n"
    "       formconv embed NAME IN OUT.cpp  text form to C++ source holding its stream as resource NAME\n"
    "       formconv --help | --version\n"
    "IN or OUT may be '-' for standard input or output.\n";

// The largest input read. A layout is a few kilobytes, and even one holding a 4K picture stays
// well below it; a device or pipe that never ends must not take all memory first.
constexpr std::size_t InputLimit = std::size_t{256} << 20;

// Prints one line of error and gives the exit status of a failed run.
int ReportFailure(const std::string& line)
{
    std::cerr << line << '\n';
    return 1;
}

std::string Shown(const std::string& path)
{
    return path == "-" ? "<stdin>" : Printable(path);
}

// Thrown for an input that cannot be read; the message names it.
struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string TooLarge(const std::string& path)
{
    return Shown(path) + ": larger than 256 MiB, more than formconv reads";
}

// The whole input, up to InputLimit bytes.
std::string ReadInput(const std::string& path)
{
    const int fd = path == "-" ? STDIN_FILENO : open(path.c_str(), ReadFlags);
#ifdef _WIN32
    if (fd == STDIN_FILENO && _setmode(fd, O_BINARY) == -1)
        throw InputError(Shown(path) + ": cannot read: " + std::strerror(errno));
#endif
    if (fd < 0)
        throw InputError(Shown(path) + ": cannot read: " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer()
        {
            if (fd != STDIN_FILENO)
                close(fd);
        }
    } closer{fd};

    struct stat status {};
    if (fstat(fd, &status) != 0)
        throw InputError(Shown(path) + ": cannot read: " + std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        throw InputError(Shown(path) + ": is a directory");
    const bool regular = S_ISREG(status.st_mode);
    if (regular && static_cast<std::uintmax_t>(status.st_size) > InputLimit)
        throw InputError(TooLarge(path));

    std::string contents;
    if (regular)
        contents.reserve(static_cast<std::size_t>(status.st_size));
    static char chunk[std::size_t{1} << 16];
    while (true) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw InputError(Shown(path) + ": cannot read: " + std::strerror(errno));
        if (got == 0)
            break;
        if (static_cast<std::size_t>(got) > InputLimit - contents.size())
            throw InputError(TooLarge(path));
        contents.append(chunk, static_cast<std::size_t>(got));
    }
    return contents;
}

// A binary stream starts with its signature or with a resource header.
bool LooksBinary(std::string_view bytes)
{
    return bytes.starts_with("TPF0") || bytes.starts_with("\xFF\x0A\x00");
}

// A text form starts with its first keyword, after an optional byte order mark and blanks.
bool LooksLikeText(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const auto start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return false;
    std::string word;
    for (std::size_t i = start; i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])); ++i)
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return word == "object" || word == "inherited" || word == "inline";
}

// Reads `text` as a text form, handing it to `sink`; false (the error reported) when it is
// not one.
bool ParseTextInput(const std::string& path, const std::string& text, streaming::FormSink& sink)
{
    if (LooksBinary(text)) {
        ReportFailure(Shown(path) + ": a binary form stream, not a text form: 'formconv bin2text' reads it");
        return false;
    }
    const auto parsed = streaming::ParseText(text, sink);
    if (!parsed)
        ReportFailure(streaming::ErrorLine(Shown(path), parsed.error()));
    return parsed.ok();
}

// Reads `bytes` as a binary form, handing it to `sink`; false (the error reported) when it is
// not one.
bool ReadBinaryInput(const std::string& path, const std::string& bytes, streaming::FormSink& sink)
{
    if (!LooksBinary(bytes) && LooksLikeText(bytes)) {
        ReportFailure(Shown(path) + ": a text form, not a binary form stream: 'formconv text2bin' reads it");
        return false;
    }
    const auto read = streaming::ReadBinaryForm(bytes, sink);
    if (!read)
        ReportFailure(streaming::ErrorLine(Shown(path), read.error()));
    return read.ok();
}

// The last piece of a conversion's output, or nullopt when it failed (the error reported).
std::optional<std::string> Output(const std::string& inputPath, streaming::Result<std::string> output)
{
    if (!output) {
        ReportFailure(streaming::ErrorLine(Shown(inputPath), output.error()));
        return std::nullopt;
    }
    return std::move(output).value();
}

// The text form at `inputPath` as a binary stream. The text is read twice: once to check it
// (nothing is written from a text with an error) and to keep the properties it puts after a
// child object, then into the writer, which hands on what it has written each megabyte, so that
// neither a tree nor the whole stream is held. The kept properties go before their component's
// children, where the stream has them.
std::optional<std::string> TextToBinary(const std::string& inputPath, const std::string& text, OutputFile& output)
{
    LatePropertyCollector late;
    if (!ParseTextInput(inputPath, text, late))
        return std::nullopt;
    // A late property the writer refuses is reported from the tree, with its component's path.
    if (late.Refused())
        return Output(inputPath, streaming::StreamOf(streaming::ParseText(text).value()));
    streaming::StreamWriter writer([&](std::string_view bytes) { output.Write(bytes); });
    if (late.PropertiesFirst()) {
        streaming::ParseText(text, writer);  // reads as it did for the check
    } else {
        PropertiesFirstOrder reordered(writer, late.Late());
        streaming::ParseText(text, reordered);
    }
    return Output(inputPath, writer.Finish());
}

// The binary form at `inputPath` as text, read twice as TextToBinary reads a text.
std::optional<std::string> BinaryToText(const std::string& inputPath, const std::string& bytes, OutputFile& output)
{
    streaming::PropertyOrderCheck check;
    if (!ReadBinaryInput(inputPath, bytes, check))
        return std::nullopt;
    streaming::TextPrinter printer([&](std::string_view text) { output.Write(text); });
    streaming::ReadBinaryForm(bytes, printer);  // reads as it did for the check
    return Output(inputPath, printer.Finish());
}

// C++ source holding `stream` as resource `name`, registered when the program starts.
std::string EmbedSource(const std::string& name, const std::string& inputPath, const std::string& stream)
{
    std::string from = inputPath == "-" ? "standard input" : std::filesystem::path(inputPath).filename().string();
    for (char& c : from)
        if (c < 32 || c > 126)
            c = '?';
    std::string source = "// Generated by formconv from " + from + ": the binary form stream of resource " + name +
                         ". Do not edit.\n"
                         "#include \"streaming/Resources.h\"\n\n"
                         "namespace {\n\n"
                         "const unsigned char Stream[] = {";
    static constexpr char Digits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < stream.size(); ++i) {
        source += i % 16 == 0 ? "\n    " : " ";
        const auto byte = static_cast<unsigned char>(stream[i]);
        source += "0x";
        source += Digits[byte >> 4];
        source += Digits[byte & 0x0F];
        source += ',';
    }
    source += "\n};\n\n"
              "const streaming::ResourceRegistration Registration(\"" + name + "\", Stream, sizeof Stream);\n\n"
              "}  // namespace\n";
    return source;
}

// Converts the input at `inputPath` with `convert` (which may write pieces of the output as it
// goes, and returns the rest, or nullopt when it has reported an error) and puts the output in
// place at `outputPath`. The output is opened first, so that one that cannot be written fails
// before the work.
template <typename Convert>
int ConvertFile(const std::string& inputPath, const std::string& outputPath, Convert convert)
{
    try {
        OutputFile output(outputPath);
        const std::optional<std::string> rest = convert(ReadInput(inputPath), output);
        if (!rest)
            return 1;
        output.Commit(*rest);
        return 0;
    } catch (const InputError& error) {
        return ReportFailure(error.what());
    } catch (const OutputError& error) {
        return ReportFailure(error.what());
    } catch (const std::bad_alloc&) {
        return ReportFailure(Shown(inputPath) + ": not enough memory to convert it");
    }
}

// Writes `text` to standard output; one that cannot be written fails the run like any output.
int Print(std::string_view text)
{
    try {
        OutputFile("-").Commit(text);
        return 0;
    } catch (const OutputError& error) {
        return ReportFailure(error.what());
    }
}

int Run(const std::vector<std::string>& args)
{
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h"))
        return Print(Usage);
    if (args.size() == 1 && args[0] == "--version")
        return Print("formconv " FORMCONV_VERSION "\n");
    if (args.size() == 3 && args[0] == "text2bin") {
        return ConvertFile(args[1], args[2], [&](const std::string& text, OutputFile& output) {
            return TextToBinary(args[1], text, output);
        });
    }
    if (args.size() == 3 && args[0] == "bin2text") {
        return ConvertFile(args[1], args[2], [&](const std::string& bytes, OutputFile& output) {
            return BinaryToText(args[1], bytes, output);
        });
    }
    if (args.size() == 4 && args[0] == "embed") {
        if (!streaming::IsIdentifier(args[1]))
            return ReportFailure("formconv: the resource name must be an identifier: " + Printable(args[1]));
        return ConvertFile(args[2], args[3], [&](const std::string& text, OutputFile&) -> std::optional<std::string> {
            streaming::PropertyOrderCheck check;
            if (!ParseTextInput(args[2], text, check))
                return std::nullopt;
            const auto stream = Output(args[2], streaming::StreamOf(streaming::ParseText(text).value()));
            return stream ? std::optional(EmbedSource(args[1], args[2], *stream)) : std::nullopt;
        });
    }
    std::cerr << Usage;
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    KeepStandardDescriptorsTaken();
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        return ReportFailure(std::string("formconv: ") + error.what());
    }
}
