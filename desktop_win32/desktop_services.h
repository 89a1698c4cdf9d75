#pragma once
#include <windows.h>

#include <string>

// What the window asks of the Windows desktop: the explorer showing an entry, the default
// browser opening an address, the shell's folder picker.

// "explorer.exe /select, "<path>"" with the "\\?\" prefix removed. True when it was started.
bool qevShowInFolder(const std::u16string& path);
// The default browser (ShellExecuteW "open"). True when it was started.
bool qevOpenAddress(const std::string& address);
// SHBrowseForFolderW: 1 with the chosen folder's path, 0 when nothing was chosen.
int qevPickFolder(HWND owner, std::string& path);
