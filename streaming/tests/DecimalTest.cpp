// Floats as decimal text: read rounded to their kind, printed shortest. Both ways, <charconv>'s and
// the C library's, are held to the same results, so the one a build does not use is tested too.
#include "TestSupport.h"
#include "streaming/Decimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>  // says whether it has floats
#include <cmath>
#include <cstdint>
#include <random>

namespace streaming::test {
namespace {

using ReadFunction = std::optional<long double> (*)(std::string_view, FloatKind);
using PrintFunction = std::string (*)(long double, FloatKind);

struct Way {
    const char* name;
    ReadFunction read;
    PrintFunction print;
};
const Way ways[] = {{"ReadDecimal", ReadDecimal, ShortestDecimal},
                    {"C library", ReadDecimalByCLibrary, ShortestDecimalByCLibrary}};

const long double one = 1.0L;
const long double halfUnit = std::ldexp(1.0L, -64);  // half a last bit of 1's mantissa

// Rounded to the kind's precision, ties to even, whatever the machine's long double; nullopt out
// of range. Halfway cases round by the text's own digits, however far out the difference lies.
TEST(Decimal, ReadRoundsToTheKindsPrecision)
{
    struct Case {
        const char* text;
        FloatKind kind;
        std::optional<long double> value;
    };
    const Case cases[] = {
        {"0.1", FloatKind::Extended, ExtendedOf(0xCCCCCCCCCCCCCCCD, -67)},
        {"0.1", FloatKind::Date, 0.1},
        {"0.1", FloatKind::Single, 0.1f},
        {"-0.0", FloatKind::Extended, -0.0L},
        {"6e20", FloatKind::Extended, 6e20L},
        {"1e-4000", FloatKind::Extended, ExtendedOf(0x9C3D73864F3805C0, -13351)},
        // 1 + 2^-64, exactly halfway between 1 and the next extended value: to the even one, 1
        {"1.0000000000000000000542101086242752217003726400434970855712890625", FloatKind::Extended, one},
        {"1.00000000000000000005421010862427522170037264004349708557128906250000000000000000000000001",
         FloatKind::Extended, one + 2 * halfUnit},
        {"1.0000000000000000000542101086242752217003726400434970855712890624999999999999999999999999",
         FloatKind::Extended, one},
        // 1 + 3 x 2^-64, halfway between an odd and an even mantissa: to the even one above
        {"1.0000000000000000001626303258728256651011179201304912567138671875", FloatKind::Extended, one + 4 * halfUnit},
        {"1.00000000000000000016263032587282566510111792013049125671386718749", FloatKind::Extended, one + 2 * halfUnit},
        {"1.18973149535723176505e4932", FloatKind::Extended, ExtendedOf(UINT64_MAX, 16320)},
        {"3.3621031431120935063e-4932", FloatKind::Extended, ExtendedOf(1, -16382)},
        // just below a power of two, where the gap below is half the gap above: some C libraries
        // round these to the power of two
        {"9.82743849706739935e-4884", FloatKind::Extended, ExtendedOf(UINT64_MAX, -16285)},
        {"9.44841223634355904288e-2697", FloatKind::Extended, ExtendedOf(UINT64_MAX, -9020)},
        {"9.5466761359362636e-153", FloatKind::Date, std::nextafter(std::ldexp(1.0, -505), 0.0)},
        {"1e-45", FloatKind::Single, FLT_TRUE_MIN},
        {"4.9e-324", FloatKind::Date, DBL_TRUE_MIN},
        // out of range: rounds to infinity, to zero, or (Extended) to a subnormal value
        {"1.18973149535723176515e4932", FloatKind::Extended, std::nullopt},
        {"1e99999999999", FloatKind::Extended, std::nullopt},
        {"1e-5000", FloatKind::Extended, std::nullopt},
        {"1e-4940", FloatKind::Extended, std::nullopt},
        {"3.5e38", FloatKind::Single, std::nullopt},
        {"1e-46", FloatKind::Single, std::nullopt},
        {"1.8e308", FloatKind::Date, std::nullopt},
        {"0e-99999", FloatKind::Extended, 0.0L},
    };
    for (const Way& way : ways) {
        for (const Case& c : cases) {
            const std::optional<long double> read = way.read(c.text, c.kind);
            ASSERT_EQ(read.has_value(), c.value.has_value()) << way.name << ": " << c.text;
            if (read) {
                EXPECT_EQ(*read, *c.value) << way.name << ": " << c.text;
                EXPECT_EQ(std::signbit(*read), std::signbit(*c.value)) << way.name << ": " << c.text;
            }
        }
    }
}

// The shortest digits that read back, the nearest of those, laid out fixed or in scientific form,
// whichever is shorter.
TEST(Decimal, ShortestTextReadsBack)
{
    struct Case {
        long double value;
        FloatKind kind;
        const char* text;
    };
    const Case cases[] = {
        {ExtendedOf(0xCCCCCCCCCCCCCCCD, -67), FloatKind::Extended, "0.1"},
        {ExtendedOf(0xAAAAAAAAAAAAAAAB, -65), FloatKind::Extended, "0.33333333333333333334"},
        {ExtendedOf(UINT64_MAX, 16320), FloatKind::Extended, "1.189731495357231765e+4932"},
        {ExtendedOf(1, -16382), FloatKind::Extended, "3.3621031431120935063e-4932"},
        {0.1, FloatKind::Double, "0.10000000000000000555"},
        {one + 2 * halfUnit, FloatKind::Extended, "1.0000000000000000001"},
        {-0.0L, FloatKind::Extended, "-0"},
        {100, FloatKind::Extended, "100"},
        {6e20L, FloatKind::Extended, "6e+20"},
        {-ExtendedOf(0x8637BD05AF6C69B6, -85), FloatKind::Extended, "-2.5e-07"},
        {123456789012345678.0L, FloatKind::Extended, "123456789012345678"},
        {0.1f, FloatKind::Single, "0.1"},
        {FLT_TRUE_MIN, FloatKind::Single, "1e-45"},
        {DBL_MAX, FloatKind::Date, "1.7976931348623157e+308"},
        {0.1, FloatKind::Date, "0.1"},
    };
    for (const Way& way : ways)
        for (const Case& c : cases)
            EXPECT_EQ(way.print(c.value, c.kind), c.text) << way.name;
}

#ifdef __cpp_lib_to_chars
// Where <charconv> has floats, the C library's way gives the same text for values of every scale
// (powers of two, where the values below lie closer together, among them) and reads it back.
TEST(Decimal, CLibraryMatchesCharconv)
{
    std::mt19937_64 random(20261215);
    std::vector<std::pair<long double, FloatKind>> values;
    for (int exponent = -16382; exponent <= 16383; exponent += 7)
        values.emplace_back(std::ldexp(1.0L, exponent), FloatKind::Extended);
    for (int exponent = -149; exponent <= 127; ++exponent)
        values.emplace_back(std::ldexp(1.0L, exponent), FloatKind::Single);
    for (int exponent = -1074; exponent <= 1023; ++exponent)
        values.emplace_back(std::ldexp(1.0L, exponent), FloatKind::Date);
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t mantissa = random() | std::uint64_t{1} << 63;
        const int exponent = i % 2 == 0 ? static_cast<int>(random() % 32700) - 16382 - 63 : static_cast<int>(random() % 200) - 163;
        values.emplace_back(ExtendedOf(mantissa, exponent), FloatKind::Extended);
        values.emplace_back(static_cast<double>(ExtendedOf(mantissa, static_cast<int>(random() % 2000) - 1100)), FloatKind::Date);
        values.emplace_back(static_cast<float>(ExtendedOf(mantissa, static_cast<int>(random() % 250) - 213)), FloatKind::Single);
    }
    int mismatches = 0;
    for (const auto& [value, kind] : values) {
        const std::string text = ShortestDecimal(value, kind);
        const std::string byCLibrary = ShortestDecimalByCLibrary(value, kind);
        const std::optional<long double> back = ReadDecimalByCLibrary(text, kind);
        const bool same = text == byCLibrary && back && *back == value && ReadDecimal(text, kind) == back;
        if (!same && ++mismatches <= 10)
            ADD_FAILURE() << "charconv " << text << ", C library " << byCLibrary << " (kind "
                          << static_cast<int>(kind) << ")";
    }
    EXPECT_EQ(mismatches, 0) << "of " << values.size();
}
#endif

}  // namespace
}  // namespace streaming::test
