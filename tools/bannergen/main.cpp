// bannergen: renders the window's banner with a font file and writes it as a BMP file, or as
// the picture property of the window's text-form layout.
#include "tools/bannergen/BannerCheck.h"
#include "tools/bannergen/BannerImage.h"
#include "tools/bannergen/BannerRender.h"
#include "tools/common/OutputFile.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Runs the banner generator from the command line: options are parsed, the text is rendered and
// encoded as a BMP, and the result is checked before it is committed to the output. Failures on
// the way are thrown as exceptions; main turns them into one line on standard error and exit
// status 1.
constexpr std::string_view Usage = "usage: bannergen [--dfm [--indent N]] FONT.ttf OUT";
constexpr int DefaultIndent = 6;
constexpr int LargestIndent = 200;

struct Options {
    bool pictureText = false;  // --dfm
    int indent = DefaultIndent;
    bool indentGiven = false;
    std::string fontPath, outputPath;
};

// Options and file names may come in any order. A lone "-" does not start with "--", so it counts
// as a file name.
Options ParseOptions(const std::vector<std::string_view>& args)
{
    Options options;
    std::vector<std::string_view> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dfm") {
            options.pictureText = true;
        } else if (args[i] == "--indent") {
            // Steps onto the number, so the loop does not take it for a file name.
            if (++i == args.size())
                throw BannerError("--indent needs a number");
            const std::string_view text = args[i];
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.indent);
            // The number must use up the whole argument: "6x" parses as 6 but stops at the x and
            // is refused.
            if (error != std::errc() || end != text.data() + text.size() || options.indent < 2 ||
                options.indent > LargestIndent)
                throw BannerError("--indent takes a whole number from 2 to " + std::to_string(LargestIndent) +
                                  ", not '" + std::string(text) + "'");
            // Remembered apart from the value, since --indent 6 equals the default and would
            // otherwise go unnoticed without --dfm.
            options.indentGiven = true;
        } else if (args[i].starts_with("--")) {
            throw BannerError("unknown option '" + std::string(args[i]) + "'; " + std::string(Usage));
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2)
        throw BannerError(std::string(Usage));
    // Tested after the loop, so --indent may stand before --dfm.
    if (options.indentGiven && !options.pictureText)
        throw BannerError("--indent applies only with --dfm");
    options.fontPath = files[0];
    options.outputPath = files[1];
    return options;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc));
        OutputFile output(options.outputPath);
        const RenderedBanner banner = RenderBanner(options.fontPath);
        const std::string bmp = EncodeBmp(banner.image);
        // Checks the encoded bytes and not the image, so encoding mistakes are caught too. Only
        // the first problem is shown, and nothing is committed.
        if (const std::vector<std::string> problems = BannerProblems(bmp); !problems.empty())
            throw BannerError("the rendered banner fails its check: " + problems.front());
        output.Commit(options.pictureText ? PictureDataText(bmp, options.indent) : bmp);
        // The summary stays out of the way of a banner written to standard output ("-").
        std::fprintf(options.outputPath == "-" ? stderr : stdout, "wrote %s: %.3f px, horizontal scale %.4f\n",
                     options.outputPath.c_str(), banner.pixelSize, banner.horizontalScale);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "bannergen: " << error.what() << '\n';
        return 1;
    }
}
