/*
 * Creates, places and drives the monitor-log view on top of the main window's own controls. create
 * makes two host windows of a private class as children of the main window: one holds the list
 * view and one holds the query panel. Their notifications reach the view through GWLP_USERDATA,
 * and create also subclasses the main window for WM_SIZE and the keyword's edit for Enter.
 * bringIntoPlace and bringRecordListBack swap the view with the record list and panes by showing
 * and hiding them, while place copies the record list's and help pane's rectangles to the hosts.
 * reload keeps the queried rows in rows_ in the same order as the list, which the check and row
 * readers depend on.
 */
#include "desktop_win32/monitor_log_view.h"

#include <commctrl.h>

#include <array>

#include "desktop/command_ids.h"
#include "desktop_win32/controls.h"
#include "desktop_win32/report_list.h"
#include "desktop_win32/win32_text.h"
#include "maintenance/logs/monitor_log_choices.h"
#include "desktop/monitor_log_view_texts.h"

using namespace command_id;

namespace {

// Registered once by registerHostClass; both hosts use this class.
constexpr const wchar_t* kHostClass = L"SorrelmedeMonitorLogHost";
constexpr int kListId = 1;
// The query panel's height; the window's own query controls go in a row below it.
constexpr int kPanelHeight = 64;
constexpr int kQueryRowGap = 8;
constexpr int kChoiceLabelWidth = 76;
constexpr int kChoiceListWidth = 120;
constexpr int kBackButtonWidth = 110;

// The main window's controls the query shows below its lists, with their places in that row.
struct QueryControl {
  int id;
  int width;
  int height;
};
// Laid out left to right from the help pane's left edge, each followed by kQueryRowGap, so the
// first two start at pane.left and pane.left + 88.
constexpr std::array kQueryControls = {
    QueryControl{kRefillFilters, 80, 24},       QueryControl{kFilterDefaults, 80, 24},
    QueryControl{kShowWhitelistFiles, 120, 20}, QueryControl{kShowSuspiciousFiles, 110, 20},
    QueryControl{kShowTrojanFiles, 120, 20},    QueryControl{kWhitelist, 100, 26},
    QueryControl{kReportSuspicious, 110, 26}};

bool registerHostClass() {
  // A function-local static, so registration runs once however many views are made, and a failed
  // registration is not tried again.
  static const bool registered = [] {
    WNDCLASSW host{};
    host.style = CS_HREDRAW | CS_VREDRAW;
    host.lpfnWndProc = DefWindowProcW;  // replaced per window once its view is attached
    host.hInstance = GetModuleHandleW(nullptr);
    host.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // COLOR_BTNFACE + 1 is the Win32 way of giving a system colour as a class background brush.
    host.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    host.lpszClassName = kHostClass;
    return RegisterClassW(&host) != 0;
  }();
  return registered;
}

// Turns the control's screen rectangle into the parent's client coordinates; MapWindowPoints
// treats the RECT as two points.
RECT placeIn(HWND parent, HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// Every child starts as a 10 by 10 window at the origin and is sized later by place. WS_CHILD is
// always added to the style.
HWND makeChild(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, DWORD extendedStyle,
               int id, HFONT font) {
  HWND child = CreateWindowExW(extendedStyle, windowClass, qevToWindowText(text).c_str(), WS_CHILD | style, 0, 0, 10,
                               10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  // Uses the main window's font so the new controls match the dialog's own.
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

// Clears both sort flags on every column, then sets one flag on order.column only, so at most one
// header shows an arrow.
void setSortArrow(HWND list, const MonitorLogOrder& order) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  for (int column = 0; column < monitor_log_column::kCount; ++column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (column == order.column) item.fmt |= order.descending ? HDF_SORTDOWN : HDF_SORTUP;
    SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
  }
}

}  // namespace

MonitorLogView::MonitorLogView(CSorrelmedeDlg& window) : window_(window) {}

MonitorLogView::~MonitorLogView() { closing(); }

// Runs from the destructor and as the attachment's closing override. After a first call every
// handle is nullptr, so a second call does nothing.
void MonitorLogView::closing() {
  // The subclass is added in create together with listHost_, so a view that was never created has
  // no subclass to remove.
  if (listHost_ != nullptr && window_.window() != nullptr) {
    RemoveWindowSubclass(window_.window(), windowSizeProcedure, 1);
  }
  for (HWND* host : {&listHost_, &panel_}) {
    if (*host != nullptr && IsWindow(*host)) {
      // The back pointer is cleared before destruction, so messages sent while the host dies fall
      // through to DefWindowProcW in hostProcedure.
      SetWindowLongPtrW(*host, GWLP_USERDATA, 0);
      DestroyWindow(*host);
    }
    *host = nullptr;
  }
  // The hosts' children are destroyed with them; only their handles are forgotten here.
  list_ = nullptr;
  groupBox_ = nullptr;
  backButton_ = nullptr;
  queryRow_.clear();
  inPlace_ = false;
}

// Finds the view through GWLP_USERDATA. It is null once closing has cleared it.
LRESULT CALLBACK MonitorLogView::hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = reinterpret_cast<MonitorLogView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (view != nullptr && message == WM_NOTIFY) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    // Only the list view's column clicks are taken here; every other notification falls through to
    // DefWindowProcW.
    if (header.hwndFrom == view->list_ && header.code == LVN_COLUMNCLICK) {
      view->onHeaderClicked(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
      return 0;
    }
  }
  // lParam != 0 limits this to commands from controls. Such a command comes either from the back
  // button or from a combo box on the panel.
  if (view != nullptr && message == WM_COMMAND && lParam != 0) {
    if (reinterpret_cast<HWND>(lParam) == view->backButton_) {
      // The back button is handled as the window's refresh command, through dispatchCommand,
      // rather than by the view itself.
      if (HIWORD(wParam) == BN_CLICKED) view->window_.dispatchCommand(kRefresh);
    } else {
      // Any other control command is treated as a combo-box notification. Notifications from the
      // back button other than clicks are swallowed.
      view->onChoiceNotification(LOWORD(wParam), HIWORD(wParam));
    }
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK MonitorLogView::windowSizeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                    DWORD_PTR view) {
  // The window lays the list and the panes out first; the view then takes their places.
  const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
  auto* self = reinterpret_cast<MonitorLogView*>(view);
  // Only a view in place follows the resize; a hidden view is placed again the next time it is
  // brought into place.
  if (message == WM_SIZE && self->inPlace_) self->place();
  return result;
}

LRESULT CALLBACK MonitorLogView::keywordEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                     DWORD_PTR view) {
  const bool enter = wParam == VK_RETURN;
  // The window's dialog keys would give Enter to its default button (the scan): the keyword's
  // edit keeps it and runs the query.
  if (message == WM_GETDLGCODE && enter) return DefSubclassProc(edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
  // Enter runs the query on key down, and returning 0 keeps the key from the edit.
  if (message == WM_KEYDOWN && enter) {
    reinterpret_cast<MonitorLogView*>(view)->reload();
    return 0;
  }
  if (message == WM_CHAR && wParam == L'\r') return 0;  // no beep
  return DefSubclassProc(edit, message, wParam, lParam);
}

void MonitorLogView::create() {
  // Must come before the hosts are created, which use the class.
  registerHostClass();
  HWND main = window_.window();
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(main, WM_GETFONT, 0, 0));
  const auto makeHost = [&] {
    HWND host = makeChild(main, kHostClass, "", WS_CLIPCHILDREN, 0, 0, font);
    SetWindowLongPtrW(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The class procedure is replaced only after GWLP_USERDATA holds the view.
    SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostProcedure));
    return host;
  };

  // Subclass id 1 matches the RemoveWindowSubclass call in closing; the view pointer is what
  // windowSizeProcedure receives.
  SetWindowSubclass(main, windowSizeProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
  listHost_ = makeHost();
  list_ = makeChild(listHost_, WC_LISTVIEWW, "", LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_TABSTOP | WS_VISIBLE,
                    WS_EX_CLIENTEDGE, kListId, font);
  qevSetUpReportList(list_, desktop::kMonitorLogColumns);
  // The check boxes give each row the state image that isChecked reads and setChecked writes.
  SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
  // Shows the arrow for the starting order before any rows are loaded.
  setSortArrow(list_, order_);

  panel_ = makeHost();
  for (const desktop::ChoiceList& choice : desktop::kMonitorLogChoiceLists) {
    // The window's own list gives way to one in the query, where its notifications arrive; the
    // keyword's list can be typed in.
    if (HWND original = window_.control(choice.id)) DestroyWindow(original);
    // Labels get id -1 and the lists keep the window's ids, so choiceList finds the lists with
    // GetDlgItem on the panel. queryRow_ therefore alternates label and list, which place relies
    // on.
    queryRow_.push_back(makeChild(panel_, L"STATIC", choice.label, SS_RIGHT | SS_CENTERIMAGE | WS_VISIBLE, 0, -1, font));
    // Only the keyword's list is CBS_DROPDOWN, which gives it the edit that GetComboBoxInfo
    // returns below; the other lists only allow picking.
    const DWORD kind = choice.id == kKeywordFilter ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST;
    queryRow_.push_back(makeChild(panel_, L"COMBOBOX", "", kind | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, choice.id, font));
  }
  COMBOBOXINFO keyword{};
  keyword.cbSize = sizeof(keyword);
  // hwndItem is the combo box's edit control.
  if (GetComboBoxInfo(choiceList(kKeywordFilter), &keyword) && keyword.hwndItem != nullptr) {
    SetWindowSubclass(keyword.hwndItem, keywordEditProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  // Given the id kRefresh, although hostProcedure recognises this button by its handle.
  backButton_ = makeChild(panel_, L"BUTTON", desktop::kBackToRecordsCaption, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE,
                          0, kRefresh, font);
  // Last, so it lies below the lists.
  groupBox_ = makeChild(panel_, L"BUTTON", desktop::kMonitorLogQueryCaption, BS_GROUPBOX | WS_VISIBLE, 0, -1, font);
  // The window's own buttons take the view's captions, and they keep them after the record list
  // comes back.
  qevSetItemText(window_.window(), kWhitelist, desktop::kWhitelistCaption);
  qevSetItemText(window_.window(), kReportSuspicious, desktop::kReportCaption);
}

// Copies places instead of computing them. The hosts take the record list's and help pane's
// current rectangles, so the window's own layout, which windowSizeProcedure runs first, decides
// them.
void MonitorLogView::place() {
  HWND main = window_.window();
  const RECT list = placeIn(main, window_.control(kRecordList));
  MoveWindow(listHost_, list.left, list.top, list.right - list.left, list.bottom - list.top, TRUE);
  // The list fills its host, whose client area starts at 0,0.
  MoveWindow(list_, 0, 0, list.right - list.left, list.bottom - list.top, TRUE);

  const RECT pane = placeIn(main, window_.control(kHelpPane));
  const int width = pane.right - pane.left;
  MoveWindow(panel_, pane.left, pane.top, width, kPanelHeight, TRUE);
  MoveWindow(groupBox_, 0, 0, width, kPanelHeight, TRUE);
  // Label-and-list pairs run across the panel: a label of 76 plus a gap of 4, then a list of 120
  // plus a gap of 8, so the second label starts at 8 + 80 + 128 = 216.
  int x = kQueryRowGap;
  for (std::size_t i = 0; i < queryRow_.size(); ++i) {
    const bool label = i % 2 == 0;
    const int childWidth = label ? kChoiceLabelWidth : kChoiceListWidth;
    // A drop-down's height is that of its open list.
    MoveWindow(queryRow_[i], x, 26, childWidth, label ? 24 : 200, TRUE);
    x += childWidth + (label ? 4 : kQueryRowGap);
  }
  // With four choice lists, the back button lands at x = 8 + 4 × 208 = 840.
  MoveWindow(backButton_, x, 24, kBackButtonWidth, 26, TRUE);
  x = pane.left;
  for (const QueryControl& control : kQueryControls) {
    // The row below the panel, at pane.top + 64 + 8.
    MoveWindow(window_.control(control.id), x, pane.top + kPanelHeight + kQueryRowGap, control.width, control.height,
               TRUE);
    x += control.width + kQueryRowGap;
  }
}

void MonitorLogView::showQueryControls(bool show) {
  for (const QueryControl& control : kQueryControls) {
    HWND button = window_.control(control.id);
    ShowWindow(button, show ? SW_SHOW : SW_HIDE);
    // Raised to the top so they are not drawn behind the other children they now overlap.
    if (show) SetWindowPos(button, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

void MonitorLogView::bringIntoPlace() {
  // A view already in place returns at once and keeps its rows and check marks.
  if (inPlace_) return;
  if (list_ == nullptr) create();
  inPlace_ = true;
  // Placed from the record list's and help pane's rectangles, which keep their values while those
  // controls are hidden.
  place();
  for (const int id : {kRecordList, kPreviewPane, kHelpPane}) ShowWindow(window_.control(id), SW_HIDE);
  ShowWindow(listHost_, SW_SHOW);
  ShowWindow(panel_, SW_SHOW);
  showQueryControls(true);
  // The choices are read only once; later calls keep the operator's picks unless 1045 refills
  // them.
  if (!choicesFilled_) fillChoices();
  // Every call that gets this far loads the rows again.
  reload();
}

void MonitorLogView::bringRecordListBack() {
  if (!inPlace_) return;
  inPlace_ = false;
  ShowWindow(listHost_, SW_HIDE);
  ShowWindow(panel_, SW_HIDE);
  showQueryControls(false);
  ShowWindow(window_.control(kRecordList), SW_SHOW);
  // helpPaneFlag 1 shows the help pane and any other value shows the preview pane; the view does
  // not record which of the two it hid.
  const bool help = window_.helpPaneFlag() == 1;
  ShowWindow(window_.control(kHelpPane), help ? SW_SHOW : SW_HIDE);
  ShowWindow(window_.control(kPreviewPane), help ? SW_HIDE : SW_SHOW);
}

// Null before create has made the panel and after closing.
HWND MonitorLogView::choiceList(int id) const { return panel_ == nullptr ? nullptr : GetDlgItem(panel_, id); }

MonitorLogFilter MonitorLogView::filter() const {
  const auto chosen = [this](int id) {
    const std::string text = qevWindowText(choiceList(id));
    // The any-choice text becomes an empty field.
    return text == desktop::kAnyChoiceText ? std::string() : text;
  };
  // The display-filter boxes are the main window's controls, not the panel's.
  const auto checked = [this](int id) { return qevIsChecked(window_.control(id)); };
  MonitorLogFilter filter;
  filter.serverIp = chosen(kServerFilter);
  filter.action = chosen(kActionFilter);
  filter.category = chosen(kKindFilter);
  filter.keyword = chosen(kKeywordFilter);
  filter.whitelistFiles = checked(kShowWhitelistFiles);
  filter.suspiciousFiles = checked(kShowSuspiciousFiles);
  filter.trojanFiles = checked(kShowTrojanFiles);
  return filter;
}

void MonitorLogView::reload() {
  std::vector<MonitorLogRow> rows;
  // Any answer other than 1 keeps the shown rows and the list as they were.
  if (qevLoadMonitorLog(filter(), order_, rows) != 1) return;
  rows_ = std::move(rows);
  std::vector<std::vector<std::string>> texts;
  texts.reserve(rows_.size());
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    // Column 0 is the row number counted from 1, such as "1" or "2"; the other cells come from the
    // stored row.
    std::vector<std::string> cells{std::to_string(row + 1)};
    for (int column = 1; column < monitor_log_column::kCount; ++column) {
      cells.push_back(qevMonitorLogCellText(rows_[row], column));
    }
    texts.push_back(std::move(cells));
  }
  // rows_ and the list now hold the same rows in the same order, which isChecked, setAllChecked
  // and viewRows depend on.
  qevFillReportList(list_, texts);
}

void MonitorLogView::fillChoices() {
  MonitorLogChoices choices;
  qevLoadMonitorLogChoices(choices);  // lists that could not be read offer "（全部）" alone
  // Matched to kMonitorLogChoiceLists by index, so both must give server ip, action, category and
  // keyword in this order.
  const std::array values = {&choices.serverIps, &choices.actions, &choices.categories, &choices.keywords};
  for (std::size_t i = 0; i < desktop::kMonitorLogChoiceLists.size(); ++i) {
    std::vector<std::string> items{desktop::kAnyChoiceText};
    items.insert(items.end(), values[i]->begin(), values[i]->end());
    HWND list = choiceList(desktop::kMonitorLogChoiceLists[i].id);
    qevFillDropDown(list, items);
    // Index 0 is the any-choice entry placed first above.
    qevSelectDropDown(list, 0);
  }
  choicesFilled_ = true;
}

void MonitorLogView::refillChoices() {
  // The refill button is disabled while the lists are read and enabled again afterwards.
  HWND refill = window_.control(kRefillFilters);
  EnableWindow(refill, FALSE);
  fillChoices();
  EnableWindow(refill, TRUE);
  reload();
}

void MonitorLogView::chooseDefaults() {
  for (const desktop::ChoiceList& choice : desktop::kMonitorLogChoiceLists) {
    HWND list = choiceList(choice.id);
    // Index 0 selects the any-choice entry; an empty list gets no selection (-1).
    qevSelectDropDown(list, qevDropDownCount(list) > 0 ? 0 : -1);
  }
  reload();
}

void MonitorLogView::onHeaderClicked(int column) {
  // clickHeader decides the column and the direction; the arrow and the rows then follow it.
  order_.clickHeader(column);
  setSortArrow(list_, order_);
  reload();
}

void MonitorLogView::onChoiceNotification(int id, int notification) {
  if (notification == CBN_SELCHANGE) {
    // A typed-in list's text follows the choice only after this notification: take it now.
    HWND list = choiceList(id);
    const int chosen = qevDropDownSelection(list);
    if (id == kKeywordFilter && chosen >= 0) {
      const auto length = SendMessageW(list, CB_GETLBTEXTLEN, chosen, 0);
      // Sized for the text plus its terminating null, then cut back to the text; a negative length
      // gives an empty text.
      std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
      SendMessageW(list, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
      SetWindowTextW(list, text.c_str());
    }
    reload();
  } else if (notification == CBN_KILLFOCUS && id == kKeywordFilter) {
    reload();  // the keyword was typed
  }
}

std::string MonitorLogView::text(int row, int column) const { return qevReportListText(list_, row, column); }

bool MonitorLogView::isChecked(int row) const {
  // Rows outside the loaded ones, or a list not yet made, read as unchecked.
  if (list_ == nullptr || row < 0 || row >= rows()) return false;
  const LRESULT state = SendMessageW(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
  // The state-image index sits in bits 12 to 15, where 1 means unchecked and 2 means checked; for
  // example, state 0x2000 gives 2.
  return ((static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

void MonitorLogView::setChecked(int row, bool checked) {
  if (list_ == nullptr || row < 0 || row >= rows()) return;
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  // INDEXTOSTATEIMAGEMASK(2) is 0x2000, the checked image, and 1 gives 0x1000.
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
  SendMessageW(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void MonitorLogView::setAllChecked(bool checked) {
  // Counts rows from rows_, not from the list's item count, relying on both matching.
  for (int row = 0; row < rows(); ++row) setChecked(row, checked);
}

std::vector<ViewRow> MonitorLogView::viewRows() const {
  using namespace monitor_log_column;
  std::vector<ViewRow> view;
  view.reserve(rows_.size());
  // Check marks come from the list, but the path, category and key come from the stored row rather
  // than the list's text.
  for (int row = 0; row < rows(); ++row) {
    const MonitorLogRow& stored = rows_[static_cast<std::size_t>(row)];
    view.push_back({isChecked(row), qevMonitorLogCellText(stored, kPath), qevMonitorLogCellText(stored, kCategory),
                    qevMonitorLogCellText(stored, kKey)});
  }
  return view;
}
