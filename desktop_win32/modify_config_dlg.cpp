/*
 * Builds and drives the file-monitor rules dialog. layout sets out three multi-line edits with
 * their labels and three buttons, onInit loads the stored rules into rules_ and shows them, and
 * onCommand routes button clicks. rules_ is the dialog's copy of the texts: showRules writes it
 * into the edits, onBrowse appends to it, and onStart replaces it with what the edits hold before
 * saving. A successful save refreshes the edits from rules_ and, if the operator confirms the
 * start, ends the dialog with IDOK. A failed save leaves the dialog open with the focus on the
 * field it names.
 */
#include "desktop_win32/modify_config_dlg.h"

#include "desktop_win32/controls.h"
#include "desktop_win32/win32_text.h"
#include "desktop/button_captions.h"
#include "desktop/monitor_rules_texts.h"

namespace {

// A picked folder is dropped without a message when it is empty or longer than this many
// characters; the picker must also answer 1 for the folder to be taken.
constexpr std::size_t kMaxPickedPathLength = 259;
// Shared by the three list edits. ES_WANTRETURN makes Enter add a line inside the edit instead of
// pressing the default button, and long lines and long lists scroll both ways.
constexpr DWORD kListEditStyle =
    ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | WS_VISIBLE;

// Maps the field a failed save points at to its edit's id. None gives 0, which onStart never
// passes on because it checks for None first.
int editOf(MonitorRulesField field) {
  switch (field) {
    case MonitorRulesField::Directories: return CModifyConfigDlg::kDirectoriesEdit;
    case MonitorRulesField::Scripts: return CModifyConfigDlg::kScriptsEdit;
    case MonitorRulesField::Whitelist: return CModifyConfigDlg::kWhitelistEdit;
    case MonitorRulesField::None: break;
  }
  return 0;
}

// Labels are never addressed, so they all take id -1 and a fixed height of 20.
DialogItem label(const char* text, int x, int y, int width) {
  return {L"STATIC", qevToWindowText(text), -1, WS_VISIBLE, 0, x, y, width, 20};
}

// Every button is 110 wide and 30 high; kind chooses between a plain and a default push button.
DialogItem button(int id, const char* text, DWORD kind, int x, int y) {
  return {L"BUTTON", qevToWindowText(text), id, kind | WS_TABSTOP | WS_VISIBLE, 0, x, y, 110, 30};
}

}  // namespace

CModifyConfigDlg::CModifyConfigDlg(Prompter& prompter, FolderPicker pickFolder)
    : prompter_(prompter), pickFolder_(std::move(pickFolder)) {}

DialogTemplate CModifyConfigDlg::layout() const {
  DialogTemplate dialog(qevToWindowText(desktop::kMonitorRulesTitle),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 580, 536);
  dialog.add(label(desktop::kMonitorDirectoriesLabel, 12, 10, 440));
  dialog.add({L"EDIT", L"", kDirectoriesEdit, kListEditStyle, WS_EX_CLIENTEDGE, 12, 32, 556, 130});
  dialog.add(button(kBrowseButton, desktop::kBrowseCaption, BS_PUSHBUTTON, 458, 168));
  dialog.add(label(desktop::kMonitorScriptsLabel, 12, 204, 556));
  dialog.add({L"EDIT", L"", kScriptsEdit, kListEditStyle, WS_EX_CLIENTEDGE, 12, 226, 556, 80});
  dialog.add(label(desktop::kMonitorScriptsNote, 12, 310, 556));
  dialog.add(label(desktop::kMonitorWhitelistLabel, 12, 340, 556));
  dialog.add({L"EDIT", L"", kWhitelistEdit, kListEditStyle, WS_EX_CLIENTEDGE, 12, 362, 556, 120});
  // The start button is the default here and again through DM_SETDEFID in onInit.
  dialog.add(button(kStartButton, desktop::kMonitorStartCaption, BS_DEFPUSHBUTTON, 338, 494));
  dialog.add(button(kCancelButton, desktop::kCancelCaption, BS_PUSHBUTTON, 458, 494));
  return dialog;
}

bool CModifyConfigDlg::onInit() {
  // Enter pressed outside the edits goes to the start button; inside an edit, ES_WANTRETURN keeps
  // it as a new line.
  SendMessageW(window(), DM_SETDEFID, kStartButton, 0);
  // An edit holds 32,767 characters unless told otherwise; a whitelist may be far longer.
  for (const int id : {kDirectoriesEdit, kScriptsEdit, kWhitelistEdit}) qevLiftTextLimit(item(id));
  // Loaded on every init, so rules_ always starts from the stored rules and not from an earlier
  // run of the same object.
  rules_ = qevLoadMonitorRules();
  showRules();
  return true;
}

bool CModifyConfigDlg::onCommand(int id, int notification) {
  // Only clicks are answered. Other notifications, such as edit changes, return false and are left
  // unhandled.
  if (notification != BN_CLICKED) return false;
  switch (id) {
    case kBrowseButton: onBrowse(); return true;
    case kStartButton: onStart(); return true;
    // This button's id is 1, but it ends the dialog with IDCANCEL, so the end code, not the id,
    // tells a cancel from a start.
    case kCancelButton: end(IDCANCEL); return true;
    default: return false;
  }
}

void CModifyConfigDlg::showRules() {
  qevSetItemText(window(), kDirectoriesEdit, rules_.directories);
  qevSetItemText(window(), kScriptsEdit, rules_.scripts);
  qevSetItemText(window(), kWhitelistEdit, rules_.whitelist);
}

void CModifyConfigDlg::onBrowse() {
  std::string folder;
  if (!pickFolder_ || pickFolder_(window(), folder) != 1 || folder.empty() || folder.size() > kMaxPickedPathLength) {
    return;
  }
  // The stored text, not the edit: typing since the last save is replaced, as the list was meant.
  rules_.directories += folder + "\r\n";
  // Each folder gets its own "\r\n", so stored "C:\a\r\n" plus the folder D:\b becomes
  // "C:\a\r\nD:\b\r\n".
  qevSetItemText(window(), kDirectoriesEdit, rules_.directories);
}

void CModifyConfigDlg::onStart() {
  // The edits' current texts become rules_ before the save, so even a failed save keeps what was
  // typed.
  rules_ = MonitorRules{qevItemText(window(), kDirectoriesEdit), qevItemText(window(), kScriptsEdit),
                        qevItemText(window(), kWhitelistEdit)};
  // The texts are checked and stored, with any questions going to the operator through prompter_.
  // The outcome says whether the save happened and which field to fix.
  const MonitorRulesSave outcome = qevSaveMonitorRules(prompter_, rules_);
  if (!outcome.saved) {
    if (outcome.focus != MonitorRulesField::None) SetFocus(item(editOf(outcome.focus)));
    return;
  }
  // Writes the edits again from rules_ as it stands after the save.
  showRules();
  // If the operator declines the start, the dialog stays open with the rules already saved.
  if (qevConfirmMonitorStart(prompter_)) end(IDOK);
}
