// The streaming benchmarks' form, as text.
#include "StreamingSample.h"

#include <cstdint>

// Appends the form's properties, 40 edit boxes and, if asked, the image. Both ways out must add
// the form's closing "end".
std::string StreamingSampleText(bool withPicture)
{
    std::string text = "object Form1: TForm1\n  Left = 192\n  Top = 110\n  Caption = 'S'#269#237'tanie v s'#250'stav'#225'ch'\n"
                       "  Color = clBtnFace\n  Font.Style = [fsBold]\n  OnCreate = FormCreate\n";
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        text += "  object Edit" + n + ": TEdit\n    Left = " + std::to_string(8 + 40 * i) + "\n    Top = 64\n"
                "    Width = 33\n    Text = 'value " + n + "'\n    TabOrder = " + n + "\n    OnKeyDown = EditKeyDown\n  end\n";
    }
    if (!withPicture)
        return text + "end\n";
    text += "  object Image1: TImage\n    Picture.Data = {\n      07544269746D6170";
    // The fixed seed and wrapping 32-bit arithmetic give the same bytes on each call, so runs stay
    // comparable.
    std::uint32_t state = 12345;
    const char* digits = "0123456789ABCDEF";
    for (int i = 0; i < 90000; ++i) {
        // Breaks the line before bytes 28, 60, 92 and so on.
        if (i % 32 == 28)
            text += "\n      ";
        state = state * 1103515245u + 12345u;
        const unsigned byte = (state >> 16) & 0xFF;
        // High half first: 0xA7 becomes "A7".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    text += "}\n  end\nend\n";
    return text;
}
