// Fuzz target: any bytes given to the binary reader. What it accepts must write back to a stream
// that reads to the same tree and writes the same bytes, and must print to text that reads back
// to the same values; the window shows the same texts after each.
#include "Check.h"
#include "RoundTrip.h"
#include "TreeEquality.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto form = streaming::ReadBinaryForm(input);
    if (!form) {
        FUZZ_CHECK(form.error().offset <= size);
        FUZZ_CHECK(!form.error().message.empty());
        return 0;
    }

    const std::string stream = streaming::WriteStream(form.value());
    const auto reread = streaming::ReadStream(stream);
    FUZZ_CHECK(reread);
    streaming::FormStorage kept;
    FUZZ_CHECK(fuzz::SameTree(fuzz::StreamEquivalent(form.value(), kept), reread.value()));
    FUZZ_CHECK(fuzz::ShownTexts(reread.value()) == fuzz::ShownTexts(form.value()));
    FUZZ_CHECK(streaming::WriteStream(reread.value()) == stream);

    CheckTextRoundTrip(form.value());
    return 0;
}
