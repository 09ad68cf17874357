// The check both fuzz targets end with: a tree that was read prints to text that reads back
// to the same values, shows the same texts in the window, and prints identically again.
#pragma once

#include "Check.h"
#include "TreeEquality.h"
#include "streaming/TextParser.h"
#include "streaming/TextPrinter.h"

#include <string>

inline void CheckTextRoundTrip(const streaming::Component& form)
{
    const std::string text = streaming::PrintText(form);
    const auto parsed = streaming::ParseText(text);
    FUZZ_CHECK(parsed);
    streaming::FormStorage kept;
    FUZZ_CHECK(fuzz::SameTree(fuzz::TextEquivalent(form, kept), parsed.value()));
    FUZZ_CHECK(fuzz::ShownTexts(parsed.value()) == fuzz::ShownTexts(form));
    FUZZ_CHECK(streaming::PrintText(parsed.value()) == text);
}
