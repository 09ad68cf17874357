// Writes a component tree as a binary form stream ("TPF0" ...).
#pragma once

#include "streaming/Value.h"

#include <string>

namespace streaming {

// Integers and strings are written in the type they hold (an integer too large for its type,
// or a String longer than 255 bytes, moves up to the next that fits); Double is written as
// Extended, since no code above 20 is ever written. A tree the readers could not have produced
// (a name longer than 255 bytes, a class name empty or longer than 239, an empty set element)
// raises std::invalid_argument.
std::string WriteStream(const Component& form);

}  // namespace streaming
