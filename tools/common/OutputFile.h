// The output of a command-line tool: opened before the work starts, so that an output that
// cannot be written fails early, and given its bytes only once they are all ready.
//
// A regular file (or the file a symbolic link leads to) is replaced atomically: the bytes go to
// a new file beside it, which takes the old file's mode and owner and is put in the old one's
// place once complete. A read-only file is refused unless the caller may write it anyway.
// Anything else (a FIFO, a device, standard output) is written in place as a stream.
//
// The new file has no name until it is complete (O_TMPFILE), so that nothing is left behind
// whatever ends the run, SIGKILL and resource limits included. Where the file system cannot
// make such a file, it is created under a temporary name instead, removed on an error and on
// every signal that ends the process and can be caught.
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
    // "-" is standard output. Throws OutputError ("PATH: cannot write: REASON", the path as
    // Printable shows it).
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

    void OpenNamedTemporary();
    void PutUnnamedInPlace();

    std::string shownPath_;      // as a message shows it
    std::string targetPath_;     // the regular file to replace; empty for a stream
    bool targetExists_ = false;
    bool unnamed_ = false;       // fd_ is a file without a name yet (O_TMPFILE)
    std::string temporaryPath_;  // the new file's temporary name, while it has one
    int fd_ = -1;
    bool closeFd_ = false;       // false for standard output
};

// `name` (a file name, a resource name) as a one-line message may show it: a control character,
// a backslash and any byte that is not part of a printable UTF-8 character become escapes (\n,
// \t, \r, \\, \xHH), so that a name cannot break the line or send a terminal commands.
std::string Printable(std::string_view name);

// Makes sure descriptors 0, 1 and 2 are open, so that no file the tool opens later becomes its
// standard input or output. One that was closed stays unusable in its direction: reading a
// closed standard input, or writing a closed standard output, fails with EBADF as it would have.
void KeepStandardDescriptorsTaken();
