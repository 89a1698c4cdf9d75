/*
 * Carries the scan dialog's text between steps. The text is loaded when the dialog opens and grows
 * with each picked folder. On start, the edited list is saved, its normalised form is adopted and
 * shown, and the rule set is saved, then the operator confirms; each failure returns a result the
 * dialog acts on.
 */
#include "desktop/scan_list_steps.h"

#include "common/messages/prompter.h"
#include "maintenance/scan/name_rules_setting.h"
#include "maintenance/scan/scan_list.h"
#include "desktop/scan_dialog_texts.h"

namespace desktop {

namespace {
constexpr std::size_t kMaxPickedPathLength = 259;
}  // namespace

void ScanListSteps::loadSavedList() { text_ = qevLoadScanList(); }

bool ScanListSteps::appendPickedFolder(int picked, const std::string& folder) {
  // Only answer 1 counts as a pick. For example, a 260-byte folder is refused and the stored text
  // stays unchanged.
  if (picked != 1 || folder.empty() || folder.size() > kMaxPickedPathLength) return false;
  text_ += folder + "\r\n";
  return true;
}

ScanListSteps::Start ScanListSteps::start(const std::string& editText, NameRuleSet rules,
                                          const std::function<void()>& showStoredText) {
  text_ = editText;
  std::string saved;
  // text_ already holds the raw edit here, so a refused or unsaved list keeps the operator's
  // typing as the stored text.
  const ScanListSave outcome = qevSaveScanList(prompter_, text_, saved);
  if (outcome == ScanListSave::ListRefused) return Start::ListRefused;
  if (outcome != ScanListSave::Saved) return Start::NotStarted;
  text_ = saved;
  if (showStoredText) showStoredText();
  if (qevSaveNameRuleSet(rules) != 1) {
    prompter_.inform(qevNameRulesNotSavedMessage(), MessageIcon::Question);
    return Start::NotStarted;
  }
  return prompter_.askYesNo(kStartScanQuestion) ? Start::Confirmed : Start::NotStarted;
}

}  // namespace desktop
