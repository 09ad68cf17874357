// Times programs from their start to their first painted window, inside Wine, taking turns:
//   startup_timer RUNS PROGRAM...
// Each run starts the program, waits until its main window (its largest visible top-level one)
// and every visible window inside it have no region left to paint, prints "PROGRAM MILLISECONDS"
// and ends the program. Measured from outside, so the program itself carries no probe.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The program's main window: its largest visible top-level window (a program may keep others,
// empty ones, for its task bar entry).
struct Search {
    DWORD processId;
    HWND window = nullptr;
    long area = 0;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    RECT bounds;
    if (processId == search->processId && IsWindowVisible(window) && GetWindowRect(window, &bounds)) {
        const long area = (bounds.right - bounds.left) * (bounds.bottom - bounds.top);
        if (area > search->area) {
            search->window = window;
            search->area = area;
        }
    }
    return TRUE;
}

BOOL CALLBACK FindUnpainted(HWND child, LPARAM parameter)
{
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(parameter) = true;
        return FALSE;
    }
    return TRUE;
}

bool Painted(HWND window)
{
    if (GetUpdateRect(window, nullptr, FALSE))
        return false;
    bool unpainted = false;
    EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return !unpainted;
}

// Milliseconds to the first painted window, or a negative number when none came within 30 s.
double TimeOne(const std::wstring& program)
{
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return -1;
    double elapsed = -1;
    for (;;) {
        QueryPerformanceCounter(&now);
        const double ms = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
        if (ms > 30000 || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            break;
        Search search{process.dwProcessId};
        EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
        if (search.window && Painted(search.window)) {
            elapsed = ms;
            break;
        }
        Sleep(1);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const int runs = argc > 2 ? _wtoi(argv[1]) : 0;
    if (runs <= 0) {
        std::fputs("usage: startup_timer RUNS PROGRAM...\n", stderr);
        return 2;
    }
    for (int run = 0; run < runs; ++run) {
        // Each run starts with the next program, so that none always follows the same one.
        for (int i = 0; i < argc - 2; ++i) {
            const std::wstring program = argv[2 + (run + i) % (argc - 2)];
            const double ms = TimeOne(program);
            if (ms < 0) {
                std::fwprintf(stderr, L"%ls showed no painted window\n", program.c_str());
                return 1;
            }
            std::wprintf(L"%ls %.1f\n", program.c_str(), ms);
            std::fflush(stdout);
        }
    }
    return 0;
}
