// Where the window's banner bitmap puts its ink: the bitmap's size and the box the text fills.
#pragma once

// A scope for the figures, not a namespace: the generator's names are global, as the program's.
struct Banner {
    static constexpr int Width = 529;
    static constexpr int Height = 51;

    // The text's ink box, inclusive, in top-down pixel coordinates.
    static constexpr int InkLeft = 22;
    static constexpr int InkRight = 505;
    static constexpr int InkTop = 17;
    static constexpr int InkBottom = 33;
    static constexpr int InkWidth = InkRight - InkLeft + 1;
    static constexpr int InkHeight = InkBottom - InkTop + 1;

    // The picture control is 49 pixels high: the rows from here down are cut off and must be white.
    static constexpr int FirstHiddenRow = 49;
};
