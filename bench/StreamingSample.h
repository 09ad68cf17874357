// The form the streaming benchmarks measure: a window with a few dozen ordinary controls (about
// 4 KB of properties), and a 90 KB bitmap if asked for.
#pragma once

#include <string>

std::string StreamingSampleText(bool withPicture);
