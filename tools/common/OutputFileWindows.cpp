// OutputFile on Windows: the new file is made beside the target under a temporary name and moved
// over the target once complete. Every descriptor is in binary mode: in the C runtime's default
// text mode a 0x0A byte would be written as 0x0D 0x0A.
#include "tools/common/OutputFile.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace {

std::string WindowsMessage(DWORD error)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : shownPath_(path == "-" ? "<stdout>" : Printable(path))
{
    if (path == "-") {
        fd_ = _fileno(stdout);
        if (_setmode(fd_, _O_BINARY) == -1)
            Fail(errno);
        return;
    }
    struct _stat64 status {};
    const bool exists = _stat64(path.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        Fail(errno);
    if (exists && (status.st_mode & _S_IFMT) == _S_IFDIR)
        Fail(EISDIR);
    if (exists && (status.st_mode & _S_IFMT) != _S_IFREG) {
        // A device (NUL, a console) is written in place.
        fd_ = _open(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
        if (fd_ < 0)
            Fail(errno);
        closeFd_ = true;
        return;
    }
    // Moving the new file over a read-only one would replace it; refuse it as writing would.
    if (exists && (status.st_mode & _S_IWRITE) == 0)
        Fail(EACCES);
    targetPath_ = path;
    targetExists_ = exists;
    OpenNamedTemporary();
    closeFd_ = true;
}

OutputFile::~OutputFile()
{
    Discard();
}

void OutputFile::OpenNamedTemporary()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uint64_t bits = GetTickCount64() * 0x9E3779B97F4A7C15u ^ (std::uint64_t{GetCurrentProcessId()} << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = targetPath_ + ".tmp";
        for (int i = 0; i < 6; ++i) {
            name += Letters[bits % 62];
            bits /= 62;
        }
        bits = bits * 6364136223846793005u + 1442695040888963407u + static_cast<std::uint64_t>(attempt);
        fd_ = _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        if (fd_ >= 0) {
            temporaryPath_ = std::move(name);
            return;
        }
        if (errno != EEXIST)
            Fail(errno);
    }
    Fail(EEXIST);
}

void OutputFile::Commit(std::string_view bytes)
{
    Write(bytes);
    if (!targetPath_.empty() && _commit(fd_) != 0)
        DiscardAndFail(errno);
    if (closeFd_) {
        const int closed = _close(fd_);
        fd_ = -1;
        if (closed != 0)
            DiscardAndFail(errno);
    }
    if (temporaryPath_.empty())
        return;
    if (!MoveFileExA(temporaryPath_.c_str(), targetPath_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const std::string reason = WindowsMessage(GetLastError());
        Discard();
        throw OutputError(shownPath_ + ": cannot write: " + reason);
    }
    temporaryPath_.clear();
}

void OutputFile::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), std::size_t{1} << 30));
        const int written = _write(fd_, bytes.data(), chunk);
        if (written < 0)
            DiscardAndFail(errno);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void OutputFile::Discard()
{
    if (fd_ >= 0 && closeFd_)
        _close(fd_);
    fd_ = -1;
    if (temporaryPath_.empty())
        return;
    _unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
}

// The C runtime keeps descriptors 0, 1 and 2 for the standard streams whether or not they lead
// anywhere: no file the tool opens can take their place.
void KeepStandardDescriptorsTaken() {}
