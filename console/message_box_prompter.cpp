/*
 * Adapts the toolkit-neutral Prompter enums to QMessageBox. prompt() builds a modal box over
 * parent_ titled with the application name, runs it with exec() and turns the pressed button back
 * into a PromptAnswer. notice() shows a non-modal box that deletes itself when closed, so the
 * QPointer notice_ drops to null without help.
 */
#include "console/message_box_prompter.h"

#include <QMessageBox>
#include <QString>

#include "console/window_texts.h"

namespace {

// Stop maps to Critical; a value outside the enum falls through to NoIcon.
QMessageBox::Icon boxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Stop: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return QMessageBox::Ok;
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Any result other than Yes, No or Ok, such as closing the box with Escape, is read as Cancel.
PromptAnswer answerOf(int button) {
  switch (button) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Ok: return PromptAnswer::Ok;
    default: return PromptAnswer::Cancel;
  }
}

}  // namespace

PromptAnswer MessageBoxPrompter::prompt(const std::string& text, MessageIcon icon, PromptButtons buttons) {
  QMessageBox box(boxIcon(icon), toDisplayText(kApplicationName), toDisplayText(text), boxButtons(buttons),
                  parent_);
  return answerOf(box.exec());
}

void MessageBoxPrompter::notice(const std::string& text) {
  // Only one notice stands at a time: the open one is closed first, and WA_DeleteOnClose then
  // deletes it.
  closeNotice();
  notice_ = new QMessageBox(QMessageBox::Information, toDisplayText(kApplicationName), toDisplayText(text),
                            QMessageBox::Ok, parent_);
  notice_->setWindowModality(Qt::NonModal);
  notice_->setAttribute(Qt::WA_DeleteOnClose);
  notice_->show();
}

void MessageBoxPrompter::closeNotice() {
  if (notice_ != nullptr) notice_->close();
}
