// Picture data: the class name and size around a bitmap's file, the faults found in them, and
// the picture property as the printer writes it.
#include "streaming/Picture.h"
#include "streaming/TextPrinter.h"

#include <gtest/gtest.h>

namespace streaming::test {
namespace {

TEST(Picture, FramedAndTakenApart)
{
    const std::string data = FramePicture(BitmapClassName, "BM-file");
    EXPECT_EQ(data, std::string("\x07TBitmap\x07\0\0\0BM-file", 19));
    const PictureFrame frame = UnframePicture(data);
    ASSERT_FALSE(frame.fault);
    EXPECT_EQ(frame.className, "TBitmap");
    EXPECT_EQ(frame.file, "BM-file");
    EXPECT_EQ(frame.fileOffset, 12u);

    EXPECT_EQ(FramePicture("", ""), std::string(1, '\0'));  // the empty picture: no size
    const PictureFrame empty = UnframePicture(std::string(1, '\0'));
    ASSERT_FALSE(empty.fault);
    EXPECT_EQ(empty.className, "");
    EXPECT_EQ(empty.file, "");

    EXPECT_FALSE(UnframePicture(FramePicture("tbitmap", "x")).fault) << "class names ignore case";
}

TEST(Picture, FaultsAndWhereTheyLie)
{
    const struct {
        std::string data;
        PictureFault fault;
        std::size_t offset;
    } cases[] = {
        {"", PictureFault::Truncated, 0},
        {"\x07TBitm", PictureFault::Truncated, 6},
        {std::string("\x07TBitmap\x01\x00", 10), PictureFault::Truncated, 10},
        {std::string("\0!", 2), PictureFault::StrayBytes, 1},
        {FramePicture("TIcon", "x"), PictureFault::UnsupportedClass, 1},
        {FramePicture(BitmapClassName, "file") + "?", PictureFault::SizeMismatch, 8},
        {FramePicture(BitmapClassName, "file").substr(0, 14), PictureFault::SizeMismatch, 8},
    };
    for (const auto& c : cases) {
        const PictureFrame frame = UnframePicture(c.data);
        ASSERT_TRUE(frame.fault) << testing::PrintToString(c.data);
        EXPECT_EQ(*frame.fault, c.fault) << testing::PrintToString(c.data);
        EXPECT_EQ(frame.faultOffset, c.offset) << testing::PrintToString(c.data);
    }
}

// The property alone, at any indent (an odd one too), laid out as PrintText lays it out.
TEST(Picture, PropertyTextAtAnyIndent)
{
    const std::string data = FramePicture(BitmapClassName, std::string(21, '\xA0'));
    const Property picture{"Picture.Data", Binary{data}};
    EXPECT_EQ(PrintProperty(picture, 3),
              "   Picture.Data = {\n"
              "     07544269746D617015000000A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0\n"
              "     A0}");
    EXPECT_EQ(PrintProperty(Property{"Picture.Data", Binary{FramePicture("", "")}}, 0), "Picture.Data = {\n  00}");
}

}  // namespace
}  // namespace streaming::test
