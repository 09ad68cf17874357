#include "tools/common/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

// The signals that end a run from outside; the temporary file is removed before the process
// ends by them.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousActions[std::size(EndingSignals)];
bool handlerInstalled[std::size(EndingSignals)];
const char* volatile temporaryToRemove = nullptr;

extern "C" void RemoveTemporaryAndEnd(int signal)
{
    if (const char* path = temporaryToRemove)
        unlink(path);
    // SA_RESETHAND put back the default action; the raised signal ends the process once this
    // handler returns, so the caller sees it ended by that signal.
    raise(signal);
}

// Blocks the ending signals while the temporary file and the handlers change together.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : EndingSignals)
            sigaddset(&set, signal);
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
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
        sigaction(EndingSignals[i], nullptr, &previousActions[i]);
        // A signal the caller chose to ignore (nohup, a background job) stays ignored.
        if (previousActions[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndEnd;
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        sigemptyset(&action.sa_mask);
        handlerInstalled[i] = sigaction(EndingSignals[i], &action, nullptr) == 0;
    }
}

// Call with the signals held.
void StopRemovingOnSignal()
{
    for (std::size_t i = 0; i < std::size(EndingSignals); ++i) {
        if (handlerInstalled[i])
            sigaction(EndingSignals[i], &previousActions[i], nullptr);
        handlerInstalled[i] = false;
    }
    temporaryToRemove = nullptr;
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

}  // namespace

OutputFile::OutputFile(const std::string& path) : shownPath_(path == "-" ? "<stdout>" : path)
{
    if (path == "-") {
        fd_ = STDOUT_FILENO;
        return;
    }
    const LinkEnd end = FollowLinks(path);
    if (end.error != 0)
        Fail(end.error);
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

    // The rename would replace a read-only file too; refuse it as writing into it would be.
    if (exists && faccessat(AT_FDCWD, end.path.c_str(), W_OK, AT_EACCESS) != 0)
        Fail(errno);
    targetPath_ = end.path;
    {
        SignalsHeld held;
        std::string name = targetPath_ + ".tmpXXXXXX";
        fd_ = mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0)
            Fail(errno);
        closeFd_ = true;
        temporaryPath_ = std::move(name);
        RemoveOnSignal(temporaryPath_.c_str());
    }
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

void OutputFile::Commit(std::string_view bytes)
{
    Write(bytes);
    if (!temporaryPath_.empty() && fsync(fd_) != 0)
        DiscardAndFail(errno);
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

void OutputFile::Fail(int error) const
{
    throw OutputError(shownPath_ + ": cannot write: " + std::strerror(error));
}

void OutputFile::DiscardAndFail(int error)
{
    Discard();
    Fail(error);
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
    StopRemovingOnSignal();
}
