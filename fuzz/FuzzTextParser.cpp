// Fuzz target: any text given to the text parser. What it accepts must write to a stream that
// reads back to the same tree, and must print to text that reads back to the same values and
// prints identically again.
#include "Check.h"
#include "RoundTrip.h"
#include "TreeEquality.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/TextParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto form = streaming::ParseText(input);
    if (!form) {
        FUZZ_CHECK(form.error().line >= 1 && form.error().column >= 1);
        FUZZ_CHECK(!form.error().message.empty());
        return 0;
    }

    const std::string stream = streaming::WriteStream(form.value());
    const auto reread = streaming::ReadStream(stream);
    FUZZ_CHECK(reread);
    FUZZ_CHECK(fuzz::SameTree(form.value(), reread.value()));
    FUZZ_CHECK(fuzz::ShownTexts(reread.value()) == fuzz::ShownTexts(form.value()));

    CheckTextRoundTrip(form.value());
    return 0;
}
