#pragma once
#include <QMessageBox>
#include <QPointer>

#include "common/messages/prompter.h"

class QWidget;

// The production prompter: a modal QMessageBox over the given window; a notice is a message box
// that does not block the window and closes on closeNotice().
class MessageBoxPrompter : public Prompter {
 public:
  explicit MessageBoxPrompter(QWidget* parent) : parent_(parent) {}
  ~MessageBoxPrompter() override { closeNotice(); }
  PromptAnswer prompt(const std::string& text, MessageIcon icon, PromptButtons buttons) override;
  void notice(const std::string& text) override;
  void closeNotice() override;
  // The notice shown now, nullptr when none.
  QMessageBox* openNotice() const { return notice_; }

 private:
  QWidget* parent_;
  QPointer<QMessageBox> notice_;
};
