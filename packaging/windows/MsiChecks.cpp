// The MSI package's checks before it changes anything (a custom action, run before InstallValidate
// on install, upgrade and removal alike):
// - the installed program must not be running: Windows Installer would otherwise leave the old
//   file in place until a restart. Interactively the user is asked to close it and may retry;
//   without a user interface the run ends with 1602 and nothing has changed.
// - a Project1.exe in the folder that no version of this package installed is another
//   program's: it is neither overwritten nor, later, uninstalled. The run ends with 1603.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <string>

namespace {

// A property's value; a buffer large enough for a path first (Wine's custom action server did not
// report the length needed to an empty buffer), a larger one if asked for.
std::wstring Property(MSIHANDLE install, const wchar_t* name)
{
    std::wstring value(MAX_PATH, L'\0');
    DWORD size = static_cast<DWORD>(value.size());
    UINT status = MsiGetPropertyW(install, name, value.data(), &size);
    if (status == ERROR_MORE_DATA) {
        value.resize(++size);
        status = MsiGetPropertyW(install, name, value.data(), &size);
    }
    if (status != ERROR_SUCCESS)
        return {};
    value.resize(size);
    return value;
}

// Shows a message in the installer's user interface and writes it to its log; returns the
// user's answer, or 0 without a user interface.
int Say(MSIHANDLE install, INSTALLMESSAGE kind, const std::wstring& text)
{
    PMSIHANDLE record = MsiCreateRecord(0);
    MsiRecordSetStringW(record, 0, text.c_str());
    return MsiProcessMessage(install, kind, record);
}

// Windows (and Wine) keep a running program's file from being opened for writing.
bool IsRunning(const std::wstring& program)
{
    const HANDLE file = CreateFileW(program.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return false;
    }
    return GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND;
}

}  // namespace

extern "C" __declspec(dllexport) UINT __stdcall CheckInstallFolder(MSIHANDLE install)
{
    const std::wstring program = Property(install, L"INSTALLDIR") + L"Project1.exe";
    const bool ours = !Property(install, L"Installed").empty() || !Property(install, L"WIX_UPGRADE_DETECTED").empty();
    if (!ours && GetFileAttributesW(program.c_str()) != INVALID_FILE_ATTRIBUTES) {
        Say(install, INSTALLMESSAGE(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR),
            L"V priečinku " + Property(install, L"INSTALLDIR") +
                L" už je súbor Project1.exe, ktorý nepatrí tejto inštalácii. Nič sa nezmenilo.");
        return ERROR_INSTALL_FAILURE;
    }
    Say(install, INSTALLMESSAGE_INFO, L"CheckInstallFolder: " + program);
    while (IsRunning(program)) {
        const int answer = Say(install, INSTALLMESSAGE(INSTALLMESSAGE_USER | MB_RETRYCANCEL | MB_ICONWARNING),
                               L"Program Sčítanie čísel je spustený. Zatvorte ho a zvoľte Skúsiť znova.");
        if (answer != IDRETRY)
            return ERROR_INSTALL_USEREXIT;
    }
    return ERROR_SUCCESS;
}
