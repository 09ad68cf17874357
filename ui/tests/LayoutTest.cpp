// The window as laid out: the window's own values, every control's place, texts and fonts, and
// the banner picture, each as the layout (ui/Unit1.dfm) stores it.
#include "StoredLayout.h"
#include "Window.h"

#include "rtl/LittleEndian.h"
#include "streaming/Picture.h"
#include "tools/bannergen/BannerCheck.h"

#include <QLineEdit>
#include <QPalette>

#include <cstdlib>
#include <variant>

// Compares the open window with the values read back from the stored layout, so a change to the
// layout needs no new numbers here. Positions, sizes, texts and fonts are read from the form's
// controls, while some checks go down to the Qt widgets beneath them. The banner is followed from
// the stored picture bytes to the size of the picture that the image control holds.
TEST_F(Window, TheWindowsOwnValues)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    EXPECT_EQ(form->Caption(), StoredText("Form1", "Caption"));
    EXPECT_EQ((std::vector<int>{form->Left(), form->Top(), form->Width(), form->Height()}),
              (std::vector<int>{StoredInt("Form1", "Left"), StoredInt("Form1", "Top"), StoredInt("Form1", "Width"),
                                StoredInt("Form1", "Height")}));
    // The layout stores the colour as an identifier, which has to be turned into a colour value
    // before the two can be compared.
    EXPECT_EQ(form->Color(), ColorFromIdent(Stored("Form1", "Color", streaming::ToIdentifier)));
    EXPECT_EQ(form->Font().Name, StoredText("Form1", "Font.Name"));
    EXPECT_EQ(form->Font().Height, StoredInt("Form1", "Font.Height"));
    EXPECT_EQ(form->PixelsPerInch(), StoredInt("Form1", "PixelsPerInch"));
    EXPECT_EQ(form->TextHeight(), StoredInt("Form1", "TextHeight"));
}

TEST_F(Window, EveryBoxAndTheButtonWhereTheLayoutPutsThem)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    const std::vector<TWinControl*> controls = {
        form->RadioGroup1, form->Edit1, form->Edit2,  form->Edit3,  form->Edit4,   form->Edit5,  form->Edit6, form->Edit7,
        form->Edit8,       form->Edit9, form->Edit10, form->Edit11, form->Edit12, form->Button1, form->Edit16,
    };
    // Name() is the key into the stored layout, so each control is compared with the entry of its
    // own name. The trace puts that name into any failure inside the loop.
    for (TWinControl* control : controls) {
        const std::string name = control->Name();
        SCOPED_TRACE(name);
        EXPECT_EQ((std::vector<int>{control->Left(), control->Top(), control->Width(), control->Height()}),
                  (std::vector<int>{StoredInt(name, "Left"), StoredInt(name, "Top"), StoredInt(name, "Width"),
                                    StoredInt(name, "Height")}));
        EXPECT_EQ(control->TabOrder(), StoredInt(name, "TabOrder"));
        EXPECT_EQ(control->Font().Height, StoredFontHeight(name));
        // Only edit boxes have the read-only flag and the line edit beneath; the radio group and
        // the button skip this block.
        if (auto* box = dynamic_cast<TEdit*>(control)) {
            EXPECT_EQ(box->ReadOnly(), StoredFlag(name, "ReadOnly"));
            auto* line = static_cast<QLineEdit*>(QtWidget(*box));
            // A QLineEdit stops at 32767 characters by default, so this fails if that limit is
            // left in place.
            EXPECT_EQ(line->maxLength(), std::numeric_limits<int>::max());
            EXPECT_EQ(line->palette().color(QPalette::Base), QColor(Qt::white));
            // Alignment is a set of flags that also holds the vertical part, so only the left bit
            // is tested.
            EXPECT_TRUE(line->alignment() & Qt::AlignLeft);
        }
    }
    EXPECT_EQ(form->Button1->Caption(), StoredText("Button1", "Caption"));
}

TEST_F(Window, TheBaseSelectorItemsAndLabels)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    EXPECT_EQ(form->RadioGroup1->Caption(), StoredText("RadioGroup1", "Caption"));
    const Texts items = Stored("RadioGroup1", "Items.Strings", streaming::ToTexts);
    EXPECT_EQ(form->RadioGroup1->Items(), items);
    // The items where the group places them, its caption's line the form's text height.
    const int count = static_cast<int>(items.size());
    for (int item = 0; item < count; ++item) {
        // The expected place is worked out from the stored size and text height, not from the live
        // group, so a group that was resized or laid out differently shows up here.
        const auto place = TRadioGroup::ItemBounds(StoredInt("RadioGroup1", "Width"), StoredInt("RadioGroup1", "Height"),
                                                   StoredInt("Form1", "TextHeight"), count, item);
        EXPECT_EQ(QtRadioItem(*form->RadioGroup1, item)->geometry(), QRect(place.left, place.top, place.width, place.height))
            << "item " << item;
    }

    for (const TLabel* label : {form->Label1, form->Label2, form->Label3}) {
        const std::string name = label->Name();
        SCOPED_TRACE(name);
        EXPECT_EQ(label->Caption(), StoredText(name, "Caption"));
        // Labels are compared by their top left corner only; their width and height are not
        // checked.
        EXPECT_EQ((std::pair{label->Left(), label->Top()}), (std::pair{StoredInt(name, "Left"), StoredInt(name, "Top")}));
        // A label that stores no font name of its own is expected to have the form's.
        EXPECT_EQ(label->Font().Name, StoredText(StoredValue(name, "Font.Name") ? name : "Form1", "Font.Name"));
        EXPECT_EQ(label->Font().Height, StoredFontHeight(name));
    }
    EXPECT_EQ(form->Label3->Font().Charset, CharsetFromIdent(Stored("Label3", "Font.Charset", streaming::ToIdentifier)));
}

// The BMP file inside Image1's stored picture, or "" when the picture holds no bitmap.
static std::string StoredBanner(const streaming::Component& layout)
{
    // Only direct children of the form are searched. A picture whose frame has a fault is passed
    // over, so the search ends in the empty string below, just as when there is no picture.
    for (const streaming::Component& child : layout.children)
        if (child.name == "Image1")
            for (const streaming::Property& property : child.properties)
                if (const auto* data = std::get_if<streaming::Binary>(&property.value); property.name == "Picture.Data" && data)
                    if (const streaming::PictureFrame frame = streaming::UnframePicture(data->bytes); !frame.fault)
                        return std::string(frame.file);
    return {};
}

TEST_F(Window, TheBannerIsTheBlackOnWhiteInstructionLine)
{
    Open({1, 2, 3, 4, 1, 2, 3, 4});
    const std::string banner = StoredBanner(StoredLayout());
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(BannerProblems(banner), std::vector<std::string>{});
    EXPECT_EQ((std::vector<int>{form->Image1->Left(), form->Image1->Top(), form->Image1->Width(), form->Image1->Height()}),
              (std::vector<int>{StoredInt("Image1", "Left"), StoredInt("Image1", "Top"), StoredInt("Image1", "Width"),
                                StoredInt("Image1", "Height")}));
    // The bitmap's own size, from its info header 18 bytes into the file.
    ASSERT_GE(banner.size(), 26u);
    EXPECT_EQ(form->Image1->Picture().Width, ReadI32(banner, 18));
    // A bitmap stored with its top row first has a negative height, so the sign is dropped before
    // comparing.
    EXPECT_EQ(form->Image1->Picture().Height, std::abs(ReadI32(banner, 22)));
}
