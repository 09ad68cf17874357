// Where the window's banner bitmap puts its ink: the bitmap's size and the box the text fills.
#pragma once

namespace banner {

constexpr int Width = 529;
constexpr int Height = 51;

// The text's ink box, inclusive, in top-down pixel coordinates.
constexpr int InkLeft = 22;
constexpr int InkRight = 505;
constexpr int InkTop = 17;
constexpr int InkBottom = 33;
constexpr int InkWidth = InkRight - InkLeft + 1;
constexpr int InkHeight = InkBottom - InkTop + 1;

// The picture control is 49 pixels high: the rows from here down are cut off and must be white.
constexpr int FirstHiddenRow = 49;

}  // namespace banner
