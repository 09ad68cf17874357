// The formconv program itself: exit codes, the one-line messages, what each kind of output ends
// up holding, and that no temporary file is ever left behind.
#include "TestSupport.h"
#include "streaming/BinaryReader.h"
#include "streaming/BinaryWriter.h"
#include "streaming/TextParser.h"
#include "streaming/TextPrinter.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

extern char** environ;

namespace streaming::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;  // nobody and nogroup on Debian

// A sanitized formconv reads its options and checks for leaks at exit through /proc: where /proc
// is hidden, its leak check fails and it exits 1 after its work is done.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool SanitizedBuild = true;
#else
constexpr bool SanitizedBuild = false;
#endif
constexpr uid_t AnyOwner = static_cast<uid_t>(-1);

class Formconv : public ::testing::Test {
protected:
    fs::path dir_ = fs::temp_directory_path() / ("formconv_test_" + std::to_string(getpid()));

    void SetUp() override
    {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Open to the other user some cases run as, whatever the umask.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }

    // Runs `command` in the shell with "formconv" standing for the program; returns its exit
    // code and leaves its standard error in `errors` and standard output in `output`.
    int Run(const std::string& command)
    {
        const std::string line = "formconv() { '" FORMCONV "' \"$@\"; }; " + command + " 2>'" + Path("stderr") +
                                 "' >'" + Path("stdout") + "'";
        const int status = std::system(("{ " + line + "; }").c_str());
        errors = ReadFile(Path("stderr"));
        output = ReadFile(Path("stdout"));
        fs::remove(Path("stderr"));
        fs::remove(Path("stdout"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::set<std::string> Entries(const std::string& name) const
    {
        std::set<std::string> entries;
        for (const auto& entry : fs::directory_iterator(Path(name)))
            entries.insert(entry.path().filename().string());
        return entries;
    }

    std::string errors, output;
};

TEST_F(Formconv, ConvertsBothWaysThroughFilesAndPipes)
{
    Write("values.dfm", Fixture("values.dfm"));
    ASSERT_EQ(Run("formconv text2bin '" + Path("values.dfm") + "' '" + Path("values.bin") + "'"), 0) << errors;
    EXPECT_EQ(errors, "");
    EXPECT_EQ(ReadFile(Path("values.bin")), Fixture("values.bin"));

    ASSERT_EQ(Run("formconv bin2text - - <'" + Path("values.bin") + "' | formconv text2bin - '" + Path("again.bin") + "'"), 0)
        << errors;
    EXPECT_EQ(ReadFile(Path("again.bin")), Fixture("values.bin"));

    const std::string stream = Fixture("minimal.bin");
    Write("header.bin", Bytes({0xFF, 0x0A, 0x00, "TFORM1", 0, 0x30, 0x10, static_cast<int>(stream.size()), 0, 0, 0, stream}));
    ASSERT_EQ(Run("formconv bin2text '" + Path("header.bin") + "' '" + Path("header.dfm") + "'"), 0) << errors;
    EXPECT_EQ(ReadFile(Path("header.dfm")), "object Form1: TForm1\nend\n");
}

// formconv writes a long output in pieces as it reads, a text with properties after child objects
// too (at several depths, of each kind of value); the output is what the library makes of the
// whole tree.
TEST_F(Formconv, OutputWrittenInPiecesIsTheWholeConversion)
{
    std::string text = "object Form1: TForm1\n  Items.Strings = (\n";
    for (int i = 0; i < 80000; ++i)
        text += "    'item " + std::to_string(i) + "'\n";
    text += "    0)\n";
    for (int i = 0; i < 80000; ++i)
        text += "  object T\n  end\n";
    text += "end\n";
    const std::string late = "object Form1: TForm1\n  object A: TA\n  end\n  Late = 1\nend\n";
    const std::string nested =
        "object Form1: TForm1\n"
        "  Left = 1\n"
        "  object P: TPanel\n"
        "    object B: TButton\n"
        "      object G: TLabel\n"
        "      end\n"
        "      Top = 2\n"
        "    end\n"
        "    Caption = 'S'#269'x'\n"
        "    Items.Strings = (\n      'a'\n      1\n      (\n        2.5))\n"
        "    object C: TButton\n    end\n"
        "    Panels = <\n      item\n        Width = 50\n        Text = 'one'\n      end\n      item\n      end>\n"
        "  end\n"
        "  Data = {\n    0001FF}\n"
        "  Ratio = 1.5\n"
        "  object Q: TQ\n    Early = True\n  end\n"
        "  Font.Style = [fsBold, fsItalic]\n"
        "  Link = nil\n"
        "end\n";
    for (const std::string& form : {text, late, nested}) {
        const auto tree = ParseText(form);
        ASSERT_TRUE(tree) << tree.error().message;
        Write("in.dfm", form);
        ASSERT_EQ(Run("formconv text2bin '" + Path("in.dfm") + "' '" + Path("out.bin") + "'"), 0) << errors;
        EXPECT_EQ(ReadFile(Path("out.bin")), WriteStream(tree.value()));
        ASSERT_EQ(Run("formconv bin2text '" + Path("out.bin") + "' -"), 0) << errors;
        EXPECT_EQ(output, PrintText(tree.value()));
    }
    EXPECT_GT(ReadFile(Path("out.bin")).size(), 0u);
}

TEST_F(Formconv, BadInputExitsWithOneLineAndWritesNothing)
{
    Write("bad.dfm", "object A: TA\n  S = 'abc\nend\n");
    Write("cr.dfm", "object A: TA\r  L = 1\r  M = )\rend\r");
    Write("bad.bin", Fixture("minimal.bin") + "x");
    Write("long-class.dfm", "object Form1: TForm1\n  object A: " + std::string(240, 'T') + "\n  end\nend\n");
    Write("values.bin", Fixture("values.bin"));
    Write("values.dfm", "\xEF\xBB\xBF  Object Form1: TForm1\nend\n");
    Write("existing", "old contents");
    fs::create_directory(Path("folder"));
    Write("huge", "");
    fs::resize_file(Path("huge"), (std::uintmax_t{256} << 20) + 1);  // sparse: no disk, no time
    ASSERT_EQ(mknod(Path("zero").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0) << "a private zero device";
    ASSERT_EQ(mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0) << "a private full device";
    Write("bad\nname.dfm", "object A: TA\n  S = 'abc\nend\n");
    const std::string escapes = "\x1b]0;title\x07\x1b[2J\x9b\xf8\x90\x80\x80";
    const struct {
        const char* name;
        std::string command;
        std::string message;
    } cases[] = {
        {"text error", "formconv text2bin '" + Path("bad.dfm") + "' '" + Path("out") + "'",
         Path("bad.dfm") + ":2:7: unterminated string\n"},
        {"text error from stdin", "formconv text2bin - '" + Path("out") + "' <'" + Path("bad.dfm") + "'",
         "<stdin>:2:7: unterminated string\n"},
        {"lines ended by lone CRs", "formconv text2bin '" + Path("cr.dfm") + "' '" + Path("out") + "'",
         Path("cr.dfm") + ":3:7: expected a value\n"},
        {"binary error", "formconv bin2text '" + Path("bad.bin") + "' '" + Path("out") + "'",
         Path("bad.bin") + ":offset 19: unexpected bytes after the end of the form\n"},
        {"text given to bin2text", "formconv bin2text '" + Path("values.dfm") + "' '" + Path("out") + "'",
         Path("values.dfm") + ": a text form, not a binary form stream: 'formconv text2bin' reads it\n"},
        {"neither given to bin2text", "formconv bin2text '" + Path("existing") + "' '" + Path("out") + "'",
         Path("existing") + ":offset 0: not a binary form: expected 'TPF0' or a resource header\n"},
        {"binary given to text2bin", "formconv text2bin '" + Path("values.bin") + "' '" + Path("out") + "'",
         Path("values.bin") + ": a binary form stream, not a text form: 'formconv bin2text' reads it\n"},
        {"binary given to embed", "formconv embed TFORM1 - '" + Path("out") + "' <'" + Path("values.bin") + "'",
         "<stdin>: a binary form stream, not a text form: 'formconv bin2text' reads it\n"},
        {"embed error", "formconv embed TFORM1 '" + Path("bad.dfm") + "' '" + Path("out") + "'",
         Path("bad.dfm") + ":2:7: unterminated string\n"},
        {"class name too long for a stream", "formconv text2bin '" + Path("long-class.dfm") + "' '" + Path("out") + "'",
         Path("long-class.dfm") + ":2:13: class name longer than 239 characters\n"},
        {"missing input", "formconv text2bin '" + Path("none.dfm") + "' '" + Path("out") + "'",
         Path("none.dfm") + ": cannot read: No such file or directory\n"},
        {"directory as input", "formconv bin2text '" + Path("folder") + "' '" + Path("out") + "'",
         Path("folder") + ": is a directory\n"},
        {"file over 256 MiB", "formconv text2bin '" + Path("huge") + "' '" + Path("out") + "'",
         Path("huge") + ": larger than 256 MiB, more than formconv reads\n"},
        {"endless device", "formconv text2bin '" + Path("zero") + "' '" + Path("out") + "'",
         Path("zero") + ": larger than 256 MiB, more than formconv reads\n"},
        {"embed name not an identifier", "formconv embed 'A\"B' '" + Path("bad.dfm") + "' '" + Path("out") + "'",
         "formconv: the resource name must be an identifier: A\"B\n"},
        {"existing output kept", "formconv text2bin '" + Path("bad.dfm") + "' '" + Path("existing") + "'",
         Path("bad.dfm") + ":2:7: unterminated string\n"},
        {"standard input closed", "formconv text2bin - '" + Path("out") + "' <&-",
         "<stdin>: cannot read: Bad file descriptor\n"},
        {"usage to a full device", "(formconv --help >'" + Path("full") + "')",
         "<stdout>: cannot write: No space left on device\n"},
        {"version to a full device", "(formconv --version >'" + Path("full") + "')",
         "<stdout>: cannot write: No space left on device\n"},
        {"a newline in the input's name", "formconv text2bin '" + Path("bad\nname.dfm") + "' '" + Path("out") + "'",
         Path("bad\\nname.dfm") + ":2:7: unterminated string\n"},
        {"terminal escapes in the input's name, Slovak letters kept",
         "formconv bin2text '" + Path("súbor" + escapes) + "' '" + Path("out") + "'",
         Path("súbor\\x1b]0;title\\x07\\x1b[2J\\x9b\\xf8\\x90\\x80\\x80") + ": cannot read: No such file or directory\n"},
        {"a C1 control and a backslash in the resource name", "formconv embed 'A\xc2\x9b\\B' - '" + Path("out") + "'",
         "formconv: the resource name must be an identifier: A\\xc2\\x9b\\\\B\n"},
        {"a newline in the resource name", "formconv embed 'A\nB' - '" + Path("out") + "'",
         "formconv: the resource name must be an identifier: A\\nB\n"},
    };
    const std::set<std::string> before = Entries("");
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.command), 1) << c.name;
        EXPECT_EQ(errors, c.message) << c.name;
        EXPECT_EQ(output, "") << c.name;
        EXPECT_EQ(Entries(""), before) << c.name << ": an output or a temporary file was left behind";
    }
    EXPECT_EQ(ReadFile(Path("existing")), "old contents");
}

TEST_F(Formconv, RunningOutOfMemoryNamesTheFile)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#else
    Write("big.dfm", "");
    fs::resize_file(Path("big.dfm"), std::uintmax_t{200} << 20);
    EXPECT_EQ(Run("ulimit -v 150000; formconv text2bin '" + Path("big.dfm") + "' '" + Path("out") + "'"), 1);
    EXPECT_EQ(errors, Path("big.dfm") + ": not enough memory to convert it\n");
    EXPECT_FALSE(fs::exists(Path("out")));
#endif
}

TEST_F(Formconv, CallsAndTheirExitCodes)
{
    const std::string usage =
        "usage: formconv text2bin IN OUT        text form to binary stream\n"
        "       formconv bin2text IN OUT        binary stream to text form\n"
        "       formconv embed NAME IN OUT.cpp  text form to C++ source holding its stream as resource NAME\n"
        "       formconv --help | --version\n"
        "IN or OUT may be '-' for standard input or output.\n";
    for (const std::string arguments : {"--help", "-h"}) {
        EXPECT_EQ(Run("formconv " + arguments), 0) << arguments;
        EXPECT_EQ(output, usage) << arguments;
        EXPECT_EQ(errors, "") << arguments;
    }
    EXPECT_EQ(Run("formconv --version"), 0);
    EXPECT_EQ(output, "formconv 1.0\n");
    // A known command with the wrong arguments gets the usage; an unknown one is named first.
    const struct {
        std::string arguments, firstLine;
    } wrongCalls[] = {
        {"", ""},
        {"text2bin", ""},
        {"text2bin a", ""},
        {"text2bin a b c", ""},
        {"embed A b", ""},
        {"--help x", ""},
        {"txt2bin a b", "formconv: unknown command 'txt2bin'\n"},
        {"convert a b", "formconv: unknown command 'convert'\n"},
        {"--verbose", "formconv: unknown command '--verbose'\n"},
        {"\"$(printf 'bin\\n2text')\" a b", "formconv: unknown command 'bin\\n2text'\n"},
    };
    for (const auto& call : wrongCalls) {
        EXPECT_EQ(Run("formconv " + call.arguments), 2) << call.arguments;
        EXPECT_EQ(errors, call.firstLine + usage) << call.arguments;
        EXPECT_EQ(output, "") << call.arguments;
    }
}

// Each kind of output, given the same good input: what the call prints and returns, what the
// output holds afterwards and with which mode, and that nothing but the expected names is left
// in its folder. Each case works in a folder of its own, "c".
TEST_F(Formconv, EachKindOfOutput)
{
    Write("values.dfm", Fixture("values.dfm"));
    Write("values.bin", Fixture("values.bin"));
    fs::permissions(Path("values.dfm"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string in = "'" + Path("values.dfm") + "'";
    const std::string binary = Fixture("values.bin");
    const std::string text = PrintText(ReadBinaryForm(binary).value());
    std::string big = "object Form1: TForm1\n  Items.Strings = (\n";
    for (int i = 0; i < 100000; ++i)
        big += "    'item " + std::to_string(i) + "'\n";
    Write("big.dfm", big + "    0)\nend\n");
    const std::string longest(NAME_MAX, 'n');
    const std::string longer(250, 'r');
    const bool root = geteuid() == 0;
    // Runs as a user who is not root, where the test may switch to one.
    const std::string asUser = root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string c = Path("c");

    const auto file = [&](const std::string& name, const std::string& bytes, fs::perms mode) {
        Write("c/" + name, bytes);
        fs::permissions(Path("c/" + name), mode);
    };
    const auto giveToUser = [&](const std::vector<std::string>& names) {
        if (!root)
            return;
        for (const std::string& name : names)
            ASSERT_EQ(lchown(Path(name).c_str(), Nobody, Nobody), 0) << name;
    };
    using P = fs::perms;
    const struct {
        const char* name;
        std::function<void()> setUp;
        std::string command;  // run in folder c
        int exitCode;
        std::string message;
        std::string result;  // the file to read afterwards
        std::string bytes;   // what it holds
        P mode;              // its mode; unknown for a stream
        std::set<std::string> entries;
        uid_t owner = AnyOwner;  // its owner, where it matters
        bool bytesStartIt = false;  // bytes are only the start of what it holds
    } cases[] = {
        {"new file, under the umask", [] {}, "umask 027; formconv text2bin " + in + " out", 0, "", "out", binary,
         P::owner_read | P::owner_write | P::group_read, {"out"}},
        {"regular file keeps its mode", [&] { file("out", "old", P::owner_read | P::owner_write | P::group_read); },
         "formconv text2bin " + in + " out", 0, "", "out", binary, P::owner_read | P::owner_write | P::group_read,
         {"out"}},
        {"bin2text over a file", [&] { file("out", "old", P::owner_read | P::owner_write); },
         "formconv bin2text '" + Path("values.bin") + "' out", 0, "", "out", text, P::owner_read | P::owner_write,
         {"out"}},
        {"read-only file, as root (or refused)", [&] { file("out", "old", P::owner_read | P::group_read | P::others_read); },
         "formconv text2bin " + in + " out", root ? 0 : 1, root ? "" : "out: cannot write: Permission denied\n", "out",
         root ? binary : "old", P::owner_read | P::group_read | P::others_read, {"out"}},
        {"read-only file of a user, refused",
         [&] {
             file("out", "old", P::owner_read | P::group_read | P::others_read);
             giveToUser({"c", "c/out"});
         },
         asUser + "'" FORMCONV "' text2bin " + in + " out", 1, "out: cannot write: Permission denied\n", "out", "old",
         P::owner_read | P::group_read | P::others_read, {"out"}},
        {"a user's file, replaced as that user",
         [&] {
             file("out", "old", P::owner_read | P::owner_write);
             giveToUser({"c", "c/out"});
         },
         asUser + "'" FORMCONV "' text2bin " + in + " out", 0, "", "out", binary, P::owner_read | P::owner_write,
         {"out"}, root ? Nobody : geteuid()},
        {"owner kept when root replaces a user's file",
         [&] {
             file("out", "old", P::owner_read | P::owner_write);
             giveToUser({"c/out"});
         },
         "formconv text2bin " + in + " out", 0, "", "out", binary, P::owner_read | P::owner_write, {"out"},
         root ? Nobody : geteuid()},
        {"symbolic link: its target replaced",
         [&] {
             file("target", "old", P::owner_read | P::owner_write);
             fs::create_symlink("target", Path("c/out"));
         },
         "formconv text2bin " + in + " out && test -L out", 0, "", "target", binary, P::owner_read | P::owner_write,
         {"out", "target"}},
        {"embed over a link's target",
         [&] {
             file("source.cpp", "old", P::owner_read | P::owner_write | P::group_read);
             fs::create_symlink("source.cpp", Path("c/out.cpp"));
         },
         "formconv embed TFORM1 " + in + " out.cpp", 0, "", "source.cpp",
         "// Generated by formconv from values.dfm: the binary form stream of resource TFORM1. Do not edit.\n",
         P::owner_read | P::owner_write | P::group_read, {"out.cpp", "source.cpp"}, AnyOwner, true},
        {"dangling link: its target made", [&] { fs::create_symlink("made", Path("c/out")); },
         "umask 022; formconv text2bin " + in + " out && test -L out", 0, "", "made", binary,
         P::owner_read | P::owner_write | P::group_read | P::others_read, {"out", "made"}},
        {"FIFO: written in place", [&] { ASSERT_EQ(mkfifo((c + "/out").c_str(), 0600), 0); },
         "cat out >got & formconv text2bin " + in + " out; status=$?; wait; test -p out && exit $status", 0, "",
         "got", binary, P::unknown, {"out", "got"}},
        {"full device: the write error",
         [&] { ASSERT_EQ(mknod((c + "/full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0); },
         "formconv text2bin " + in + " full; status=$?; test -c full && exit $status", 1,
         "full: cannot write: No space left on device\n", "", "", P::unknown, {"full"}},
        {"standard output as -", [] {}, "formconv text2bin " + in + " - >got", 0, "", "got", binary, P::unknown,
         {"got"}},
        {"the descriptor's link, appended", [&] { file("got", "head", P::owner_read | P::owner_write); },
         "formconv text2bin " + in + " /proc/self/fd/1 >>got", 0, "", "got", "head" + binary, P::unknown, {"got"}},
        {"a directory", [&] { fs::create_directory(Path("c/out")); }, "formconv text2bin " + in + " out", 1,
         "out: cannot write: Is a directory\n", "", "", P::unknown, {"out"}},
        {"no such directory", [] {}, "formconv text2bin " + in + " no/out", 1,
         "no/out: cannot write: No such file or directory\n", "", "", P::unknown, {}},
        {"terminal escapes in the name", [] {}, "formconv text2bin " + in + " 'no\x1b[2J\n/out'", 1,
         "no\\x1b[2J\\n/out: cannot write: No such file or directory\n", "", "", P::unknown, {}},
        {"new file with the longest name", [] {}, "umask 022; formconv text2bin " + in + " " + longest, 0, "", longest,
         binary, P::owner_read | P::owner_write | P::group_read | P::others_read, {longest}},
        {"file with a long name replaced", [&] { file(longer, "old", P::owner_read | P::owner_write); },
         "formconv text2bin " + in + " " + longer, 0, "", longer, binary, P::owner_read | P::owner_write, {longer}},
        {"file size limit: the process ends, the old file stays (the shell says why)",
         [&] { file("out", "old", P::owner_read | P::owner_write); },
         "ulimit -c 0; ulimit -f 64; formconv text2bin '" + Path("big.dfm") + "' out", 128 + SIGXFSZ,
         "File size limit exceeded\n", "out", "old",
         P::owner_read | P::owner_write, {"out"}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        fs::remove_all(c);
        fs::create_directory(c);
        t.setUp();
        EXPECT_EQ(Run("cd '" + c + "' && { " + t.command + "; }"), t.exitCode);
        EXPECT_EQ(errors, t.message);
        EXPECT_EQ(output, "");
        EXPECT_EQ(Entries("c"), t.entries) << "a temporary file was left behind, or an output is missing";
        if (t.result.empty())
            continue;
        const std::string result = c + "/" + t.result;
        if (t.bytesStartIt) {
            EXPECT_TRUE(ReadFile(result).starts_with(t.bytes)) << ReadFile(result);
        } else {
            EXPECT_EQ(ReadFile(result), t.bytes);
        }
        if (t.mode != P::unknown) {
            EXPECT_EQ(fs::status(result).permissions(), t.mode);
        }
        if (t.owner != AnyOwner) {
            struct stat status {};
            ASSERT_EQ(stat(result.c_str(), &status), 0);
            EXPECT_EQ(status.st_uid, t.owner);
        }
    }
}

// Whether process `pid` has a file in `folder` open: formconv's new output, named or not.
bool HasFileOpenIn(pid_t pid, const fs::path& folder)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target.string().starts_with(folder.string() + "/"))
            return true;
    }
    return false;
}

// A signal while formconv works, one it handles (SIGINT, SIGTERM, SIGHUP) or not, SIGKILL and
// the signals of the CPU and file size limits included: the process ends by that signal and
// nothing is left of its new file; the old output stays. formconv is held on its input, a pipe,
// while its new file is open; with no signal (0) it is let finish. Without /proc (a mount
// namespace hides it) the new file has a name, which its signal handler removes. The output's
// name is as long as a name can be, which a temporary name must not exceed.
TEST_F(Formconv, AnEndingSignalLeavesNothingBehind)
{
    // A core dump would be left in the working folder.
    const rlimit noCore{0, 0};
    ASSERT_EQ(setrlimit(RLIMIT_CORE, &noCore), 0);
    const bool canHideProc = Run("unshare --mount true") == 0;
    const std::string outName(NAME_MAX, 'o');
    const std::string out = Path(outName);
    for (const bool hideProc : {false, true}) {
        if (hideProc && !canHideProc)
            continue;
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU,
                           SIGXFSZ, SIGVTALRM, SIGPROF, SIGRTMIN, 0}) {
            if (hideProc && signal == SIGKILL)
                continue;  // no handler runs: only a file without a name goes with the process
            SCOPED_TRACE(std::string(signal == 0 ? "no signal" : strsignal(signal)) + (hideProc ? ", without /proc" : ""));
            for (const std::string& name : Entries(""))
                fs::remove(Path(name));  // what an earlier case left
            Write(outName, "old contents");
            int input[2];
            ASSERT_EQ(pipe(input), 0);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
            posix_spawn_file_actions_addclose(&actions, input[1]);
            std::vector<std::string> arguments = {FORMCONV, "text2bin", "-", out};
            if (hideProc) {
                arguments.insert(arguments.begin(), {"unshare", "--mount", "sh", "-c",
                                                     "mount -t tmpfs none /proc && exec \"$@\"", "sh"});
            }
            std::vector<char*> argv;
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            // The signals at their default action, as a shell's foreground command has them.
            posix_spawnattr_t attributes;
            posix_spawnattr_init(&attributes);
            sigset_t defaults;
            sigfillset(&defaults);
            posix_spawnattr_setsigdefault(&attributes, &defaults);
            sigset_t none;
            sigemptyset(&none);
            posix_spawnattr_setsigmask(&attributes, &none);
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
            pid_t pid = 0;
            ASSERT_EQ(posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ), 0);
            posix_spawn_file_actions_destroy(&actions);
            posix_spawnattr_destroy(&attributes);
            close(input[0]);
            const std::string start = "object A: TA\n  L = 1\n";
            ASSERT_EQ(write(input[1], start.data(), start.size()), static_cast<ssize_t>(start.size()));

            // Without /proc, formconv gives up a file without a name, as it cannot link it
            // later, and makes a named one.
            int status = 0;
            bool opened = false;
            bool ended = false;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!opened && !ended && std::chrono::steady_clock::now() < deadline) {
                opened = hideProc ? Entries("").size() == 2 : HasFileOpenIn(pid, dir_);
                ended = !opened && waitpid(pid, &status, WNOHANG) == pid;
                if (!opened && !ended)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            EXPECT_TRUE(opened) << "formconv opened no new file";
            const std::string end = "end\n";
            if (signal == 0) {
                ASSERT_EQ(write(input[1], end.data(), end.size()), static_cast<ssize_t>(end.size()));
                close(input[1]);
            } else {
                kill(pid, signal);
            }
            if (!ended) {
                ASSERT_EQ(waitpid(pid, &status, 0), pid);
            }
            if (signal != 0)
                close(input[1]);
            EXPECT_EQ(Entries(""), std::set<std::string>{outName});
            if (signal == 0) {
                if (!(hideProc && SanitizedBuild)) {
                    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
                }
                EXPECT_EQ(ReadFile(out), WriteStream(ParseText(start + end).value()));
            } else {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
                EXPECT_EQ(ReadFile(out), "old contents");
            }
        }
    }
    if (!canHideProc)
        GTEST_SKIP() << "the named temporary file was not tried: 'unshare --mount' is not allowed here";
}

}  // namespace
}  // namespace streaming::test
