// Whole forms through the converters: the fixture vectors byte for byte.
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/TextParser.h"

#include <gtest/gtest.h>

namespace streaming::test {
namespace {

const char* const FixtureNames[] = {"minimal", "values", "inherited"};

TEST(Fixtures, TextConvertsToTheGivenBytes)
{
    for (const std::string name : FixtureNames) {
        const auto form = ParseText(Fixture(name + ".dfm"));
        ASSERT_TRUE(form) << name << ":" << form.error().line << ":" << form.error().column << ": " << form.error().message;
        EXPECT_EQ(WriteStream(form.value()), Fixture(name + ".bin")) << name;
    }
}

TEST(Fixtures, BinaryReadsAndWritesBackUnchanged)
{
    for (const std::string name : FixtureNames) {
        const std::string stream = Fixture(name + ".bin");
        const auto form = ReadStream(stream);
        ASSERT_TRUE(form) << name << ": offset " << form.error().offset << ": " << form.error().message;
        EXPECT_EQ(WriteStream(form.value()), stream) << name;
    }
}

}  // namespace
}  // namespace streaming::test
