/*
 * Runs the main window as a modeless dialog built from an in-memory template. create makes it,
 * procedure binds the object to the handle at WM_INITDIALOG, and handle routes queued calls,
 * commands, record-list notifications, sizing and closing. Commands go through the assembled table
 * and are refused while a background wait is under way. Worker threads and attachments are stopped
 * and joined on close, on WM_DESTROY and in the destructor. Desktop services and menu tracking
 * come through the Desktop hooks, which the constructor completes with defaults.
 */
#include "desktop_win32/main_dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "common/messages/prompter.h"
#include "common/store/datastore.h"
#include "desktop/command_ids.h"
#include "desktop/main_window_controls.h"
#include "desktop/more_commands.h"
#include "desktop/record_commands.h"
#include "desktop/vendor_site.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/desktop_services.h"
#include "desktop_win32/message_box_prompter.h"
#include "desktop_win32/win32_text.h"
#include "maintenance/records/record_preview.h"
#include "maintenance/records/record_query.h"
#include "maintenance/records/selected_path.h"
#include "maintenance/records/sort_keys.h"
#include "desktop/main_window_texts.h"

using namespace command_id;

namespace {

// The longest record id used for the context menu's path lookup; an empty or longer id skips the
// lookup.
constexpr std::size_t kMaxRecordIdLength = 1023;

// Styles per control kind; the caller adds visibility and the template adds WS_CHILD.
DWORD controlStyle(desktop::ControlKind kind) {
  switch (kind) {
    case desktop::ControlKind::Button: return BS_PUSHBUTTON | WS_TABSTOP;
    case desktop::ControlKind::CheckBox: return BS_AUTOCHECKBOX | WS_TABSTOP;
    case desktop::ControlKind::DropDown: return CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
  }
  // Reached only for a value outside the listed kinds, which then gets no extra style.
  return 0;
}

const wchar_t* controlClass(desktop::ControlKind kind) {
  return kind == desktop::ControlKind::DropDown ? L"COMBOBOX" : L"BUTTON";
}

DialogTemplate mainDialogTemplate() {
  using namespace desktop;
  // Every size is in 96-DPI pixels from the shared layout tables, converted by DialogTemplate.
  DialogTemplate dialog(qevToWindowText(qevMainWindowTitle()),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME |
                            DS_CENTER,
                        kInitialClientWidth, kInitialClientHeight);
  dialog.add({L"STATIC", qevToWindowText(kTitleCaption), command_id::kTitleText, SS_LEFT | WS_VISIBLE, 0, 12, 8, 300, 32});
  for (const ControlDefinition& control : kMainWindowControls) {
    DWORD style = controlStyle(control.kind) | (control.visible ? WS_VISIBLE : 0);
    // The scan button is made the dialog's default push button in place of a plain one.
    if (control.id == kScan) style = (style & ~BS_PUSHBUTTON) | BS_DEFPUSHBUTTON;
    // A drop-down list's height in the template is that of its open list.
    const int height = control.kind == ControlKind::DropDown ? 200 : control.height;
    dialog.add({controlClass(control.kind), qevToWindowText(control.label), control.id, style, 0, control.x,
                control.y, control.width, height});
  }
  dialog.add({L"BUTTON", qevToWindowText(kMoreCommandsCaption), kMoreCommandsButtonId,
              BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, kMoreCommandsLeft, kButtonRowTop, kMoreCommandsWidth,
              kButtonHeight});
  // The panes span the client width less the left margin on each side: with a client 800 wide and
  // a margin of 12, that is 776.
  const int width = kInitialClientWidth - 2 * kPaneLeft;
  dialog.add({PROGRESS_CLASSW, L"", kProgressBar, WS_VISIBLE, 0, kPaneLeft, kProgressTop, width, kProgressHeight});
  dialog.add({WC_LISTVIEWW, L"", kRecordList, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_VISIBLE | WS_TABSTOP,
              WS_EX_CLIENTEDGE, kPaneLeft, kRecordListTop, width,
              kInitialClientHeight - kRecordListTop - kListBottomMargin});
  const int paneTop = kInitialClientHeight - kPaneTopFromBottom;
  // The preview pane is made hidden (no WS_VISIBLE) at the same place as the help pane; the two
  // take turns being shown.
  dialog.add({L"EDIT", L"", kPreviewPane, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
              WS_EX_CLIENTEDGE, kPaneLeft, paneTop, width, kPaneHeight});
  // A placeholder that HelpPane replaces with the browser host when it can.
  dialog.add({L"STATIC", L"", kHelpPane, SS_WHITERECT | WS_VISIBLE, WS_EX_CLIENTEDGE, kPaneLeft, paneTop, width,
              kPaneHeight});
  return dialog;
}

int trackMenuAtPoint(HMENU menu, HWND owner, POINT at) {
  // With TPM_RETURNCMD the call answers the chosen id (0 when the menu is dismissed) instead of
  // posting WM_COMMAND.
  return static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, at.x,
                                         at.y, 0, owner, nullptr));
}

bool isCheckBox(HWND control) {
  // Compares only the button-type bits, so a push button or another kind of button with the same
  // id does not count.
  return control != nullptr && (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
}

}  // namespace

UINT qevRunQueuedMessage() {
  // Registered once per process; the same name always gives the same id, so the posting lambda and
  // the check in handle agree.
  static const UINT message = RegisterWindowMessageW(L"Sorrelmede.RunQueuedCalls");
  return message;
}

CSorrelmedeDlg::Desktop CSorrelmedeDlg::systemDesktop() {
  // The real desktop switches the help browser on.
  return Desktop{qevShowInFolder, qevOpenAddress, qevPickFolder, qevRunDialogModally, trackMenuAtPoint, true};
}

CSorrelmedeDlg::CSorrelmedeDlg(Prompter* prompter, Workers workers, Desktop desktop,
                               std::span<const CommandModule> modules)
    : prompter_(prompter),
      workers_(std::move(workers)),
      desktop_(std::move(desktop)),
      commands_(qevAssembleCommands(modules)) {
  // Without a prompter from the caller the window owns a message-box prompter; initialize sets its
  // owner once the handle exists.
  if (prompter_ == nullptr) {
    ownPrompter_ = std::make_unique<MessageBoxPrompter>(nullptr);
    prompter_ = ownPrompter_.get();
  }
  // Only the dialog and menu hooks get defaults; every other Desktop member stays as given.
  if (!desktop_.runDialog) desktop_.runDialog = qevRunDialogModally;
  if (!desktop_.trackMenu) desktop_.trackMenu = trackMenuAtPoint;
}

CSorrelmedeDlg::~CSorrelmedeDlg() {
  // Threads and attachments are stopped and joined before the handle is destroyed.
  stopWorkers();
  if (window_ != nullptr) {
    HWND window = window_;
    // window_ and the stored back pointer are cleared before DestroyWindow, so the WM_DESTROY it
    // sends finds no object and procedure answers FALSE.
    window_ = nullptr;
    SetWindowLongPtrW(window, DWLP_USER, 0);
    DestroyWindow(window);
  }
  if (titleFont_ != nullptr) DeleteObject(titleFont_);
}

bool CSorrelmedeDlg::create(bool visible) {
  // WM_INITDIALOG is sent during CreateDialogIndirectParamW, so initialize() has run by the time
  // this answers true.
  const std::vector<DWORD> data = mainDialogTemplate().build();
  HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(data.data()),
                                           nullptr, procedure, reinterpret_cast<LPARAM>(this));
  if (window == nullptr) return false;
  if (visible) ShowWindow(window, SW_SHOW);
  return true;
}

int CSorrelmedeDlg::runMessageLoop() {
  // Only a window that runs the loop posts WM_QUIT when it is destroyed.
  quitOnDestroy_ = true;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The window and the modeless windows it owns (the download status) take Tab, Enter and Esc
    // as dialogs do.
    HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // IsDialogMessageW gets the root window, so a child control's message is handled by its own
    // dialog; owned popups such as the download status count when the main window owns them.
    if (window_ != nullptr && root != nullptr && (root == window_ || GetWindow(root, GW_OWNER) == window_) &&
        IsDialogMessageW(root, &message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // After WM_QUIT, wParam holds the code given to PostQuitMessage, 0 here.
  return static_cast<int>(message.wParam);
}

void CSorrelmedeDlg::close() {
  stopWorkers();
  // The quit itself comes from WM_DESTROY, which DestroyWindow sends.
  if (window_ != nullptr) DestroyWindow(window_);
}

INT_PTR CALLBACK CSorrelmedeDlg::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<CSorrelmedeDlg*>(lParam);
    // lParam is the object passed to CreateDialogIndirectParamW; storing it in DWLP_USER lets
    // later messages find it.
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    dialog->window_ = window;
    dialog->initialize();
    return TRUE;
  }
  auto* dialog = reinterpret_cast<CSorrelmedeDlg*>(GetWindowLongPtrW(window, DWLP_USER));
  // Messages before WM_INITDIALOG (such as WM_SETFONT) and after the destructor cleared the
  // pointer get default handling.
  if (dialog == nullptr) return FALSE;
  return dialog->handle(message, wParam, lParam);
}

INT_PTR CSorrelmedeDlg::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  // A registered message is not a constant, so it is checked before the switch.
  if (message == qevRunQueuedMessage()) {
    if (calls_) calls_->runQueued();
    return TRUE;
  }
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int notification = HIWORD(wParam);
      // Buttons, check boxes and menu items; notifications of the lists and edits are not commands.
      if (notification != BN_CLICKED && lParam != 0) return TRUE;
      if (id == kMoreCommandsButtonId) {
        openMoreCommandsMenu();
      } else if (id == IDCANCEL) {
        close();
      } else {
        dispatchCommand(id);
      }
      return TRUE;
    }
    case WM_NOTIFY:
      onNotify(*reinterpret_cast<const NMHDR*>(lParam), lParam);
      // Every notification is answered with 0.
      SetWindowLongPtrW(window_, DWLP_MSGRESULT, 0);
      return TRUE;
    case WM_SIZE:
      onSize(LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_CLOSE:
      close();
      return TRUE;
    case WM_DESTROY:
      // Repeated here so that a window destroyed by any route still gets its threads joined.
      stopWorkers();
      // Cleared so that close and the destructor do not touch the destroyed handle.
      window_ = nullptr;
      if (quitOnDestroy_) PostQuitMessage(0);
      return TRUE;
    default: return FALSE;
  }
}

void CSorrelmedeDlg::initialize() {
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128));
  // Falls back to the stock application icon when the module has none.
  if (icon == nullptr) icon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  titleFont_ = CreateFontW(desktop::kTitleFontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS,
                           qevToWindowText(desktop::kTitleFontFace).c_str());
  SendMessageW(control(kTitleText), WM_SETFONT, reinterpret_cast<WPARAM>(titleFont_), TRUE);
  // Only a prompter made by this window gets it as owner; one passed in is left as it is.
  if (auto* ownPrompter = dynamic_cast<MessageBoxPrompter*>(ownPrompter_.get())) ownPrompter->setOwner(window_);
  // A percent range until setProgressRange changes it.
  SendMessageW(control(kProgressBar), PBM_SETRANGE32, 0, 100);
  records_.attach(control(kRecordList));

  HWND window = window_;
  // Calls from other threads are queued and a registered message is posted, and handle runs the
  // queue on the window thread; the lambda holds the handle, not the object.
  calls_ = std::make_unique<desktop::WindowThreadCalls>(
      [window] { return PostMessageW(window, qevRunQueuedMessage(), 0, 0) != 0; });
  // The threads start after calls_ exists, because each of them is handed its handle.
  threads_.start(*this, *prompter_, calls_->handle(), desktop::qevWindowWorkerBody(*this, workers_.scanWatcher),
                 desktop::qevWindowWorkerBody(*this, workers_.cleaningWorker));

  // The help pane starts shown and the preview hidden, and helpPaneFlag_ 1 records that.
  helpPaneFlag_ = 1;
  ShowWindow(control(kPreviewPane), SW_HIDE);
  // attach may replace the placeholder with the browser host under the same id, so the help pane
  // is looked up again for the show.
  helpPane_.attach(control(kHelpPane), desktop_.helpBrowser);
  ShowWindow(control(kHelpPane), SW_SHOW);
  // Without a browser, navigate only records the address.
  helpPane_.navigate(desktop::qevVendorHelpAddress());
}

void CSorrelmedeDlg::stopWorkers() {
  // Order: the call queue is closed, then each attachment's closing runs, then the window's own
  // threads are joined and the waiting notice is dropped.
  if (calls_) calls_->close();
  for (const auto& [type, attachment] : attachments_) attachment->closing();
  threads_.stopAndJoin(*this);
  waitingNotice_.reset();
}

desktop::WindowCalls CSorrelmedeDlg::windowCalls() const {
  // Before initialize has made the queue, this is an empty WindowCalls.
  return calls_ ? calls_->handle() : desktop::WindowCalls();
}

bool CSorrelmedeDlg::dispatchCommand(int id) {
  const auto found = commands_.handlers.find(id);
  if (found == commands_.handlers.end()) return false;
  // A known id is refused while waiting() holds; an unknown id answers false earlier, so the
  // caller can tell the two apart.
  if (waiting()) {
    prompter_->inform(desktop::kWaitingRefusal, MessageIcon::Question);
    return true;
  }
  // A copy: a handler may run a modal loop in which the window closes.
  const auto handler = found->second;
  // An empty handler is a known command that does nothing, and it still answers true.
  if (handler) handler(*this);
  return true;
}

bool CSorrelmedeDlg::knowsCommand(int id) const { return commands_.handlers.count(id) != 0; }

bool CSorrelmedeDlg::hasCommandHandler(int id) const {
  const auto found = commands_.handlers.find(id);
  return found != commands_.handlers.end() && static_cast<bool>(found->second);
}

std::vector<int> CSorrelmedeDlg::commandIds() const {
  std::vector<int> ids;
  for (const auto& [id, handler] : commands_.handlers) ids.push_back(id);
  return ids;
}

void CSorrelmedeDlg::waitInBackground(const std::string& text, std::function<bool(const WorkerLoop&)> work,
                                      std::function<void()> then) {
  // Nothing is shown when there is no call queue or the waiter does not start; endWaiting is
  // handed over with the queue's handle to drop the notice when the wait ends.
  if (!calls_ || !threads_.waiter().start(std::move(work), std::move(then), [this] { endWaiting(); }, calls_->handle())) return;
  waitingNotice_ = std::make_unique<WaitingWindow>(text);
  waitingNotice_->show(window_);
}

void CSorrelmedeDlg::endWaiting() { waitingNotice_.reset(); }

HWND CSorrelmedeDlg::waitingNotice() const { return waitingNotice_ ? waitingNotice_->window() : nullptr; }

void CSorrelmedeDlg::showPreviewText() { qevSetItemText(window_, kPreviewPane, previewText_); }

void CSorrelmedeDlg::showHelpPane() {
  helpPaneFlag_ = 1;
  ShowWindow(control(kPreviewPane), SW_HIDE);
  ShowWindow(control(kHelpPane), SW_SHOW);
}

void CSorrelmedeDlg::setProgressRange(int maximum) {
  SendMessageW(control(kProgressBar), PBM_SETRANGE32, 0, maximum);
}

void CSorrelmedeDlg::setProgressPosition(int position) {
  SendMessageW(control(kProgressBar), PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void CSorrelmedeDlg::onNotify(const NMHDR& header, LPARAM lParam) {
  // Only the record list's notifications are handled here; handle answers 0 for all of them.
  if (static_cast<int>(header.idFrom) != kRecordList) return;
  switch (header.code) {
    // iItem is -1 for a click off any row, and onRecordRowClicked ignores it.
    case NM_CLICK: onRecordRowClicked(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem); break;
    case NM_RCLICK: {
      POINT at{};
      // GetCursorPos gives screen coordinates, as the menu tracking needs.
      GetCursorPos(&at);
      onRecordContextMenu(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem, at);
      break;
    }
    case LVN_COLUMNCLICK: onRecordHeaderClicked(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem); break;
    default: break;
  }
}

void CSorrelmedeDlg::onRecordRowClicked(int row) {
  // Rows outside the list, -1 included, are ignored.
  if (row < 0 || row >= records_.rows()) return;
  if (helpPaneFlag_ == 1) {
    helpPaneFlag_ = 0;
    ShowWindow(control(kHelpPane), SW_HIDE);
    ShowWindow(control(kPreviewPane), SW_SHOW);
  }
  // The pane is cleared and shown first, so the old preview is gone while the new text is being
  // built.
  setPreviewText({});
  showPreviewText();
  // Stored columns 6, 2 and 7 feed the preview; column 7 is the record id that the context menu
  // also reads.
  setPreviewText(qevRecordPreviewText(records_.storedText(row, 6), records_.storedText(row, 2),
                                      records_.storedText(row, 7)));
  showPreviewText();
}

void CSorrelmedeDlg::onRecordContextMenu(int row, POINT screenPoint) {
  if (row < 0 || row >= records_.rows()) return;
  const std::string recordId = records_.storedText(row, 7);
  // A path that is found becomes the program-wide selected path; an id that is empty, too long or
  // not found leaves the previous path in place.
  if (!recordId.empty() && recordId.size() <= kMaxRecordIdLength) {
    std::u16string path;
    if (qevGetRecordPath(recordId, path) == 1) qevSelectedPath().set(path);
  }
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kOpenContainingFolder, qevToWindowText(desktop::kOpenFolderCaption).c_str());
  const int chosen = desktop_.trackMenu(menu, window_, screenPoint);
  DestroyMenu(menu);
  // The chosen command arrives after this notification has been answered.
  if (chosen != 0) PostMessageW(window_, WM_COMMAND, MAKEWPARAM(chosen, BN_CLICKED), 0);
}

void CSorrelmedeDlg::onRecordHeaderClicked(int column) {
  // The sort key changes first, then the query runs with the range buttons disabled for its whole
  // length.
  qevSortKeys().clickHeader(column);
  setRangeButtonsEnabled(false);
  qevQueryRecords(qevRangeCode());
  setRangeButtonsEnabled(true);
}

void CSorrelmedeDlg::onSize(int width, int height) {
  // The first size event comes while the window is being created: the initial places stand.
  if (++sizeEvents_ == 1) return;
  const auto placeOf = [this](HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
    return place;
  };
  if (HWND list = control(kRecordList)) {
    const RECT at = placeOf(list);
    // The list keeps its left and top and fills the width less equal margins (left 12 in a client
    // 900 wide gives 876), never going below 0.
    MoveWindow(list, at.left, at.top, std::max(0, width - 2 * static_cast<int>(at.left)),
               std::max(0, height - static_cast<int>(at.top) - desktop::kListBottomMargin), TRUE);
  }
  for (const int id : {kPreviewPane, kHelpPane}) {
    if (HWND pane = control(id)) {
      const RECT at = placeOf(pane);
      // Both panes keep a fixed distance from the bottom and a fixed height; only their top and
      // width change.
      MoveWindow(pane, at.left, height - desktop::kPaneTopFromBottom, std::max(0, width - 2 * static_cast<int>(at.left)),
                 desktop::kPaneHeight, TRUE);
    }
  }
  // Followers are moved again after the panes, without being remembered a second time.
  for (const auto& [id, follower] : placeFollowers_) followPlaceOf(id, follower, false);
}

void CSorrelmedeDlg::followPlaceOf(int id, HWND follower) { followPlaceOf(id, follower, true); }

void CSorrelmedeDlg::followPlaceOf(int id, HWND follower, bool remember) {
  HWND place = control(id);
  if (place == nullptr || follower == nullptr) return;
  RECT at{};
  GetWindowRect(place, &at);
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&at), 2);
  MoveWindow(follower, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
  // A remembered follower is placed again on every later resize.
  if (remember) placeFollowers_.emplace_back(id, follower);
}

HMENU CSorrelmedeDlg::createMoreCommandsMenu() const {
  HMENU menu = CreatePopupMenu();
  for (const desktop::MoreCommand& command : desktop::kMoreCommands) {
    // A null caption marks a separator.
    if (command.caption == nullptr) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    // A command without a handler is shown greyed, and a check-box command shows its box's check
    // state.
    UINT flags = MF_STRING | (hasCommandHandler(command.id) ? MF_ENABLED : MF_GRAYED);
    HWND box = control(command.id);
    if (isCheckBox(box) && qevIsChecked(box)) flags |= MF_CHECKED;
    AppendMenuW(menu, flags, static_cast<UINT_PTR>(command.id), qevToWindowText(command.caption).c_str());
  }
  return menu;
}

void CSorrelmedeDlg::chooseMoreCommand(int id) {
  HWND box = control(id);
  // The box is toggled before dispatch, as a click on it would be, so the handler reads the new
  // state.
  if (isCheckBox(box)) qevSetChecked(box, !qevIsChecked(box));
  dispatchCommand(id);
}

void CSorrelmedeDlg::openMoreCommandsMenu() {
  RECT button{};
  GetWindowRect(control(kMoreCommandsButtonId), &button);
  HMENU menu = createMoreCommandsMenu();
  const int chosen = desktop_.trackMenu(menu, window_, POINT{button.left, button.bottom});
  DestroyMenu(menu);
  // 0 means the menu was dismissed.
  if (chosen != 0) chooseMoreCommand(chosen);
}

void CSorrelmedeDlg::setRangeButtonsEnabled(bool enabled) {
  for (const int id : desktop::kRangeButtons) EnableWindow(control(id), enabled ? TRUE : FALSE);
}

void CSorrelmedeDlg::fillFilterListsOnce() {
  // Filled once only; later calls change nothing.
  if (filterListsFilled_) return;
  for (std::size_t i = 0; i < desktop::kFilterLists.size(); ++i) {
    HWND list = control(desktop::kFilterLists[i]);
    // filterLists_ is indexed like kFilterLists: entry i fills the drop-down kFilterLists[i].
    for (const std::string& text : filterLists_[i]) {
      SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(qevToWindowText(text).c_str()));
    }
  }
  filterListsFilled_ = true;
}

void CSorrelmedeDlg::showRecordRows(std::vector<RecordRow> usedEntries) { records_.replaceRows(std::move(usedEntries)); }

bool CSorrelmedeDlg::runOnWindowThread(const std::function<void()>& work) {
  // False when there is no queue or call() does not take the work.
  return calls_ && calls_->handle().call(work);
}

bool CSorrelmedeDlg::onWindowThread() const { return calls_ && calls_->handle().onWindowThread(); }
