// Sorrelmede.exe run as the operator runs it, driven from this test's process as another program
// would: the record list read through the target's memory, commands posted by id (a command that
// opens a modal box must be posted), the boxes found, read and answered, and the window closed.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/files/path_text.h"
#include "common/platform/files.h"
#include "desktop/command_ids.h"
#include "desktop/vendor_site.h"
#include "desktop_win32/win32_text.h"
#include "desktop_fixture.h"
#include "windows_fixture.h"

namespace {

using namespace command_id;
using Clock = std::chrono::steady_clock;

// Answers the first top-level window of the process whose title is the one given.
HWND findWindowOf(DWORD processId, const std::string& title, std::chrono::seconds limit) {
  struct Search {
    DWORD processId;
    std::wstring title;
    HWND found;
  } search{processId, qevToWindowText(title), nullptr};
  const auto end = Clock::now() + limit;
  while (search.found == nullptr && Clock::now() < end) {
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
          auto* wanted = reinterpret_cast<Search*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          wchar_t text[256] = {};
          GetWindowTextW(window, text, 255);
          if (owner != wanted->processId || wanted->title != text) return TRUE;
          wanted->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return search.found;
}

// WM_GETTEXT crosses processes: the system carries the text back.
std::string textOf(HWND window) {
  wchar_t text[4096] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 4095, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
  return qevFromWindowText(text);
}

// The list's messages take pointers: they must point into the target's memory.
class RemoteList {
 public:
  RemoteList(HANDLE process, HWND list) : process_(process), list_(list) {
    memory_ = VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  ~RemoteList() {
    if (memory_ != nullptr) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
  }
  bool ready() const { return memory_ != nullptr; }
  int rows() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }

  std::string text(int row, int column) const {
    auto* remoteText = static_cast<char*>(memory_) + sizeof(LVITEMW);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(remoteText);
    item.cchTextMax = kTextChars;
    if (!WriteProcessMemory(process_, memory_, &item, sizeof(item), nullptr)) return {};
    SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory_));
    wchar_t text[kTextChars] = {};
    if (!ReadProcessMemory(process_, remoteText, text, sizeof(text) - sizeof(wchar_t), nullptr)) return {};
    return qevFromWindowText(text);
  }

  void setChecked(int row) const {
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(2);
    WriteProcessMemory(process_, memory_, &item, sizeof(item), nullptr);
    SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory_));
  }
  bool isChecked(int row) const {
    const auto state = static_cast<UINT>(SendMessageW(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
  }

 private:
  static constexpr int kTextChars = 1024;
  static constexpr SIZE_T kSize = sizeof(LVITEMW) + kTextChars * sizeof(wchar_t);
  HANDLE process_;
  HWND list_;
  void* memory_ = nullptr;
};

class ProgramSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string bytes;
    ASSERT_TRUE(sorrel::platform::readFileUnlocked(qevJoinPath(SORREL_DIST_DIR, "Sorrelmede.exe"), 1u << 30, bytes));
    program_ = programDir_.path() + "Sorrelmede.exe";
    ASSERT_TRUE(sorrel::windows_test::makeFile(program_, bytes));
    insertRow(entryRow("dot", "C:\\web\\a.", 1, 10));
    insertRow(entryRow("blank", "C:\\web\\b ", 1, 20));
  }
  void TearDown() override {
    if (process_.hProcess != nullptr) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
  }

  bool start() {
    std::wstring line = L"\"" + qevToWindowText(program_) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_) != 0;
  }

  TemporaryProgramDir programDir_;
  std::string program_;
  PROCESS_INFORMATION process_{};
};

TEST_F(ProgramSmokeTest, AnotherProgramReadsTheListPostsCommandsAnswersTheBoxesAndClosesTheWindow) {
  ASSERT_TRUE(start());
  HWND main = findWindowOf(process_.dwProcessId, desktop::qevMainWindowTitle(), std::chrono::seconds(30));
  ASSERT_NE(main, nullptr);
  // The window may be found while its controls are still being made: wait until it is shown.
  ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(main) != FALSE; }, std::chrono::seconds(30)));
  HWND list = GetDlgItem(main, kRecordList);
  ASSERT_NE(list, nullptr);

  RemoteList rows(process_.hProcess, list);
  ASSERT_TRUE(rows.ready());
  ASSERT_EQ(rows.rows(), 2);
  std::vector<std::string> names{rows.text(0, 1), rows.text(1, 1)};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"'a.'", "'b '"}));
  EXPECT_EQ(rows.text(0, 5), "未处理");

  // A command that opens a modal box is posted; the box is found, read and answered.
  PostMessageW(main, WM_COMMAND, MAKEWPARAM(kStopCleaning, BN_CLICKED), 0);
  HWND box = findWindowOf(process_.dwProcessId, "Sorrelmede", std::chrono::seconds(10));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(textOf(GetDlgItem(box, 0xFFFF)), "当前未启动文件清理！");
  PostMessageW(box, WM_COMMAND, IDOK, 0);

  // The clean command with a checked row opens its confirmation with the path in sight.
  ASSERT_TRUE(rows.isChecked(0) == false);
  rows.setChecked(0);
  EXPECT_TRUE(rows.isChecked(0));
  ASSERT_TRUE(pumpUntil([&] { return !IsWindow(box); }, std::chrono::seconds(10)));
  PostMessageW(main, WM_COMMAND, MAKEWPARAM(kClean, BN_CLICKED), 0);
  HWND confirmation = findWindowOf(process_.dwProcessId, "目录文件清理确认", std::chrono::seconds(10));
  ASSERT_NE(confirmation, nullptr);
  const std::string listed = textOf(GetDlgItem(confirmation, 1046));
  EXPECT_TRUE(listed == "C:\\web\\'a.'\r\n" || listed == "C:\\web\\'b '\r\n") << listed;
  PostMessageW(confirmation, WM_COMMAND, IDCANCEL, 0);

  // Closed as the close box closes it: the workers are joined and the program ends.
  ASSERT_TRUE(pumpUntil([&] { return !IsWindow(confirmation); }, std::chrono::seconds(10)));
  PostMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process_.hProcess, 30000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(process_.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
