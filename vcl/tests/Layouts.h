// Building the tests' form from layouts in text form.
#pragma once

#include "streaming/TextParser.h"
#include "vcl/tests/TestForm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

inline std::string TestFormText()
{
    std::ifstream file(VCL_TEST_FORM, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The form built from a layout in text form; the layout's or the build's error as `error`.
inline TFormBuild<TTestForm> BuildTestForm(const std::string& text)
{
    const streaming::Result<streaming::Form> layout = streaming::ParseText(text);
    if (!layout)
        return {nullptr, "layout text: " + layout.error().message};
    return BuildForm<TTestForm>(layout.value());
}

// The tests' form from TestForm.dfm; the test fails when it cannot be built.
inline std::unique_ptr<TTestForm> TestForm()
{
    TFormBuild<TTestForm> build = BuildTestForm(TestFormText());
    EXPECT_EQ(build.error, "");
    return std::move(build.form);
}
