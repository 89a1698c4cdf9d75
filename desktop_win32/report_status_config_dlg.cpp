/*
 * Builds the alarm settings dialog from an in-memory template and routes its button clicks. onInit
 * lifts the address edit's text limit, loads the settings through the prompter into settings_ and
 * shows them; settings_ is also what settings() returns. Save reads both edits back into
 * settings_, passes them to qevSaveAlarmSettings and moves the focus to the field the outcome
 * names. The alarm on and off buttons go straight to qevSwitchAlarm. Close ends the dialog with
 * IDOK.
 */
#include "desktop_win32/report_status_config_dlg.h"

#include "common/messages/prompter.h"
#include "desktop/vendor_site.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/win32_text.h"
#include "desktop/button_captions.h"
#include "desktop/alarm_settings_texts.h"

namespace {

// A static label with no control id (-1) and a default height of 20.
DialogItem label(const char* text, int x, int y, int width, int height = 20) {
  return {L"STATIC", qevToWindowText(text), -1, WS_VISIBLE, 0, x, y, width, height};
}

// Every button built here sits on the row at y 374 with height 30. For example, Save at x 12, On
// at 120 and Off at 228, each 100 wide, leave gaps of 8.
DialogItem button(int id, const char* text, bool enabled, int x, int width) {
  return {L"BUTTON", qevToWindowText(text), id,
          static_cast<DWORD>(BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE | (enabled ? 0 : WS_DISABLED)), 0, x, 374, width, 30};
}

}  // namespace

CReportStatusConfigDlg::CReportStatusConfigDlg(Prompter& prompter, std::function<bool(const std::string&)> openAddress)
    : prompter_(prompter), openAddress_(std::move(openAddress)) {}

DialogTemplate CReportStatusConfigDlg::layout() const {
  DialogTemplate dialog(qevToWindowText(desktop::kAlarmSettingsTitle), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
                        560, 420);
  dialog.add(label(desktop::kAlarmUrlsLabel, 12, 10, 536));
  dialog.add({L"EDIT", L"", kUrlEdit,
              ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                  WS_VISIBLE | WS_DISABLED,
              WS_EX_CLIENTEDGE, 12, 32, 536, 150});
  dialog.add(label(desktop::kAlarmIntervalLabel, 12, 196, 100));
  dialog.add({L"EDIT", L"", kIntervalEdit, ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE | WS_DISABLED, WS_EX_CLIENTEDGE,
              112, 192, 70, 26});
  dialog.add(label(desktop::kAlarmIntervalNote, 190, 196, 358));
  dialog.add(label(desktop::kAlarmExplanation, 12, 232, 536, 80));
  dialog.add({L"BUTTON", qevToWindowText(desktop::kAlarmDownloadPageCaption), kDownloadButton, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
              0, 12, 330, 150, 30});
  dialog.add(button(kSaveButton, desktop::kAlarmSaveCaption, false, 12, 100));
  dialog.add(button(kAlarmOnButton, desktop::kAlarmOnCaption, false, 120, 100));
  dialog.add(button(kAlarmOffButton, desktop::kAlarmOffCaption, false, 228, 100));
  dialog.add(button(kCloseButton, desktop::kCloseCaption, true, 448, 100));
  return dialog;
}

bool CReportStatusConfigDlg::onInit() {
  // Runs before showSettings, so a long address list is not cut off at the edit's default limit.
  qevLiftTextLimit(item(kUrlEdit));
  settings_ = qevLoadAlarmSettings(prompter_);
  showSettings();
  return true;
}

bool CReportStatusConfigDlg::onCommand(int id, int notification) {
  // Only clicks are handled; any other notification returns false, meaning not handled.
  if (notification != BN_CLICKED) return false;
  switch (id) {
    case kDownloadButton: onDownloadPage(); return true;
    case kSaveButton: onSave(); return true;
    case kAlarmOnButton: qevSwitchAlarm(prompter_, true); return true;
    case kAlarmOffButton: qevSwitchAlarm(prompter_, false); return true;
    case kCloseButton: end(IDOK); return true;
    default: return false;
  }
}

void CReportStatusConfigDlg::showSettings() {
  qevSetItemText(window(), kUrlEdit, settings_.urls);
  qevSetItemText(window(), kIntervalEdit, settings_.interval);
}

void CReportStatusConfigDlg::onDownloadPage() {
  // The message about the download page comes first and the browser is opened after it.
  prompter_.inform(desktop::qevVendorDownloadPageMessage(), MessageIcon::Information);
  // A browser that cannot be started is not reported.
  if (openAddress_) openAddress_(desktop::qevVendorDownloadAddress());
}

void CReportStatusConfigDlg::onSave() {
  // settings_ is replaced by the typed text before the save, so even a refused save leaves
  // settings_ holding what was typed.
  settings_ = AlarmSettings{qevItemText(window(), kUrlEdit), qevItemText(window(), kIntervalEdit)};
  const AlarmSettingsSave outcome = qevSaveAlarmSettings(prompter_, settings_);
  // The outcome names at most one field to focus; AlarmSettingsField values other than these two
  // move no focus.
  if (outcome.focus == AlarmSettingsField::Urls) SetFocus(item(kUrlEdit));
  if (outcome.focus == AlarmSettingsField::Interval) SetFocus(item(kIntervalEdit));
  // Only after a successful save are the edits rewritten from settings_; when the save fails, the
  // typed text stays as it is.
  if (outcome.saved) showSettings();
}
