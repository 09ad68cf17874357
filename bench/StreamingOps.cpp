// Runs one stored-form operation a given number of times on the streaming benchmarks' form, so
// that bench/streaming-instructions.sh can count the instructions of one run under callgrind
// (the count of N+1 runs less that of 1 run, over N): a figure that holds on a busy machine,
// where times do not.
//
//   streaming_ops read|parse|write|print|text2bin|bin2text COUNT [picture]
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/TextParser.h"
#include "streaming/TextPrinter.h"

#include "StreamingSample.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {

// Keeps the optimizer from dropping a result nobody reads.
template <class T>
void Use(const T& result)
{
    asm volatile("" : : "r"(&result) : "memory");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s read|parse|write|print|text2bin|bin2text COUNT [picture]\n", argv[0]);
        return 2;
    }
    const std::string text = StreamingSampleText(argc > 3 && std::string(argv[3]) == "picture");
    const auto form = streaming::ParseText(text).value();
    const std::string stream = streaming::WriteStream(form);
    const std::string printed = streaming::PrintText(form);

    const std::map<std::string, std::function<void()>> operations = {
        {"read", [&] { Use(streaming::ReadStream(stream)); }},
        {"parse", [&] { Use(streaming::ParseText(printed)); }},
        {"write", [&] { Use(streaming::WriteStream(form)); }},
        {"print", [&] { Use(streaming::PrintText(form)); }},
        {"text2bin",
         [&] {
             streaming::StreamWriter writer;
             streaming::ParseText(printed, writer);
             Use(writer.Finish());
         }},
        {"bin2text",
         [&] {
             streaming::TextPrinter printer;
             streaming::ReadBinaryForm(stream, printer);
             Use(printer.Finish());
         }},
    };
    const auto operation = operations.find(argv[1]);
    if (operation == operations.end()) {
        std::fprintf(stderr, "unknown operation %s\n", argv[1]);
        return 2;
    }
    for (long i = std::atol(argv[2]); i > 0; --i)
        operation->second();
    return 0;
}
