// The faults of a layout that stop a form from being built, each named by its component and
// property; the backend plays no part in them.
#include "vcl/tests/FakeBackend.h"
#include "vcl/tests/Layouts.h"

#include <gtest/gtest.h>

#include <string>

// Breaks the working layout in one place per case and checks that no form results and that the
// error reads exactly as expected. The substitutions are made while the table is filled, and the
// loop then sends each finished text through BuildTestForm. That parses the text first and binds
// it to TTestForm after, so an error from parsing carries the prefix "layout text: " while one
// from building starts at the form's name.
TEST(FormBuild, ErrorsNameTheComponentAndProperty)
{
    // Stays unchanged, as each case edits a copy. The case without Edit3 also takes its offsets
    // from it, cutting from that object's header up to the last "end", which closes the form and
    // has to stay.
    const std::string good = TestFormText();
    // Replaces the first match only, so the order of objects in the layout decides which one is
    // hit: "TEdit" alone changes Edit1, while "object Edit2: TEdit" picks a later one. Indentation
    // and line ends in the search text narrow the match in the same way.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string layout = good;
        const std::size_t at = layout.find(from);
        // An ASSERT cannot stand here, since it returns without a value and this lambda returns a
        // string. The search text is printed because the case has no other label.
        EXPECT_NE(at, std::string::npos) << from;
        // Calling replace at npos would throw and end the test before any case ran. The unedited
        // layout goes on instead, and its case fails again below for want of an error.
        return at == std::string::npos ? layout : layout.replace(at, from.size(), to);
    };
    const struct {
        std::string layout;
        // The full message, limits included. Several values sit just past a limit: -32769 against
        // -32768, or 1001 against 1000.
        std::string error;
    } cases[] = {
        {with("    Width = 33\n", "    Widht = 33\n"), "TestForm1.Edit1.Widht: unknown property"},
        {with("  Top = 50\n", "  Topp = 50\n"), "TestForm1.Topp: unknown property"},
        {with("TEdit", "TMemo"), "TestForm1.Edit1: unknown class TMemo"},
        {with("object Edit2: TEdit", "object Edit9: TEdit"), "TestForm1.Edit9: unknown field"},
        {with("object Edit2: TEdit", "object Edit2: TButton"), "TestForm1.Edit2: the field does not hold a TButton"},
        {with("object Edit3: TEdit", "object Edit2: TEdit"), "TestForm1.Edit2: duplicate name"},
        {with("object TestForm1: TTestForm", "object TestForm1: TForm2"),
         "TestForm1: the layout is of class TForm2, the form of TTestForm"},
        {with("OnClick = Button1Click", "OnClick = Button1Klick"), "TestForm1.Button1.OnClick: unknown method Button1Klick"},
        {with("OnCreate = FormCreate", "OnCreate = 'FormCreate'"), "TestForm1.OnCreate: expected an identifier, found String"},
        {with("    Left = 200\n", "    Left = '200'\n"), "TestForm1.Edit2.Left: expected an integer, found String"},
        {with("    Left = 200\n", "    Left = 5000000000\n"), "TestForm1.Edit2.Left: 5000000000 is out of range -32768..32767"},
        {with("    Left = 200\n", "    Left = -32769\n"), "TestForm1.Edit2.Left: -32769 is out of range -32768..32767"},
        {with("    Height = 33\n", "    Height = -33\n"), "TestForm1.Button1.Height: -33 is out of range 0..32767"},
        {with("  Height = 300\n", "  ClientHeight = 32768\n"), "TestForm1.ClientHeight: 32768 is out of range 0..8192"},
        {with("Font.Height = -16", "Font.Height = 1001"), "TestForm1.Edit1.Font.Height: 1001 is out of range -1000..1000"},
        {with(good.substr(good.find("  object Edit3: TEdit"), good.rfind("end") - good.find("  object Edit3: TEdit")), ""),
         "TestForm1.Edit3: no such component in the layout"},
        {with("ReadOnly = True", "ReadOnly = 1"), "TestForm1.Edit1.ReadOnly: expected True or False, found Int8"},
        {with("Color = clBtnFace", "Color = clBtnFaec"), "TestForm1.Color: unknown colour clBtnFaec"},
        {with("Color = clBtnFace", "Color = 318767104"), "TestForm1.Color: invalid colour 318767104"},
        {with("EASTEUROPE_CHARSET", "LATIN2_CHARSET"), "TestForm1.Label1.Font.Charset: unknown character set LATIN2_CHARSET"},
        {with("[fsItalic]", "[fsItalic, fsShadow]"), "TestForm1.Label1.Font.Style: unknown font style fsShadow"},
        {with("Font.Height = -16", "Font.Hieght = -16"), "TestForm1.Edit1.Font.Hieght: unknown property"},
        {with("ItemIndex = 2", "ItemIndex = 4"), "TestForm1.RadioGroup1.ItemIndex: 4 is not an item index (4 items)"},
        {with("ItemIndex = 2", "ItemIndex = -1"), "TestForm1.RadioGroup1.ItemIndex: -1 is not an item index (4 items)"},
        {with("    ItemIndex = 2\n", ""), "TestForm1.RadioGroup1.ItemIndex: no item selected (4 items)"},
        {with("Items.Strings = (\n      'jeden'", "Items.Strings = (\n      1"), "TestForm1.RadioGroup1.Items.Strings: expected a string, found Int8"},
        {with("PixelsPerInch = 96", "PixelsPerInch = 0"), "TestForm1.PixelsPerInch: 0 is out of range 48..480"},
        {with("000004000000010018", "000004000000020018"), "TestForm1.Image1.Picture.Data: invalid plane count 2"},
        {with("07544269746D6170", "07544A504547496D"), "TestForm1.Image1.Picture.Data: unsupported picture class TJPEGIm"},
        {with("    TabOrder = 3\n  end", "    TabOrder = 3\n    object Label9: TLabel\n    end\n  end"),
         "TestForm1.Edit3: a TEdit cannot hold other components"},
        {with("object Edit3: TEdit", "inherited Edit3: TEdit"), "TestForm1.Edit3: inherited and inline components are not supported"},
        // A property of another class, or of a control that can take no focus.
        {with("    Caption = 'Skontroluj'\n", "    ReadOnly = True\n"), "TestForm1.Button1.ReadOnly: unknown property"},
        {with("    ParentFont = False\n  end\n  object Image1", "    ParentFont = False\n    TabOrder = 5\n  end\n  object Image1"),
         "TestForm1.Label1.TabOrder: unknown property"},
        // Texts: a byte that Windows-1250 leaves undefined (the layout is refused as it is read),
        // and half of a UTF-16 pair.
        {with("'Skontroluj'", "'Sk\x98ontroluj'"), "layout text: string neither UTF-8 nor Windows-1250: a byte with no character"},
        {with("'Skontroluj'", "'Sk'#55296'ontroluj'"), "TestForm1.Button1.Caption: unpaired surrogate in a wide string"},
    };
    // The checks inside are EXPECTs, so one wrong message does not hide the results of the cases
    // after it.
    for (const auto& c : cases) {
        const TFormBuild<TTestForm> build = BuildTestForm(c.layout);
        // A fault must leave no partly built form behind, even when it is found late in the
        // layout.
        EXPECT_FALSE(build.form);
        EXPECT_EQ(build.error, c.error);
    }
}

