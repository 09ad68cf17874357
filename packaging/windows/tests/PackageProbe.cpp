// The installer test's eyes inside Wine: what Windows itself says about folders, the installed
// programs' entry and the program's window. Prints UTF-8; exits 0 when it found what it was asked.
//   package_probe folder LocalAppData|ProgramFiles|Programs|CommonPrograms|Temp
//   package_probe uninstall-entry HKCU|HKLM KEY   every value as name=value; exit 3 when absent
//   package_probe start SHORTCUT PROGRAM          starts what the shortcut names, which must be
//                                                 PROGRAM, waits for its main window, prints its
//                                                 title and size and closes it
//   package_probe texts PROGRAM                    starts PROGRAM, prints its main window's title
//                                                 and the texts of the windows in it, ends it
//   package_probe run COMMAND_LINE                 runs a command line as Windows splits it (as the
//                                                 installed programs' list runs an entry's), waits
//                                                 for it and prints its exit code whole (Wine
//                                                 passes a Windows program's exit code on to Linux
//                                                 cut to its low 8 bits)
//   package_probe in-use PATH                      exit 0 when PATH cannot be opened for writing
//                                                 (a running program's file), 3 when it can
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

void PrintLine(const std::wstring& text)
{
    std::fputs((Utf8(text) + "\n").c_str(), stdout);
}

int Fail(const std::wstring& text)
{
    std::fputs(("package_probe: " + Utf8(text) + "\n").c_str(), stderr);
    return 1;
}

int PrintFolder(const std::wstring& name)
{
    if (name == L"Temp") {
        wchar_t temp[MAX_PATH + 1];
        const DWORD size = GetTempPathW(MAX_PATH + 1, temp);
        if (size == 0)
            return Fail(L"Windows knows no temporary folder");
        PrintLine(std::wstring(temp, size - 1));  // without its last backslash
        return 0;
    }
    const KNOWNFOLDERID* id = name == L"LocalAppData"     ? &FOLDERID_LocalAppData
                              : name == L"ProgramFiles"   ? &FOLDERID_ProgramFiles
                              : name == L"Programs"       ? &FOLDERID_Programs
                              : name == L"CommonPrograms" ? &FOLDERID_CommonPrograms
                                                          : nullptr;
    if (!id)
        return Fail(L"no such folder name: " + name);
    PWSTR path = nullptr;
    if (FAILED(SHGetKnownFolderPath(*id, 0, nullptr, &path)))
        return Fail(L"Windows knows no folder " + name);
    PrintLine(path);
    CoTaskMemFree(path);
    return 0;
}

int UninstallEntry(const std::wstring& rootName, const std::wstring& key)
{
    HKEY root = rootName == L"HKCU" ? HKEY_CURRENT_USER : rootName == L"HKLM" ? HKEY_LOCAL_MACHINE : nullptr;
    if (!root)
        return Fail(L"no such root: " + rootName);
    HKEY handle;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &handle) != ERROR_SUCCESS)
        return 3;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameSize = 256, type = 0;
        BYTE data[4096];
        DWORD dataSize = sizeof data;
        if (RegEnumValueW(handle, index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        if (type == REG_SZ || type == REG_EXPAND_SZ)
            PrintLine(std::wstring(name) + L"=" + reinterpret_cast<const wchar_t*>(data));
        else if (type == REG_DWORD)
            PrintLine(std::wstring(name) + L"=" + std::to_wstring(*reinterpret_cast<const DWORD*>(data)));
        else
            PrintLine(std::wstring(name) + L"=(type " + std::to_wstring(type) + L")");
    }
    RegCloseKey(handle);
    return 0;
}

std::wstring ImageOf(DWORD processId)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return {};
    wchar_t path[MAX_PATH];
    DWORD size = MAX_PATH;
    const bool known = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    return known ? std::wstring(path, size) : std::wstring();
}

// The program's main window: its largest visible top-level window (a program may keep others,
// empty ones, for its task bar entry).
struct WindowSearch {
    std::wstring program;
    HWND found = nullptr;
    DWORD processId = 0;
    long area = 0;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    RECT bounds;
    if (!IsWindowVisible(window) || !GetWindowRect(window, &bounds))
        return TRUE;
    const long area = (bounds.right - bounds.left) * (bounds.bottom - bounds.top);
    if (area > search->area &&
        CompareStringOrdinal(ImageOf(processId).c_str(), -1, search->program.c_str(), -1, TRUE) == CSTR_EQUAL) {
        search->found = window;
        search->processId = processId;
        search->area = area;
    }
    return TRUE;
}

int Start(const std::wstring& shortcut, const std::wstring& program)
{
    // The shortcut is read as the shell reads it, and what it names is started.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    wchar_t target[MAX_PATH] = L"";
    wchar_t folder[MAX_PATH] = L"";
    const bool read = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                                 reinterpret_cast<void**>(&link))) &&
                      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
                      SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)) &&
                      SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)) &&
                      SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH));
    if (file)
        file->Release();
    if (link)
        link->Release();
    if (!read)
        return Fail(L"the shortcut cannot be read: " + shortcut);
    if (CompareStringOrdinal(target, -1, program.c_str(), -1, TRUE) != CSTR_EQUAL)
        return Fail(L"the shortcut leads to " + std::wstring(target) + L", not to " + program);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring commandLine = L"\"" + std::wstring(target) + L"\"";
    if (!CreateProcessW(target, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder[0] ? folder : nullptr,
                        &startup, &started))
        return Fail(L"the shortcut's program does not start: " + std::wstring(target));
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    WindowSearch search{program};
    for (int waited = 0; !search.found && waited < 20000; waited += 50) {
        Sleep(50);
        EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&search));
    }
    if (!search.found)
        return Fail(L"no window of " + program + L" appeared within 20 s");
    wchar_t title[512] = L"";
    GetWindowTextW(search.found, title, 512);
    RECT bounds;
    GetWindowRect(search.found, &bounds);
    PrintLine(std::wstring(title) + L" (" + std::to_wstring(bounds.right - bounds.left) + L"x" +
              std::to_wstring(bounds.bottom - bounds.top) + L")");
    // Closed as a user closes it; the process must then end by itself.
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, search.processId);
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    const bool ended = process && WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
    if (process)
        CloseHandle(process);
    return ended ? 0 : Fail(L"the program did not end after its window was closed");
}


BOOL CALLBACK PrintChildText(HWND child, LPARAM)
{
    wchar_t text[512] = L"";
    if (IsWindowVisible(child) && GetWindowTextW(child, text, 512) > 0)
        PrintLine(text);
    return TRUE;
}

BOOL CALLBACK FindButton(HWND child, LPARAM parameter)
{
    wchar_t kind[16] = L"";
    GetClassNameW(child, kind, 16);
    if (IsWindowVisible(child) && lstrcmpiW(kind, L"Button") == 0 && GetWindowTextLengthW(child) > 0) {
        *reinterpret_cast<bool*>(parameter) = true;
        return FALSE;
    }
    return TRUE;
}

// A dialog is ready to read once it shows a labelled button.
bool HasButton(HWND window)
{
    bool found = false;
    EnumChildWindows(window, FindButton, reinterpret_cast<LPARAM>(&found));
    return found;
}

int Texts(const std::wstring& program)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return Fail(L"cannot start " + program);
    WindowSearch search{program};
    for (int waited = 0; !(search.found && HasButton(search.found)) && waited < 20000; waited += 50) {
        Sleep(50);
        search = WindowSearch{program};
        EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&search));
    }
    int status = 0;
    if (search.found && HasButton(search.found)) {
        Sleep(300);  // the page's last texts
        wchar_t title[512] = L"";
        GetWindowTextW(search.found, title, 512);
        PrintLine(title);
        EnumChildWindows(search.found, PrintChildText, 0);
    } else {
        status = Fail(L"no window of " + program + L" with a button appeared within 20 s");
    }
    TerminateProcess(started.hProcess, 0);
    WaitForSingleObject(started.hProcess, 5000);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return status;
}

int Run(const std::wstring& commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return Fail(L"cannot run " + commandLine);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    PrintLine(std::to_wstring(status));
    return 0;
}

int InUse(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return 3;
    }
    return GetLastError() == ERROR_FILE_NOT_FOUND ? Fail(L"no such file: " + path) : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    _setmode(_fileno(stdout), _O_BINARY);  // UTF-8 bytes as they are, lines ending in \n
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"folder" && argc == 3)
        return PrintFolder(argv[2]);
    if (command == L"uninstall-entry" && argc == 4)
        return UninstallEntry(argv[2], argv[3]);
    if (command == L"start" && argc == 4)
        return Start(argv[2], argv[3]);
    if (command == L"texts" && argc == 3)
        return Texts(argv[2]);
    if (command == L"run" && argc == 3)
        return Run(argv[2]);
    if (command == L"in-use" && argc == 3)
        return InUse(argv[2]);
    std::fputs("usage: package_probe folder NAME | uninstall-entry HKCU|HKLM KEY | start SHORTCUT PROGRAM | texts PROGRAM | run COMMAND_LINE | in-use PATH\n", stderr);
    return 2;
}
