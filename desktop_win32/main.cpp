// Sorrelmede for Windows: the main dialog, run until it closes.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include "common/platform/tcp_client.h"
#include "desktop_win32/main_dialog.h"
#include "desktop_win32/main_dialog_workers.h"
#include "desktop_win32/message_box_prompter.h"
#include "desktop_win32/win32_text.h"

namespace {
constexpr const char* kSocketsFailedMessage = "Windows 套接字初始化失败。";
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), 0xFF};
  InitCommonControlsEx(&controls);
  if (!sorrel::platform::startNetworking()) {
    MessageBoxPrompter(nullptr).inform(kSocketsFailedMessage, MessageIcon::Stop);
    return 1;
  }
  // The help pane's browser control is an OLE control: the window thread is an OLE apartment.
  const bool ole = SUCCEEDED(OleInitialize(nullptr));
  int exitCode = 1;
  {
    CSorrelmedeDlg dialog(nullptr, qevMainDialogWorkers());
    if (dialog.create(true)) exitCode = dialog.runMessageLoop();
  }
  if (ole) OleUninitialize();
  return exitCode;
}
