/*
 * Attaches a window to the shared record code and its workers. start installs the message hook and
 * the record-list host, loads every record, then starts the scan watcher and the cleaning worker.
 * stopAndJoin joins all workers first, then unhooks only if this window is still the registered
 * host.
 */
#include "desktop/window_threads.h"

#include "common/messages/operator_message.h"
#include "desktop/window_messages.h"
#include "maintenance/records/record_list_host.h"
#include "maintenance/records/record_query.h"

namespace desktop {

void WindowThreads::start(RecordListHost& window, Prompter& prompter, const WindowCalls& calls,
                          const WorkerBody& scanWatcher, const WorkerBody& cleaningWorker) {
  qevShowOperatorMessagesIn(calls, prompter);
  qevSetRecordListHost(&window);
  qevReloadAllRecords();
  scanWatcher_.start(scanWatcher, calls);
  cleaningWorker_.start(cleaningWorker, calls);
}

void WindowThreads::stopAndJoin(const RecordListHost& window) {
  waiter_.stopAndJoin();
  scanWatcher_.stopAndJoin();
  cleaningWorker_.stopAndJoin();
  if (qevRecordListHost() == &window) {
    qevSetRecordListHost(nullptr);
    qevSetOperatorMessageHook(nullptr);
  }
}

}  // namespace desktop
