// Embedded resources: the build converts fixtures/inherited.dfm with formconv and compiles it into
// this test program as resource TESTFORM (see add_form_resource in CMakeLists.txt).
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/Resources.h"

#include <gtest/gtest.h>

namespace streaming::test {
namespace {

TEST(Resources, EmbeddedFormIsFoundByNameAndReads)
{
    const auto bytes = FindResource("TESTFORM");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, Fixture("inherited.bin"));
    const auto form = ReadStream(*bytes);
    ASSERT_TRUE(form) << form.error().message;
    EXPECT_EQ(form.value().className, "TForm2");
}

TEST(Resources, NamesIgnoreCaseAndUnknownNamesAreAbsent)
{
    EXPECT_EQ(FindResource("TestForm"), FindResource("TESTFORM"));
    EXPECT_FALSE(FindResource("TFORM1"));
    EXPECT_FALSE(FindResource(""));
}

}  // namespace
}  // namespace streaming::test
