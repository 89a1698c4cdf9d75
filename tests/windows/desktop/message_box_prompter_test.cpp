// The production prompter's notice: a window of its own that leaves its owner usable, gone when
// the operator closes it, when the next notice comes or when the prompter closes it.
#include <gtest/gtest.h>

#include "desktop_win32/controls.h"
#include "desktop_win32/message_box_prompter.h"
#include "desktop_win32/notice_window.h"

namespace {

struct OwnerWindow {
  HWND handle =
      CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ~OwnerWindow() {
    if (IsWindow(handle)) DestroyWindow(handle);
  }
};

TEST(MessageBoxPrompter, ANoticeStaysOpenWithoutBlockingUntilItIsClosedOrReplaced) {
  OwnerWindow owner;
  ASSERT_NE(owner.handle, nullptr);
  MessageBoxPrompter prompter(owner.handle);

  prompter.notice("已经开始清理选择的目录文件\r\n\r\n\r\n正在备份");  // returns at once: nobody answers it here
  HWND first = prompter.openNotice();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(IsWindowVisible(first));
  EXPECT_TRUE(IsWindowEnabled(owner.handle)) << "the notice blocks its owner";
  EXPECT_EQ(GetWindow(first, GW_OWNER), owner.handle);
  EXPECT_EQ(qevItemText(first, NoticeWindow::kText), "已经开始清理选择的目录文件\r\n\r\n\r\n正在备份");

  prompter.notice("第二个");
  EXPECT_FALSE(IsWindow(first)) << "the first notice stayed under the second";
  HWND second = prompter.openNotice();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(qevItemText(second, NoticeWindow::kText), "第二个");

  prompter.closeNotice();
  EXPECT_FALSE(IsWindow(second));
  EXPECT_EQ(prompter.openNotice(), nullptr);
  prompter.closeNotice();  // nothing open: nothing happens
}

TEST(MessageBoxPrompter, ANoticeTheOperatorClosesOrThatGoesWithItsOwnerIsGone) {
  OwnerWindow owner;
  MessageBoxPrompter prompter(owner.handle);

  prompter.notice("已经开始清理");
  HWND notice = prompter.openNotice();
  ASSERT_NE(notice, nullptr);
  SendMessageW(notice, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindow(notice));
  EXPECT_EQ(prompter.openNotice(), nullptr);

  prompter.notice("已经开始清理");
  notice = prompter.openNotice();
  ASSERT_NE(notice, nullptr);
  DestroyWindow(owner.handle);  // the owner's windows go with it
  EXPECT_FALSE(IsWindow(notice));
  EXPECT_EQ(prompter.openNotice(), nullptr);
  prompter.closeNotice();  // the handle is not destroyed a second time
}

}  // namespace
