/*
 * Runs two record-list commands: opening the folder of the last selected path, with a prompt when
 * the path is empty, too long or fails to open; and switching the date range.
 */
#include "desktop/record_commands.h"

#include "common/files/long_path.h"
#include "common/messages/prompter.h"
#include "maintenance/records/record_list_host.h"
#include "maintenance/records/record_query.h"
#include "maintenance/records/selected_path.h"

namespace desktop {

void qevOpenContainingFolder(Prompter& prompter, const std::function<bool(const std::u16string&)>& showInFolder) {
  const std::u16string path = qevSelectedPath().get();
  if (path.empty() || path.size() > kMaxLongPath) {
    prompter.inform(kSelectFileFirstMessage, MessageIcon::Question);
    return;
  }
  if (!showInFolder || !showInFolder(path)) prompter.inform(kOpenFolderFailedMessage, MessageIcon::Question);
}

void qevShowRecordsOfRange(RecordListHost& window, int rangeCode) {
  // The range buttons are enabled again only after qevQueryRecords returns. The range code is
  // stored before the query that uses it.
  window.setRangeButtonsEnabled(false);
  qevSetRangeCode(rangeCode);
  qevQueryRecords(rangeCode);
  window.setRangeButtonsEnabled(true);
}

}  // namespace desktop
