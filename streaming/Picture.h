// Picture data, as a picture property (`Picture.Data`) stores it: the graphic's class name as a
// short string, then the graphic's own data, which for a bitmap is the BMP file's size in 4
// little-endian bytes and the file. A zero-length class name alone is an empty picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace streaming {

inline constexpr std::string_view BitmapClassName = "TBitmap";

// The picture data holding `file` as a graphic of class `className` (at most 255 bytes); an
// empty class name gives the empty picture.
std::string FramePicture(std::string_view className, std::string_view file);

// What can be wrong with picture data before the file inside is looked at.
enum class PictureFault : std::uint8_t {
    Truncated,         // the class name or the size runs past the end
    StrayBytes,        // bytes after the class name of an empty picture
    UnsupportedClass,  // a graphic other than a bitmap
    SizeMismatch,      // the size differs from the number of bytes after it
};

// Picture data taken apart. Without a fault, an empty picture has an empty class name and file;
// otherwise `file` is the BMP file, starting at `fileOffset` in the data.
struct PictureFrame {
    std::optional<PictureFault> fault;
    std::size_t faultOffset = 0;  // byte offset of the fault in the data
    std::string_view className;   // as stored, as far as it is there
    std::uint32_t size = 0;       // the file's size as stored
    std::string_view file;        // the bytes after the size
    std::size_t fileOffset = 0;
};
PictureFrame UnframePicture(std::string_view data);

}  // namespace streaming
