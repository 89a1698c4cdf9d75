/*
 * Swaps the main window's record list and lower panes for a monitor-log table and a query panel,
 * built mostly from controls the window already owns. Both widgets start hidden and follow the
 * places of the record list and the help pane. bringIntoPlace hides the window's originals and
 * shows the view, and bringRecordListBack does the reverse. Header clicks and changes in the
 * choice lists and display boxes all end in reload(). reload() reads filter() and order_ and
 * replaces the model's rows only when the load succeeds. The choice lists are filled on the first
 * bringIntoPlace.
 */
#include "console/monitor_log_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <array>

#include "desktop/command_ids.h"
#include "console/list_view_setup.h"
#include "console/monitor_log_model.h"
#include "console/sorrelmede_dlg.h"
#include "maintenance/logs/monitor_log_choices.h"
#include "desktop/monitor_log_view_texts.h"

using namespace command_id;

namespace {

constexpr std::array kDisplayFilters = {kShowWhitelistFiles, kShowSuspiciousFiles, kShowTrojanFiles};

// Buttons of the query panel that give commands of the window.
struct PanelButton {
  const char* caption;
  int command;
};
// Only these three buttons belong to the panel. Their clicks go through the window's command
// table, and the back button sends kRefresh.
constexpr std::array kPanelButtons = {PanelButton{desktop::kWhitelistCaption, kWhitelist},
                                      PanelButton{desktop::kReportCaption, kReportSuspicious},
                                      PanelButton{desktop::kBackToRecordsCaption, kRefresh}};

// A missing list and the "any" choice both give an empty string, which leaves that field of the
// filter free.
std::string chosenText(const QComboBox* list) {
  if (list == nullptr) return {};
  const std::string text = list->currentText().toStdString();
  return text == desktop::kAnyChoiceText ? std::string() : text;
}

// A missing control, or one that is not a button, reads as unchecked.
bool isChecked(const CSorrelmedeDlg& window, int id) {
  const auto* box = qobject_cast<const QAbstractButton*>(window.control(id));
  return box != nullptr && box->isChecked();
}

void setChoices(QComboBox& list, const std::vector<std::string>& values) {
  // Without the blocker, clear, each addItem and setCurrentIndex would fire currentIndexChanged
  // and reload the view many times.
  const QSignalBlocker quiet(list);
  list.clear();
  list.addItem(QString::fromUtf8(desktop::kAnyChoiceText));
  for (const std::string& value : values) list.addItem(QString::fromStdString(value));
  list.setCurrentIndex(0);
}

}  // namespace

// The window becomes the QObject parent, so qevMonitorLogView finds this view and it is destroyed
// with the window.
MonitorLogView::MonitorLogView(CSorrelmedeDlg& window) : QObject(&window), window_(window) {
  buildTable();
  buildPanel();
  connectChoices();
}

void MonitorLogView::buildTable() {
  model_ = new MonitorLogModel(this);
  table_ = new QTableView(&window_);
  qevSetUpListView(*table_, *model_);
  QHeaderView* header = table_->horizontalHeader();
  header->setSortIndicatorShown(true);
  header->setSortIndicator(order_.column, Qt::DescendingOrder);
  // Sorting happens in the load: a click updates order_ and the sort indicator, then reloads rows
  // in the new order.
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
    order_.clickHeader(column);
    table_->horizontalHeader()->setSortIndicator(order_.column,
                                                 order_.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    reload();
  });
  table_->hide();
  window_.followPlaceOf(kRecordList, table_);
}

void MonitorLogView::buildPanel() {
  panel_ = new QGroupBox(QString::fromUtf8(desktop::kMonitorLogQueryCaption), &window_);
  auto* grid = new QGridLayout(panel_);
  // Each choice list takes two grid columns (label, then list), even when the list control is
  // missing. For example, four lists fill columns 0 to 7, and the two buttons go into 8 and 9.
  int column = 0;
  for (const desktop::ChoiceList& choice : desktop::kMonitorLogChoiceLists) {
    grid->addWidget(new QLabel(QString::fromUtf8(choice.label), panel_), 0, column++);
    if (QComboBox* list = choiceList(choice.id)) {
      list->setMinimumWidth(140);
      grid->addWidget(list, 0, column);
      list->show();
    }
    ++column;
  }
  for (const int id : {kRefillFilters, kFilterDefaults}) {
    if (QWidget* button = window_.control(id)) {
      grid->addWidget(button, 0, column++);
      button->show();
    }
  }
  // The display boxes sit in row 1, each spanning two columns: 0, 2 and 4.
  int boxColumn = 0;
  for (const int id : kDisplayFilters) {
    if (QWidget* box = window_.control(id)) {
      grid->addWidget(box, 1, boxColumn, 1, 2);
      box->show();
    }
    boxColumn += 2;
  }
  // Puts the panel buttons at the right end of row 1. If column ends at 10, the three buttons take
  // columns 7, 8 and 9.
  int buttonColumn = column - static_cast<int>(kPanelButtons.size());
  for (const PanelButton& panelButton : kPanelButtons) {
    auto* button = new QPushButton(QString::fromUtf8(panelButton.caption), panel_);
    const int command = panelButton.command;
    // Goes through dispatchCommand, so the handler installed for the id runs, wrapped by any rule
    // applied to it.
    connect(button, &QPushButton::clicked, &window_, [this, command] { window_.dispatchCommand(command); });
    grid->addWidget(button, 1, buttonColumn++);
  }
  // The stretch on an empty row 2 keeps the two used rows packed at the top of the panel.
  grid->setRowStretch(2, 1);
  panel_->hide();
  window_.followPlaceOf(kHelpPane, panel_);
}

void MonitorLogView::connectChoices() {
  for (const desktop::ChoiceList& choice : desktop::kMonitorLogChoiceLists) {
    QComboBox* list = choiceList(choice.id);
    if (list == nullptr) continue;
    if (choice.id == kKeywordFilter) {
      // The keyword may be typed: the view follows once it is entered or the box is left.
      list->setEditable(true);
      // NoInsert keeps typed keywords out of the list, so it still holds only the values read from
      // the log.
      list->setInsertPolicy(QComboBox::NoInsert);
      connect(list, &QComboBox::activated, this, [this] { reload(); });
      connect(list->lineEdit(), &QLineEdit::editingFinished, this, [this] { reload(); });
    } else {
      connect(list, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    }
  }
}

QComboBox* MonitorLogView::choiceList(int id) const { return qobject_cast<QComboBox*>(window_.control(id)); }

void MonitorLogView::bringIntoPlace() {
  if (inPlace_) return;
  inPlace_ = true;
  window_.control(kRecordList)->hide();
  window_.control(kPreviewPane)->hide();
  window_.control(kHelpPane)->hide();
  table_->show();
  panel_->show();
  table_->setFocus();
  // Fills the lists before the first reload, so that reload sees each list set to its "any" entry.
  if (!choicesFilled_) fillChoices();
  reload();
}

void MonitorLogView::bringRecordListBack() {
  if (!inPlace_) return;
  inPlace_ = false;
  table_->hide();
  panel_->hide();
  window_.control(kRecordList)->show();
  // A help pane flag of 1 shows the help pane; any other value shows the preview pane.
  const bool help = window_.helpPaneFlag() == 1;
  window_.control(kHelpPane)->setVisible(help);
  window_.control(kPreviewPane)->setVisible(!help);
}

MonitorLogFilter MonitorLogView::filter() const {
  MonitorLogFilter filter;
  filter.serverIp = chosenText(choiceList(kServerFilter));
  filter.action = chosenText(choiceList(kActionFilter));
  filter.category = chosenText(choiceList(kKindFilter));
  filter.keyword = chosenText(choiceList(kKeywordFilter));
  filter.whitelistFiles = isChecked(window_, kShowWhitelistFiles);
  filter.suspiciousFiles = isChecked(window_, kShowSuspiciousFiles);
  filter.trojanFiles = isChecked(window_, kShowTrojanFiles);
  return filter;
}

void MonitorLogView::reload() {
  std::vector<MonitorLogRow> rows;
  // Only a result of 1 counts as success; any other result leaves the model's rows as they were.
  if (qevLoadMonitorLog(filter(), order_, rows) == 1) model_->replaceRows(std::move(rows));
}

void MonitorLogView::fillChoices() {
  MonitorLogChoices choices;
  qevLoadMonitorLogChoices(choices);  // lists that could not be read offer "（全部）" alone
  // This order must match kMonitorLogChoiceLists: server ip, action, category, keyword.
  const std::array values = {&choices.serverIps, &choices.actions, &choices.categories, &choices.keywords};
  for (std::size_t i = 0; i < desktop::kMonitorLogChoiceLists.size(); ++i) {
    if (QComboBox* list = choiceList(desktop::kMonitorLogChoiceLists[i].id)) setChoices(*list, *values[i]);
  }
  choicesFilled_ = true;
}

void MonitorLogView::refillChoices() {
  QWidget* refill = window_.control(kRefillFilters);
  // The refill button stays disabled while the lists are read again; the reload after it applies
  // the reset "any" choices.
  refill->setEnabled(false);
  fillChoices();
  refill->setEnabled(true);
  reload();
}

void MonitorLogView::chooseDefaults() {
  for (const desktop::ChoiceList& choice : desktop::kMonitorLogChoiceLists) {
    if (QComboBox* list = choiceList(choice.id)) {
      const QSignalBlocker quiet(list);
      // Index 0 is the "any" entry once the lists are filled; an empty list gets -1.
      list->setCurrentIndex(list->count() > 0 ? 0 : -1);
      // An editable box can show typed text that differs from its current index, so its edit text
      // is reset as well.
      if (list->isEditable()) list->setEditText(QString::fromUtf8(desktop::kAnyChoiceText));
    }
  }
  reload();
}
