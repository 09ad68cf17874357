// What a window can hold. The layout's values are checked against these where they are read, and
// again once the form is scaled to the screen's density, so that no density makes of a layout a
// window the machine cannot afford.
#pragma once

#include "streaming/Conversions.h"

namespace limits {

// Window systems keep coordinates and sizes in 16 bits.
constexpr streaming::IntRange Position{-32768, 32767};
constexpr streaming::IntRange Size{0, 32767};

// Taller letters than this are no use in a window and only cost the font rasteriser.
constexpr streaming::IntRange FontHeight{-1000, 1000};

// The window itself, frame or client area, in each direction: no screen is larger than 8192
// pixels (8K), and the toolkit keeps a copy of the window's pixels, 4 bytes each: 256 MiB at
// this size, where 32767 × 32767 would take 4 GiB.
constexpr streaming::IntRange WindowSize{0, 8192};

// The densities screens have, in pixels per inch: from half the usual 96 to five times it. The
// form scales by their ratio, and a layout made for, or a screen reported at, a density beyond
// them would scale the window out of every range above.
constexpr streaming::IntRange Density{48, 480};

}  // namespace limits
