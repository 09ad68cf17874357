#include "tools/common/OutputFile.h"

// Windows opens, writes and moves its files in OutputFileWindows.cpp; the failures and Printable
// are shared.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#ifndef _WIN32
namespace {

// Every signal that ends the process by default and can be caught; while the new file has a
// name, its handler removes it before the process ends.
std::vector<int> EndingSignals()
{
    std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE,
                                SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,   SIGXCPU, SIGXFSZ,
                                SIGVTALRM, SIGPROF, SIGIO, SIGSYS};
#ifdef SIGSTKFLT
    signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
    signals.push_back(SIGPWR);
#endif
#ifdef SIGRTMIN
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        signals.push_back(signal);
#endif
    return signals;
}

struct sigaction previousActions[NSIG];
bool handlerInstalled[NSIG];
const char* volatile temporaryToRemove = nullptr;

extern "C" void RemoveTemporaryAndEnd(int signal)
{
    if (const char* path = temporaryToRemove)
        unlink(path);
    // SA_RESETHAND put back the default action; the raised signal ends the process once this
    // handler returns, so the caller sees it ended by that signal.
    raise(signal);
}

// Blocks the signals that can be blocked while the temporary file and the handlers change
// together, and while a complete file is put in place.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigfillset(&set);
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// Call with the signals held.
void RemoveOnSignal(const char* temporary)
{
    temporaryToRemove = temporary;
    for (int signal : EndingSignals()) {
        sigaction(signal, nullptr, &previousActions[signal]);
        // A signal the caller chose to ignore (nohup, a background job) stays ignored.
        if (previousActions[signal].sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndEnd;
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        sigemptyset(&action.sa_mask);
        handlerInstalled[signal] = sigaction(signal, &action, nullptr) == 0;
    }
}

// Call with the signals held.
void StopRemovingOnSignal()
{
    for (int signal : EndingSignals()) {
        if (handlerInstalled[signal])
            sigaction(signal, &previousActions[signal], nullptr);
        handlerInstalled[signal] = false;
    }
    temporaryToRemove = nullptr;
}

// A name for the new file beside `target` that no file has yet, made with `make` (which
// creates it exclusively and returns a descriptor, 0 for none, or -1 with errno). The name
// keeps to NAME_MAX however long the target's name is.
template <typename Make>
int MakeTemporary(const std::string& target, std::string& name, Make make)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr std::size_t Suffix = 10;  // ".tmp" and six letters
    const auto slash = target.find_last_of('/');
    const std::size_t baseStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t baseLength = std::min<std::size_t>(target.size() - baseStart, NAME_MAX - Suffix);
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t bits = (static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15u) ^
                         static_cast<std::uint64_t>(now.tv_sec) ^ (static_cast<std::uint64_t>(getpid()) << 32);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target.substr(0, baseStart + baseLength) + ".tmp";
        for (int i = 0; i < 6; ++i) {
            name += Letters[bits % 62];
            bits /= 62;
        }
        bits = bits * 6364136223846793005u + 1442695040888963407u + static_cast<std::uint64_t>(attempt);
        const int made = make(name);
        if (made >= 0 || errno != EEXIST)
            return made;
    }
    errno = EEXIST;
    return -1;
}

std::string Directory(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether `path` is one of the kernel's links to an open descriptor (/proc/self/fd/1 behind
// /dev/stdout): the descriptor is written to, not the file it names replaced.
bool IsDescriptorLink(const std::string& path)
{
    char* directory = realpath(Directory(path).c_str(), nullptr);
    if (!directory)
        return false;
    const bool inProc = std::strncmp(directory, "/proc/", 6) == 0;
    std::free(directory);
    return inProc;
}

struct LinkEnd {
    std::string path;  // the first name in the chain that is not a symbolic link
    bool descriptor = false;
    int error = 0;
};

// Follows symbolic links to the name they lead to, so that the file there is replaced and the
// links stay links.
LinkEnd FollowLinks(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return {path};
        if (IsDescriptorLink(path))
            return {path, true};
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX), '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return {path, false, errno};
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : Directory(path) + "/" + target;
    }
    return {path, false, ELOOP};
}

mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The name through which a descriptor's file can be linked into a folder; empty where /proc is
// not mounted.
std::string LinkableName(int fd)
{
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    return access(name.c_str(), F_OK) == 0 ? name : std::string();
}

}  // namespace

OutputFile::OutputFile(const std::string& path) : shownPath_(path == "-" ? "<stdout>" : Printable(path))
{
    if (path == "-") {
        fd_ = STDOUT_FILENO;
        return;
    }
    const LinkEnd end = FollowLinks(path);
    if (end.error != 0)
        Fail(end.error);
    // Following the links again with stat lets the kernel refuse a link planted in a sticky
    // folder, as it would refuse opening it.
    struct stat status {};
    const bool exists = stat(path.c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        Fail(errno);
    if (exists && S_ISDIR(status.st_mode))
        Fail(EISDIR);

    if (end.descriptor || (exists && !S_ISREG(status.st_mode))) {
        // Written in place: a FIFO's reader or a device gets the bytes. Through a descriptor's
        // link the writes go after what is already there, as they would on that descriptor.
        fd_ = open(path.c_str(), O_WRONLY | O_CLOEXEC | (end.descriptor ? O_APPEND : 0));
        if (fd_ < 0)
            Fail(errno);
        closeFd_ = true;
        return;
    }

    // The new file would replace a read-only file too; refuse it as writing into it would be.
    if (exists && faccessat(AT_FDCWD, end.path.c_str(), W_OK, AT_EACCESS) != 0)
        Fail(errno);
    targetPath_ = end.path;
    targetExists_ = exists;
#ifdef O_TMPFILE
    fd_ = open(Directory(targetPath_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    unnamed_ = fd_ >= 0 && !LinkableName(fd_).empty();
    if (fd_ >= 0 && !unnamed_) {
        close(fd_);
        fd_ = -1;
    }
#endif
    // Where the file system or the kernel cannot make a file without a name, or /proc is not
    // there to give it one later, a named file reports any error the folder has.
    if (!unnamed_)
        OpenNamedTemporary();
    closeFd_ = true;
    mode_t mode = 0666 & ~CurrentUmask();
    if (exists) {
        // Keep the owner where we may; failing that, at least the group.
        if (fchown(fd_, status.st_uid, status.st_gid) != 0 && fchown(fd_, static_cast<uid_t>(-1), status.st_gid) != 0) {
            // Neither: the new file belongs to the caller.
        }
        mode = status.st_mode & 07777;
    }
    if (fchmod(fd_, mode) != 0)
        DiscardAndFail(errno);
}

OutputFile::~OutputFile()
{
    Discard();
}

void OutputFile::OpenNamedTemporary()
{
    SignalsHeld held;
    std::string name;
    fd_ = MakeTemporary(targetPath_, name, [](const std::string& candidate) {
        return open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    });
    if (fd_ < 0)
        Fail(errno);
    temporaryPath_ = std::move(name);
    RemoveOnSignal(temporaryPath_.c_str());
}

void OutputFile::Commit(std::string_view bytes)
{
    Write(bytes);
    if (!targetPath_.empty() && fsync(fd_) != 0)
        DiscardAndFail(errno);
    if (unnamed_) {
        PutUnnamedInPlace();
        return;
    }
    if (closeFd_) {
        const int closed = close(fd_);
        fd_ = -1;
        if (closed != 0)
            DiscardAndFail(errno);
    }
    if (temporaryPath_.empty())
        return;
    SignalsHeld held;
    if (rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
        DiscardAndFail(errno);
    temporaryPath_.clear();
    StopRemovingOnSignal();
}

// Gives the complete unnamed file the target's name: a new target at once; an existing one is
// replaced by linking the file under a temporary name and renaming that over it, the only way to
// replace a name. The signals are held meanwhile, so that only SIGKILL could leave that name.
void OutputFile::PutUnnamedInPlace()
{
    const std::string source = LinkableName(fd_);
    {
        SignalsHeld held;
        if (source.empty())
            DiscardAndFail(ENOENT);
        bool linked = false;
        if (!targetExists_) {
            linked = linkat(AT_FDCWD, source.c_str(), AT_FDCWD, targetPath_.c_str(), AT_SYMLINK_FOLLOW) == 0;
            if (!linked && errno != EEXIST)
                DiscardAndFail(errno);
        }
        if (!linked) {
            std::string name;
            const int made = MakeTemporary(targetPath_, name, [&](const std::string& candidate) {
                return linkat(AT_FDCWD, source.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW);
            });
            if (made != 0)
                DiscardAndFail(errno);
            temporaryPath_ = std::move(name);
            if (rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
                DiscardAndFail(errno);
            temporaryPath_.clear();
        }
    }
    // fsync has reported any write error, and the file is in place: closing it changes nothing.
    close(fd_);
    fd_ = -1;
}

void OutputFile::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size(), std::size_t{1} << 30);
        const ssize_t written = write(fd_, bytes.data(), chunk);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            DiscardAndFail(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void OutputFile::Discard()
{
    if (fd_ >= 0 && closeFd_)
        close(fd_);
    fd_ = -1;
    if (temporaryPath_.empty())
        return;
    SignalsHeld held;
    unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    if (!unnamed_)
        StopRemovingOnSignal();
}

#endif  // _WIN32

void OutputFile::Fail(int error) const
{
    throw OutputError(shownPath_ + ": cannot write: " + std::strerror(error));
}

void OutputFile::DiscardAndFail(int error)
{
    Discard();
    Fail(error);
}

std::string Printable(std::string_view name)
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += name[i++];
            continue;
        }
        if (byte >= 0x80) {
            // A whole UTF-8 character from U+00A0 on is printable; C1 controls are not.
            const std::size_t length = byte >= 0xF5 ? 0 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
            if (length != 0 && i + length <= name.size()) {
                std::uint32_t code = byte & (0x7Fu >> length);
                bool valid = true;
                for (std::size_t k = 1; k < length; ++k) {
                    const auto next = static_cast<unsigned char>(name[i + k]);
                    valid = valid && (next & 0xC0) == 0x80;
                    code = code << 6 | (next & 0x3Fu);
                }
                constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
                valid = valid && code >= Smallest[length] && code >= 0xA0 && code <= 0x10FFFF &&
                        (code < 0xD800 || code > 0xDFFF);
                if (valid) {
                    shown.append(name.substr(i, length));
                    i += length;
                    continue;
                }
            }
        }
        switch (byte) {
        case '\n': shown += "\\n"; break;
        case '\t': shown += "\\t"; break;
        case '\r': shown += "\\r"; break;
        case '\\': shown += "\\\\"; break;
        default:
            shown += "\\x";
            shown += Digits[byte >> 4];
            shown += Digits[byte & 0x0F];
        }
        ++i;
    }
    return shown;
}

#ifndef _WIN32
void KeepStandardDescriptorsTaken()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lower descriptors are open, so the pipe's first end takes `fd`. A pipe's write end
        // cannot be read and its read end cannot be written: the direction `fd` is used in gets
        // the other end.
        int ends[2];
        if (pipe(ends) != 0)
            continue;
        if (fd == STDIN_FILENO) {
            dup2(ends[1], fd);
            close(ends[1]);
        } else {
            close(ends[1]);
        }
    }
}
#endif  // _WIN32
