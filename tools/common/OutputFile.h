// The output of a command-line tool: opened before the work starts, so that an output that
// cannot be written fails early, and given its bytes only once they are all ready.
//
// A regular file (or the file a symbolic link leads to) is replaced atomically: the bytes go to
// a new file beside it, created exclusively, which takes the old file's mode and owner and is
// renamed over it. A read-only file is refused unless the caller may write it anyway. Anything
// else (a FIFO, a device, standard output) is written in place as a stream. The temporary file
// never outlives the run: not on an error, an exception, SIGINT, SIGTERM or SIGHUP.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OutputFile {
public:
    // "-" is standard output. Throws OutputError ("PATH: cannot write: REASON").
    explicit OutputFile(const std::string& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of `bytes` and puts them in place. Throws OutputError; a regular file is then
    // left as it was.
    void Commit(std::string_view bytes);

    // For output made in pieces: Write each piece, then Commit the last. A regular file stays
    // as it was until Commit; a stream gets each piece as it is written.
    void Write(std::string_view bytes);

private:
    [[noreturn]] void Fail(int error) const;
    [[noreturn]] void DiscardAndFail(int error);
    void Discard();

    std::string shownPath_;      // as the caller named it
    std::string targetPath_;     // the regular file to replace; empty for a stream
    std::string temporaryPath_;  // the new file beside it, until renamed
    int fd_ = -1;
    bool closeFd_ = false;       // false for standard output
};
