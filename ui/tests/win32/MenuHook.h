// What win_probe and its menu hook (MenuHook.cpp, a DLL it loads into the program) share.
#pragma once

#include <windows.h>

#include <cstddef>

// Sent to a popup menu's window: the hook, in the menu's own thread, writes the menu's items to
// the shared memory of this name.
inline constexpr const wchar_t* MenuHookMessage = L"WinProbeReadMenu";
inline constexpr const wchar_t* MenuHookMemory = L"Local\\WinProbeMenuItems";
inline constexpr std::size_t MenuHookMemoryChars = 8192;
