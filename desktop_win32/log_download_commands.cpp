/*
 * Wires the remote-log commands into the main window through one attachment per window, reached
 * through window.attachment<>(). The download commands go to the maintenance command functions
 * with the program-wide download state, and those are handed startWorker to run once the worker
 * slot is taken. The worker reports only through calls queued to the window thread. The status
 * window is made hidden once and afterwards only shown. When the window closes, the state is asked
 * to stop a running worker, the worker is joined and the status window is dropped.
 */
#include "desktop_win32/log_download_commands.h"

#include <memory>
#include <system_error>

#include "common/messages/prompter.h"
#include "desktop/command_ids.h"
#include "desktop/worker_thread.h"
#include "desktop_win32/download_log_file_dlg.h"
#include "desktop_win32/main_dialog.h"
#include "maintenance/logs/download_commands.h"
#include "maintenance/logs/download_state.h"
#include "maintenance/logs/log_reimport.h"
#include "desktop/download_status_texts.h"

using namespace command_id;

namespace {

// The download worker and the status window of one main window.
class LogDownloadAttachment : public CSorrelmedeDlg::Attachment {
 public:
  explicit LogDownloadAttachment(CSorrelmedeDlg& window) : window_(window) {}
  // Repeats closing(), so the worker is joined even when the window did not call closing first;
  // after a first run there is nothing left to join and no status window to drop.
  ~LogDownloadAttachment() override { closing(); }

  void download() { qevRunDownloadCommand(window_.prompter(), qevDownloadState(), [this] { startWorker(); }); }
  void downloadAgain() {
    qevRunDownloadAgainCommand(window_.prompter(), qevDownloadState(), [this] { startWorker(); });
  }
  void stop() { qevRunStopDownloadCommand(window_.prompter(), qevDownloadState()); }
  void reimport() { qevReimportLogFiles(window_.prompter()); }

  void showStatus() {
    // Made once and then only shown: it keeps the rows of its last reload. A window that could
    // not be made is tried again by the next command.
    if (!status_) {
      auto status = std::make_unique<CDownloadLogFileDlg>();
      if (status->createHidden(window_.window()) == nullptr) {
        window_.prompter().inform(desktop::kDownloadStatusFailed, MessageIcon::Question);
        return;
      }
      status_ = std::move(status);
    }
    ShowWindow(status_->window(), SW_SHOW);
    SetForegroundWindow(status_->window());
  }

  void closing() override {
    // The state from qevDownloadState() is shared, so only a window whose own worker is running
    // asks it to stop.
    if (worker_.running()) qevDownloadState().requestStop();
    // stopAndJoin also requests the thread's stop, which ends the worker loop's sleeps, and then
    // waits for the body to return.
    worker_.stopAndJoin();
    status_.reset();
  }

  void join() { worker_.stopAndJoin(); }
  CDownloadLogFileDlg* status() const { return status_.get(); }
  void setTimeouts(const AgentTimeouts& timeouts) { timeouts_ = timeouts; }

 private:
  // Called with the worker slot taken; the body frees it however it ends.
  void startWorker() {
    CSorrelmedeDlg* window = &window_;
    // The time-outs are copied now, so a later setTimeouts only affects downloads started after
    // it.
    const AgentTimeouts timeouts = timeouts_;
    // The body captures the window by pointer and the time-outs by value; the hooks capture
    // context by reference, which lives on the worker's stack for the body's whole run.
    const desktop::WorkerBody body = [window, timeouts](const desktop::WorkerContext& context) {
      DownloadHooks hooks;
      hooks.keepRunning = [&context] { return !context.stopRequested(); };
      hooks.show = [window, &context](const std::string& text, MessageIcon icon) {
        context.calls().call([window, &text, icon] { window->prompter().inform(text, icon); });
      };
      hooks.timeouts = timeouts;
      // Runs on the worker thread until the download ends or keepRunning answers false.
      qevRunDownloadWorker(qevDownloadState(), hooks);
    };
    try {
      // A worker that freed the slot has ended or is about to: start() joins it first.
      worker_.start(body, window_.windowCalls());
    } catch (const std::system_error&) {
      // std::jthread throws system_error when no thread can be made; the slot taken before
      // startWorker is given back, so a later download can start.
      qevDownloadState().release();
    }
  }

  CSorrelmedeDlg& window_;
  AgentTimeouts timeouts_;
  std::unique_ptr<CDownloadLogFileDlg> status_;
  desktop::WorkerThread worker_;
};

LogDownloadAttachment& attachmentOf(CSorrelmedeDlg& window) { return window.attachment<LogDownloadAttachment>(); }

}  // namespace

// Each handler looks up the window's attachment when the command runs, not when the table is
// built.
std::vector<CommandPair> qevLogDownloadCommands() {
  return {
      {kDownloadLogs, [](CSorrelmedeDlg& window) { attachmentOf(window).download(); }},
      {kDownloadAgain, [](CSorrelmedeDlg& window) { attachmentOf(window).downloadAgain(); }},
      {kStopDownload, [](CSorrelmedeDlg& window) { attachmentOf(window).stop(); }},
      {kDownloadStatus, [](CSorrelmedeDlg& window) { attachmentOf(window).showStatus(); }},
      {kReimportLogs, [](CSorrelmedeDlg& window) { attachmentOf(window).reimport(); }},
  };
}

CDownloadLogFileDlg* qevDownloadStatusWindow(const CSorrelmedeDlg& window) {
  const LogDownloadAttachment* attachment = window.findAttachment<LogDownloadAttachment>();
  // findAttachment may answer null, and then there is no status window to give.
  return attachment == nullptr ? nullptr : attachment->status();
}

void qevJoinDownloadWorker(CSorrelmedeDlg& window) {
  if (LogDownloadAttachment* attachment = window.findAttachment<LogDownloadAttachment>()) attachment->join();
}

void qevSetDownloadTimeouts(CSorrelmedeDlg& window, const AgentTimeouts& timeouts) {
  // startWorker reads these time-outs when the next download starts.
  attachmentOf(window).setTimeouts(timeouts);
}
