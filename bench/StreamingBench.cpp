// Stored-form speeds on a form of about 100 KB, most of it a picture's binary data (argument
// picture:1), and on the same form without the picture (picture:0, about 4 KB of ordinary
// properties): reading and writing the binary stream, parsing and printing the text form.
// Reported as bytes per second of the stream (binary) or of the text (text form), with the heap
// allocations per run and per property read. The conversions formconv makes, reader straight into
// writer or printer without a tree, are reported by the bytes read.
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/TextParser.h"
#include "streaming/TextPrinter.h"

#include "Allocations.h"
#include "StreamingSample.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

struct Sample {
    explicit Sample(bool withPicture) : form(Parsed(StreamingSampleText(withPicture))) {}

    streaming::Form form;
    std::string stream = streaming::WriteStream(form);
    std::string printed = streaming::PrintText(form);

    static streaming::Form Parsed(const std::string& text)
    {
        auto form = streaming::ParseText(text);
        if (!form)
            throw std::runtime_error("sample form: " + form.error().message);
        return std::move(form).value();
    }
};

const Sample& TheSample(const benchmark::State& state)
{
    static const Sample withPicture(true), withoutPicture(false);
    return state.range(0) != 0 ? withPicture : withoutPicture;
}

// The properties of a tree; every value of the samples is a scalar property.
std::size_t CountProperties(const streaming::Component& component)
{
    std::size_t count = component.properties.size();
    for (const streaming::Component& child : component.children)
        count += CountProperties(child);
    return count;
}

// Heap allocations per run and per property since `before`: a reader that allocates for every
// scalar value shows 1 or more a property.
void ReportAllocations(benchmark::State& state, long before, const streaming::Component& form)
{
    const auto perRun = static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.counters["allocs/run"] = perRun;
    state.counters["allocs/property"] = perRun / static_cast<double>(CountProperties(form));
}

void BM_ReadStream(benchmark::State& state)
{
    const Sample& sample = TheSample(state);
    const std::string& stream = sample.stream;
    const long before = HeapAllocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(streaming::ReadStream(stream));
    ReportAllocations(state, before, sample.form);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
    state.counters["bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(BM_ReadStream)->ArgName("picture")->Arg(1)->Arg(0);

void BM_WriteStream(benchmark::State& state)
{
    const Sample& sample = TheSample(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(streaming::WriteStream(sample.form));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sample.stream.size()));
}
BENCHMARK(BM_WriteStream)->ArgName("picture")->Arg(1)->Arg(0);

void BM_ParseText(benchmark::State& state)
{
    const Sample& sample = TheSample(state);
    const std::string& text = sample.printed;
    const long before = HeapAllocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(streaming::ParseText(text));
    ReportAllocations(state, before, sample.form);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseText)->ArgName("picture")->Arg(1)->Arg(0);

void BM_PrintText(benchmark::State& state)
{
    const Sample& sample = TheSample(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(streaming::PrintText(sample.form));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sample.printed.size()));
}
BENCHMARK(BM_PrintText)->ArgName("picture")->Arg(1)->Arg(0);

void BM_TextToStream(benchmark::State& state)
{
    const std::string& text = TheSample(state).printed;
    for (auto _ : state) {
        streaming::StreamWriter writer;
        streaming::ParseText(text, writer);
        benchmark::DoNotOptimize(writer.Finish());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TextToStream)->ArgName("picture")->Arg(1)->Arg(0);

void BM_StreamToText(benchmark::State& state)
{
    const std::string& stream = TheSample(state).stream;
    for (auto _ : state) {
        streaming::TextPrinter printer;
        streaming::ReadBinaryForm(stream, printer);
        benchmark::DoNotOptimize(printer.Finish());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_StreamToText)->ArgName("picture")->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
