#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "desktop/window_threads.h"
#include "desktop/window_calls.h"
#include "desktop/worker_thread.h"
#include "desktop_win32/command_table.h"
#include "desktop_win32/help_pane.h"
#include "desktop_win32/modal_dialog.h"
#include "desktop_win32/record_list_view.h"
#include "desktop_win32/waiting_window.h"
#include "maintenance/records/record_list_host.h"

class Prompter;

// The main window of the Win32 desktop program: the record list with its commands, the progress
// bar, the help and preview panes, every command control (hidden ones included, the same ids as
// the Qt form), the "更多功能" menu, and the two worker threads that live as long as the window.
// Commands go through one table by id (command_table.h). Workers reach the window only through
// calls posted to it (windowCalls) and are joined when it closes.
class CSorrelmedeDlg : public RecordListHost {
 public:
  // A worker of the window: the window is named so the worker can post calls that act on it.
  using WindowWorker = std::function<void(CSorrelmedeDlg& window, const desktop::WorkerContext& context)>;
  struct Workers {
    WindowWorker scanWatcher;
    WindowWorker cleaningWorker;
  };
  // What the window asks of the desktop; tests replace them.
  struct Desktop {
    std::function<bool(const std::u16string& path)> showInFolder;
    std::function<bool(const std::string& address)> openAddress;
    // 1 with the chosen folder's path, 0 when nothing was chosen.
    std::function<int(HWND owner, std::string& path)> pickFolder;
    DialogRunner runDialog;
    // Shows a popup menu at a screen point; answers the chosen command id, 0 for none.
    std::function<int(HMENU menu, HWND owner, POINT at)> trackMenu;
    bool helpBrowser = true;  // try the system's web browser control for the help pane
  };
  static Desktop systemDesktop();

  // Without a prompter the window shows message boxes of its own. The commands come from the
  // window's modules (tests may give others).
  explicit CSorrelmedeDlg(Prompter* prompter = nullptr, Workers workers = {}, Desktop desktop = systemDesktop(),
                          std::span<const CommandModule> modules = qevMainDialogModules());
  ~CSorrelmedeDlg() override;
  CSorrelmedeDlg(const CSorrelmedeDlg&) = delete;
  CSorrelmedeDlg& operator=(const CSorrelmedeDlg&) = delete;

  // Makes the window and runs its initialisation (list load, workers, help page). false when the
  // window could not be made.
  bool create(bool visible);
  // The program's loop: runs until the window is closed; the window's end ends the loop.
  int runMessageLoop();
  HWND window() const { return window_; }
  // Closes the window as the close box does: workers stopped and joined, window destroyed.
  void close();

  // Commands by id. false for an id the window does not know; a known id whose function is not
  // built yet does nothing. While the window waits (waitInBackground) every command is refused.
  bool dispatchCommand(int id);
  bool knowsCommand(int id) const;
  bool hasCommandHandler(int id) const;
  std::vector<int> commandIds() const;

  HWND control(int id) const { return GetDlgItem(window_, id); }
  // A window that stands in the place of a control (the record list's, a pane's): it gets the
  // control's place now and again after every later layout.
  void followPlaceOf(int id, HWND follower);
  RecordListView& recordList() { return records_; }
  Prompter& prompter() { return *prompter_; }
  const Desktop& desktop() const { return desktop_; }
  desktop::WindowCalls windowCalls() const;

  // Runs work on a thread of its own while the window shows text in a notice over it (the window
  // disabled) and refuses its commands; then runs then on the window's thread unless work
  // answered false. When the window closes first, work's loop asks it to stop and then never
  // runs. One wait at a time: a second call while waiting does nothing.
  void waitInBackground(const std::string& text, std::function<bool(const WorkerLoop&)> work,
                        std::function<void()> then);
  bool waiting() const { return threads_.waiter().waiting(); }
  // The notice shown while the window waits; nullptr when it does not wait.
  HWND waitingNotice() const;

  // The preview text of pane 1019; showPreviewText puts it into the pane.
  const std::string& previewText() const { return previewText_; }
  void setPreviewText(std::string text) { previewText_ = std::move(text); }
  void showPreviewText();
  int helpPaneFlag() const { return helpPaneFlag_; }
  void showHelpPane();
  HelpPane& helpPane() { return helpPane_; }

  void setProgressRange(int maximum);
  void setProgressPosition(int position);

  // Record list notifications (row -1: no row was hit).
  void onRecordRowClicked(int row);
  void onRecordContextMenu(int row, POINT screenPoint);
  void onRecordHeaderClicked(int column);
  // A size event with the new client size; the first one is skipped.
  void onSize(int width, int height);
  int sizeEventCount() const { return sizeEvents_; }

  // The "更多功能" menu: made fresh with its entries' states; a chosen entry sets the state of a
  // hidden check box it stands for, then runs its command.
  HMENU createMoreCommandsMenu() const;
  void chooseMoreCommand(int id);
  void openMoreCommandsMenu();

  // Ends the workers and refuses further posted calls. Also done on close and destruction.
  void stopWorkers();

  // What a module keeps as long as the window lives (a worker of its own, a modeless window):
  // made on first use with the window, told when the window closes (after posted calls are
  // refused, before the window's own workers are joined: an attachment joins its threads
  // there), and destroyed with the window object.
  class Attachment {
   public:
    virtual ~Attachment() = default;
    virtual void closing() {}
  };
  template <class ModuleAttachment>
  ModuleAttachment& attachment() {
    std::unique_ptr<Attachment>& slot = attachments_[std::type_index(typeid(ModuleAttachment))];
    if (!slot) slot = std::make_unique<ModuleAttachment>(*this);
    return static_cast<ModuleAttachment&>(*slot);
  }
  template <class ModuleAttachment>
  ModuleAttachment* findAttachment() const {
    const auto found = attachments_.find(std::type_index(typeid(ModuleAttachment)));
    return found == attachments_.end() ? nullptr : static_cast<ModuleAttachment*>(found->second.get());
  }

  // RecordListHost
  void setRangeButtonsEnabled(bool enabled) override;
  void fillFilterListsOnce() override;
  void showRecordRows(std::vector<RecordRow> usedEntries) override;
  bool runOnWindowThread(const std::function<void()>& work) override;
  bool onWindowThread() const override;

 private:
  static INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR handle(UINT message, WPARAM wParam, LPARAM lParam);
  void initialize();
  void onNotify(const NMHDR& header, LPARAM lParam);
  void followPlaceOf(int id, HWND follower, bool remember);
  void endWaiting();

  std::unique_ptr<Prompter> ownPrompter_;
  Prompter* prompter_;
  Workers workers_;
  Desktop desktop_;
  CommandTable commands_;
  HWND window_ = nullptr;
  bool quitOnDestroy_ = false;
  HFONT titleFont_ = nullptr;
  RecordListView records_;
  HelpPane helpPane_;
  std::unique_ptr<desktop::WindowThreadCalls> calls_;
  std::string previewText_;
  int helpPaneFlag_ = 1;
  int sizeEvents_ = 0;
  std::vector<std::pair<int, HWND>> placeFollowers_;
  std::array<std::vector<std::string>, 4> filterLists_;
  bool filterListsFilled_ = false;
  desktop::WindowThreads threads_;
  std::unique_ptr<WaitingWindow> waitingNotice_;
  std::map<std::type_index, std::unique_ptr<Attachment>> attachments_;
};

// Id of the "更多功能" button: the window's own, not a command of the table.
inline constexpr int kMoreCommandsButtonId = 1099;
// The message that makes the window run the calls posted to it.
UINT qevRunQueuedMessage();
