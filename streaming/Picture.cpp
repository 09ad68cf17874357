// Framing of picture data: the class name before the graphic, the size before a bitmap's file.
#include "streaming/Picture.h"

#include "rtl/LittleEndian.h"
#include "rtl/Text.h"

namespace streaming {

// Builds picture data from a class name and a file, and takes such data apart again.
// UnframePicture checks each part before it reads the next and returns at the first fault, with
// the fields found so far filled in. Its views point into `data`, which must outlive the frame.
std::string FramePicture(std::string_view className, std::string_view file)
{
    std::string data(1, static_cast<char>(className.size()));
    data += className;
    if (className.empty())
        return data;
    const auto size = static_cast<std::uint32_t>(file.size());
    // TBitmap with a 3-byte file gives 7, the name, 3 0 0 0 and the file: 15 bytes.
    for (int i = 0; i < 4; ++i)
        data += static_cast<char>(size >> (8 * i) & 0xFF);
    return data += file;
}

PictureFrame UnframePicture(std::string_view data)
{
    PictureFrame frame;
    auto fault = [&](PictureFault kind, std::size_t offset) {
        frame.fault = kind;
        frame.faultOffset = offset;
        return frame;
    };
    if (data.empty())
        return fault(PictureFault::Truncated, 0);
    // Unsigned, so that a length above 127 cannot turn negative.
    const auto nameLength = static_cast<unsigned char>(data[0]);
    frame.className = data.substr(1, nameLength);
    // substr stops at the end of the data, so a cut-off name comes out shorter than its length
    // byte.
    if (frame.className.size() < nameLength)
        return fault(PictureFault::Truncated, data.size());
    if (frame.className.empty())
        return data.size() == 1 ? frame : fault(PictureFault::StrayBytes, 1);
    if (!SameText(frame.className, BitmapClassName))
        return fault(PictureFault::UnsupportedClass, 1);
    const std::size_t sizeAt = 1u + nameLength;
    if (data.size() < sizeAt + 4)
        return fault(PictureFault::Truncated, data.size());
    frame.size = ReadU32(data, sizeAt);
    frame.fileOffset = sizeAt + 4;
    frame.file = data.substr(frame.fileOffset);
    // Extra bytes after the file are refused just like missing ones.
    if (frame.size != frame.file.size())
        return fault(PictureFault::SizeMismatch, sizeAt);
    return frame;
}

}  // namespace streaming
