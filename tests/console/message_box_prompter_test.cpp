// The production prompter's notice: shown without blocking the window, gone when closed or when
// the next notice comes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "console/main_window_fixture.h"
#include "console/message_box_prompter.h"

namespace {

TEST(MessageBoxPrompter, ANoticeStaysOpenWithoutBlockingUntilItIsClosedOrReplaced) {
  testApplication();
  QWidget window;
  window.show();
  MessageBoxPrompter prompter(&window);

  prompter.notice("已经开始清理");  // returns at once: nobody answers it here
  QPointer<QMessageBox> first = prompter.openNotice();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->windowModality(), Qt::NonModal);
  EXPECT_EQ(first->text().toStdString(), "已经开始清理");

  prompter.notice("第二个");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull()) << "the first notice stayed under the second";
  ASSERT_NE(prompter.openNotice(), nullptr);

  prompter.closeNotice();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(prompter.openNotice(), nullptr);
  prompter.closeNotice();  // nothing open: nothing happens
}

}  // namespace
