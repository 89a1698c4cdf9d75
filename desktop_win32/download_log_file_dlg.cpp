/*
 * Builds the download status window: layout places a report list above a reload and a close
 * button, onInit sets up the columns and fills the list, and each reload reads the rows into rows_
 * again and shows them as texts. Closing only hides the window, so its owner can show it again
 * with the rows of the last reload.
 */
#include "desktop_win32/download_log_file_dlg.h"

#include <commctrl.h>

#include "desktop_win32/report_list.h"
#include "desktop_win32/win32_text.h"
#include "desktop/button_captions.h"
#include "desktop/download_status_texts.h"

DialogTemplate CDownloadLogFileDlg::layout() const {
  DialogTemplate dialog(qevToWindowText(desktop::kDownloadStatusTitle), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 660,
                        420);
  dialog.add({WC_LISTVIEWW, L"", kList, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP | WS_VISIBLE,
              WS_EX_CLIENTEDGE, 12, 12, 636, 350});
  dialog.add({L"BUTTON", qevToWindowText(desktop::kDownloadStatusReloadCaption), kReloadButton, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 460, 376,
              90, 30});
  dialog.add({L"BUTTON", qevToWindowText(desktop::kCloseCaption), kCloseButton, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 558, 376,
              90, 30});
  return dialog;
}

bool CDownloadLogFileDlg::onInit() {
  qevSetUpReportList(item(kList), desktop::kDownloadStatusColumns);
  onReload();
  return true;
}

bool CDownloadLogFileDlg::onCommand(int id, int notification) {
  // Only button clicks count; IDOK and IDCANCEL, which Enter and Esc produce, hide the window just
  // as the close button does.
  if (notification != BN_CLICKED) return false;
  switch (id) {
    case kReloadButton: onReload(); return true;
    case kCloseButton:
    case IDOK:
    case IDCANCEL: onClose(); return true;
    default: return false;
  }
}

// Hidden, not destroyed: the object and its rows stay for the next showing.
void CDownloadLogFileDlg::onClose() { ShowWindow(window(), SW_HIDE); }

void CDownloadLogFileDlg::onReload() {
  // An empty table or a store that cannot be read leaves the list empty, without a message.
  qevLoadDownloadStatusRows(rows_);
  std::vector<std::vector<std::string>> texts;
  texts.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const DownloadStatusRow& row = rows_[i];
    // The first column is a 1-based row number (the third row shows "3"); the status and import
    // fields go through their text functions.
    texts.push_back({std::to_string(i + 1), row.ip, row.filename, row.filesize, qevDownloadStatusText(row.status),
                     qevImportStatusText(row.adddb)});
  }
  qevFillReportList(item(kList), texts);
}
