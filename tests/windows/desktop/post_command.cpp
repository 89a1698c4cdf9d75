// Posts commands to a running Sorrelmede, as the screenshots of docs/ need them: the window is
// found by its title, each id is posted as a click on that control would send it.
// Usage: sorrel_post_command ID|end-menu|close-dialog...    (exit 1 when no window of Sorrelmede
// appears in 30 s); end-menu ends an open popup menu of the window, close-dialog cancels the
// modal dialog the window has open.
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "desktop/vendor_site.h"
#include "desktop_win32/win32_text.h"

namespace {

// Cancels every visible, enabled window of the main window's thread but the main window itself:
// the modal dialog it has open.
void closeModalDialogs(HWND mainWindow) {
  struct Search {
    HWND mainWindow;
  } search{mainWindow};
  EnumThreadWindows(
      GetWindowThreadProcessId(mainWindow, nullptr),
      [](HWND candidate, LPARAM context) -> BOOL {
        const auto* search = reinterpret_cast<const Search*>(context);
        if (candidate != search->mainWindow && IsWindowVisible(candidate) && IsWindowEnabled(candidate)) {
          PostMessageW(candidate, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  // The main window is enabled again once its modal loop ends.
  for (int tries = 0; !IsWindowEnabled(mainWindow) && tries < 50; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::wstring title = qevToWindowText(desktop::qevMainWindowTitle());
  HWND window = nullptr;
  for (int tries = 0; window == nullptr && tries < 300; ++tries) {
    window = FindWindowW(nullptr, title.c_str());
    if (window == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (window == nullptr) return 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "end-menu") {
      PostMessageW(window, WM_CANCELMODE, 0, 0);
      continue;
    }
    if (std::string(argv[i]) == "close-dialog") {
      closeModalDialogs(window);
      continue;
    }
    const int id = std::atoi(argv[i]);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
  }
  return 0;
}
