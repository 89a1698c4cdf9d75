/*
 * Thin calls into the Windows shell: explorer selects a path, ShellExecuteW opens an address, and
 * the folder browser gives back a chosen directory as UTF-8.
 */
#include "desktop_win32/desktop_services.h"

#include <shellapi.h>
#include <shlobj.h>

#include "common/process/process.h"
#include "common/text/text_codec.h"
#include "desktop_win32/win32_text.h"

bool qevShowInFolder(const std::u16string& path) {
  std::string ansi;
  // An empty path is refused, and so is one that qevWideToAnsi does not convert fully (any answer
  // other than 1).
  if (path.empty() || qevWideToAnsi(path, ansi) != 1) return false;
  std::string shown;
  // Scans byte by byte and drops every four-character "\\?\" wherever it occurs, not only at the
  // front.
  for (std::size_t at = 0; at < ansi.size();) {  // every "\\?\" removed
    if (ansi.compare(at, 4, "\\\\?\\") == 0) {
      at += 4;
    } else {
      shown += ansi[at++];
    }
  }
  return qevRunProgram({"explorer.exe", "/select,", shown}, 0) != 0;
}

bool qevOpenAddress(const std::string& address) {
  const std::wstring wide = qevToWindowText(address);
  const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW answers a value above 32 on success and an error code of 32 or less otherwise.
  return result > 32;
}

int qevPickFolder(HWND owner, std::string& path) {
  wchar_t display[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pszDisplayName = display;
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
  if (chosen == nullptr) return 0;
  wchar_t folder[MAX_PATH] = {};
  const bool named = SHGetPathFromIDListW(chosen, folder) != FALSE;
  // The item list from the browser is freed whether or not it had a file-system path.
  CoTaskMemFree(chosen);
  if (!named) return 0;
  path = qevFromWindowText(folder);
  return 1;
}
