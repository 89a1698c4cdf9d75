#pragma once
#include <deque>
#include <string>
#include <vector>

#include "common/messages/prompter.h"

// A prompter for tests: answers from a script, in order, and records every message it was given.
// When the script is empty it answers No or Cancel (or Ok for a box without choice), so an
// unexpected question never confirms anything.
class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    std::string text;
    MessageIcon icon;
    PromptButtons buttons;
  };

  void answerNext(PromptAnswer answer) { script_.push_back(answer); }
  PromptAnswer prompt(const std::string& text, MessageIcon icon, PromptButtons buttons) override;

  const std::vector<Shown>& shown() const { return shown_; }
  void clear() {
    shown_.clear();
    script_.clear();
    noticeClosings_.clear();
  }

  // A notice is recorded as shown; each closeNotice() records how many messages were shown by
  // then, so a test sees what came before and after it.
  void closeNotice() override { noticeClosings_.push_back(shown_.size()); }
  const std::vector<std::size_t>& noticeClosings() const { return noticeClosings_; }

 private:
  std::vector<std::size_t> noticeClosings_;
  std::deque<PromptAnswer> script_;
  std::vector<Shown> shown_;
};
