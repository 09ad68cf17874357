// Names compared and written the way stored layouts and resource names treat them: ASCII letters
// without regard to case, every other byte as it is.
#pragma once

#include <string>
#include <string_view>

// True when `a` and `b` are equal but for the case of ASCII letters: "Caption" and "CAPTION".
bool SameText(std::string_view a, std::string_view b);

// `text` with ASCII letters in upper case; other bytes, UTF-8 included, unchanged.
std::string UpperCase(std::string_view text);
