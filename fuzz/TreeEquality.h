// Tree comparison for the fuzzers: exact equality, and the forms a tree takes once it has been
// through a binary stream or through the text form.
#pragma once

#include "streaming/Value.h"

#include <string>
#include <vector>

namespace fuzz {

// Same kinds and same values; floats compared bit for bit (sign of zero included).
bool SameTree(const streaming::Component& a, const streaming::Component& b);

// The tree as a binary stream gives it back: floats rounded to their kind, Double becomes
// Extended, an integer or a position too large for its type and a String longer than 255 bytes
// take the type they are written in. The copy's new parts are kept in `kept`; the rest points
// where the tree's parts do.
streaming::Component StreamEquivalent(const streaming::Component& tree, streaming::FormStorage& kept);

// The tree as its printed text reads back: integers in their smallest type, floats rounded to
// their kind and Double as Extended, strings as String/LString when all characters are below 128
// and as WString otherwise (8-bit strings read as UTF-8 where they are UTF-8 and else as
// Windows-1250, UTF-8 strings decoded).
streaming::Component TextEquivalent(const streaming::Component& tree, streaming::FormStorage& kept);

// What the window shows of every string of the tree, in the order they are handed over: the text
// as UTF-8, or "error: " and why it shows none. A conversion keeps what a layout says when these
// stay the same, whatever kinds the strings change to.
std::vector<std::string> ShownTexts(const streaming::Component& tree);

}  // namespace fuzz
