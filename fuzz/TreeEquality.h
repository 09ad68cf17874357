// Tree comparison for the fuzzers: exact equality, and the forms a tree takes once it has been
// through a binary stream or through the text form.
#pragma once

#include "streaming/Value.h"

namespace fuzz {

// Same kinds and same values; floats compared bit for bit (sign of zero included).
bool SameTree(const streaming::Component& a, const streaming::Component& b);

// The tree as a binary stream gives it back: Double becomes Extended. The copy's new parts are
// kept in `kept`; the rest points where the tree's parts do.
streaming::Component StreamEquivalent(const streaming::Component& tree, streaming::FormStorage& kept);

// The tree as its printed text reads back: integers in their smallest type, Double as Extended,
// strings as String/LString when all characters are below 128 and as WString otherwise (8-bit
// strings read one character a byte, UTF-8 strings decoded).
streaming::Component TextEquivalent(const streaming::Component& tree, streaming::FormStorage& kept);

}  // namespace fuzz
