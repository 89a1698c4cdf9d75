// The commands of the record list: refresh, clear, check marks, date ranges, filter lists, the
// two maintenance requests, the containing folder and the vendor's web site.
#include "desktop_win32/record_list_commands.h"

#include "desktop/command_ids.h"
#include "desktop/record_commands.h"
#include "desktop/vendor_site.h"
#include "desktop_win32/main_dialog.h"
#include "maintenance/records/clear_records.h"
#include "maintenance/records/maintenance_requests.h"
#include "maintenance/records/record_query.h"

using namespace command_id;

namespace {

// Empties the preview text and then shows the text view, so no preview of a record from an earlier
// load stays on screen.
void clearPreview(CSorrelmedeDlg& window) {
  window.setPreviewText({});
  window.showPreviewText();
}

// Shared by the four date-range commands; the range code goes to desktop::qevShowRecordsOfRange
// unchanged.
void queryRange(CSorrelmedeDlg& window, int rangeCode) { desktop::qevShowRecordsOfRange(window, rangeCode); }

}  // namespace

// Builds a new table on each call, pairing command ids with handlers; each handler reaches the
// prompter, the record list and the desktop services through the main dialog it is given.
std::vector<CommandPair> qevRecordListCommands() {
  return {
      {kRefresh,
       [](CSorrelmedeDlg& window) {
         // The preview is cleared before the reload, so it never describes a row of the old load.
         clearPreview(window);
         qevReloadAllRecords();
       }},
      {kClearRecords,
       [](CSorrelmedeDlg& window) { qevClearRecords(window.prompter(), [&window] { clearPreview(window); }); }},
      {kCheckAll, [](CSorrelmedeDlg& window) { window.recordList().setAllChecked(true); }},
      {kUncheckAll, [](CSorrelmedeDlg& window) { window.recordList().setAllChecked(false); }},
      {kToday, [](CSorrelmedeDlg& window) { queryRange(window, kRangeToday); }},
      {kYesterday, [](CSorrelmedeDlg& window) { queryRange(window, kRangeYesterday); }},
      {kLastThreeDays, [](CSorrelmedeDlg& window) { queryRange(window, kRangeThreeDays); }},
      {kLastWeek, [](CSorrelmedeDlg& window) { queryRange(window, kRangeWeek); }},
      {kAllTime, [](CSorrelmedeDlg&) { qevReloadAllRecords(); }},
      {kCheckFilesRequest, [](CSorrelmedeDlg& window) { qevRequestCheckFiles(window.prompter()); }},
      {kDeleteDuplicatesRequest,
       [](CSorrelmedeDlg& window) {
         // The preview is cleared only when the request returns true; a declined or failed request
         // leaves it as it was.
         if (qevRequestDeleteDuplicates(window.prompter())) clearPreview(window);
       }},
      {kOpenContainingFolder,
       [](CSorrelmedeDlg& window) { desktop::qevOpenContainingFolder(window.prompter(), window.desktop().showInFolder); }},
      // A failure to start the browser is not reported.
      {kVendorWebSite,
       [](CSorrelmedeDlg& window) {
         // The call is skipped when no opener is set, and the opener's result is ignored.
         if (window.desktop().openAddress) window.desktop().openAddress(desktop::qevVendorHomeAddress());
       }},
  };
}
