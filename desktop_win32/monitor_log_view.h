#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "desktop_win32/main_dialog.h"
#include "maintenance/logs/monitor_log_query.h"
#include "maintenance/report/view_row.h"

// The monitor-log view of the main window: the imported rows of table fmlog in a list with check
// boxes in the record list's place, and the log query "日志分析查询" in the place of the panes
// below it: the drop-down lists 1023 (server ip), 1025 (action), 1027 (category) and 1028
// (keyword, editable; Enter there runs the query, not the window's default button), the buttons
// 1045 and 1033, the display filter boxes 1075, 1076, 1072 and
// the commands 1061 and 1087 as buttons, and "返回记录列表", which gives the refresh 1047. Choosing in a list (or leaving the keyword) reloads the
// view; a header click sorts it. In place, it follows the list's and the panes' places when the
// window is resized. Made on first use; everything runs on the window's thread.
class MonitorLogView : public CSorrelmedeDlg::Attachment {
 public:
  explicit MonitorLogView(CSorrelmedeDlg& window);
  ~MonitorLogView() override;

  // Brings the view into place (at the list's and the panes' places as they stand), loading it
  // (the choice lists too, the first time); a view already in place keeps its rows and marks.
  void bringIntoPlace();
  // Brings the record list and its pane back.
  void bringRecordListBack();
  bool inPlace() const { return inPlace_; }

  // Loads the rows for the query and order as they stand; a failed load keeps the rows.
  void reload();
  // 1045: the choice lists anew from fmlog, each led by "（全部）", which is then chosen.
  void refillChoices();
  // 1033: "（全部）" in every list, then a reload.
  void chooseDefaults();
  // A click on a column's header: sorted by it, the same again turns the order round.
  void onHeaderClicked(int column);

  // The query as the controls set it: "（全部）" or an empty keyword leaves a field free.
  MonitorLogFilter filter() const;
  const MonitorLogOrder& order() const { return order_; }

  int rows() const { return static_cast<int>(rows_.size()); }
  // The text of a cell as the list shows it; column 0 is the row number from 1.
  std::string text(int row, int column) const;
  bool isChecked(int row) const;
  void setChecked(int row, bool checked);
  void setAllChecked(bool checked);
  // What the whitelist and report commands read of every row, in list order.
  std::vector<ViewRow> viewRows() const;

  HWND list() const { return list_; }
  HWND queryPanel() const { return panel_; }
  // A list of the query (1023, 1025, 1027, 1028); nullptr before the view was first in place.
  HWND choiceList(int id) const;

  void closing() override;

 private:
  static LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK windowSizeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                              DWORD_PTR view);
  static LRESULT CALLBACK keywordEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                               DWORD_PTR view);
  void create();
  void place();
  void showQueryControls(bool show);
  void fillChoices();
  void onChoiceNotification(int id, int notification);

  CSorrelmedeDlg& window_;
  HWND listHost_ = nullptr;
  HWND list_ = nullptr;
  HWND panel_ = nullptr;
  HWND groupBox_ = nullptr;
  HWND backButton_ = nullptr;
  std::vector<HWND> queryRow_;  // label, list, label, list...
  std::vector<MonitorLogRow> rows_;
  MonitorLogOrder order_;
  bool inPlace_ = false;
  bool choicesFilled_ = false;
};
