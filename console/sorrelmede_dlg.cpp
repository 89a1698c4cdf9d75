/*
 * Builds and runs the main window: the controls come from the control table, and each button or
 * check box routes its click to dispatchCommand with the control's id. controls_ maps those ids to
 * widgets, and lookups, layout, place followers and the filter lists all rely on it. After the
 * widgets, the constructor installs the window's own commands, then starts the two worker threads
 * and a background waiter, which reach the window through calls_. Resizing stretches the list and
 * the two panes with the window and moves any place followers. The window must stop the workers
 * before it is closed or destroyed.
 */
#include "console/sorrelmede_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>
#include <algorithm>

#include "console/app_icon.h"
#include "desktop/command_ids.h"
#include "desktop/main_window_controls.h"
#include "desktop/more_commands.h"
#include "desktop/record_columns.h"
#include "desktop/record_commands.h"
#include "desktop/vendor_site.h"
#include "console/folder_opener.h"
#include "console/help_pane.h"
#include "console/list_view_setup.h"
#include "console/message_box_prompter.h"
#include "console/more_commands_menu.h"
#include "console/record_list_model.h"
#include "console/waiting_dialog.h"
#include "console/window_texts.h"
#include "maintenance/cleaning/cleaning_pass.h"
#include "maintenance/records/record_query.h"
#include "maintenance/restore/cleaned_rows.h"

using namespace command_id;

namespace {

using desktop::ControlDefinition;
using desktop::ControlKind;
using desktop::kFilterLists;
using desktop::kInitialClientHeight;
using desktop::kInitialClientWidth;
using desktop::kListBottomMargin;
using desktop::kPaneHeight;
using desktop::kPaneLeft;
using desktop::kPaneTopFromBottom;
using desktop::kRangeButtons;
using desktop::kRecordListTop;

constexpr int kCellPadding = 16;  // the cell's margins and the grid line

// Widens a column of the view, never narrows it, so that each of the texts fits whole.
void fitColumn(QTableView& view, const desktop::FittedColumn& fitted) {
  // Starts from the current width, so texts narrower than the column never shrink it. Example:
  // width 80 and a text 100 pixels wide gives 116.
  int width = view.columnWidth(fitted.column);
  for (const char* text : fitted.texts) {
    width = std::max(width, view.fontMetrics().horizontalAdvance(QString::fromUtf8(text)) + kCellPadding);
  }
  view.setColumnWidth(fitted.column, width);
}

QWidget* makeControl(const ControlDefinition& definition, QWidget* parent) {
  const QString label = QString::fromUtf8(definition.label);
  switch (definition.kind) {
    case ControlKind::Button: return new QPushButton(label, parent);
    case ControlKind::CheckBox: return new QCheckBox(label, parent);
    // A drop-down gets no text from its label; its items come later from the filter lists.
    case ControlKind::DropDown: return new QComboBox(parent);
  }
  return nullptr;
}

}  // namespace

CSorrelmedeDlg::Desktop CSorrelmedeDlg::systemDesktop() { return Desktop{qevShowInFolder, qevOpenAddress, true}; }

CSorrelmedeDlg::CSorrelmedeDlg(Prompter* prompter, Workers workers, Desktop desktop, QWidget* parent)
    : QDialog(parent), prompter_(prompter), desktop_(std::move(desktop)), calls_(this) {
  if (prompter_ == nullptr) {
    ownPrompter_ = std::make_unique<MessageBoxPrompter>(this);
    prompter_ = ownPrompter_.get();
  }
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromStdString(desktop::qevMainWindowTitle()));
  resize(kInitialClientWidth, kInitialClientHeight);
  // The controls must exist before the commands are installed and before initialize reaches for
  // the title, list, panes and workers.
  createControls();
  installCommands(ownCommands());
  initialize(workers);
}

// The workers are stopped here as well as in done, so a window destroyed without being closed
// still joins its threads.
CSorrelmedeDlg::~CSorrelmedeDlg() { stopWorkers(); }

void CSorrelmedeDlg::createControls() {
  title_ = new QLabel(QString::fromUtf8(desktop::kTitleCaption), this);
  title_->setGeometry(12, 8, 300, 32);
  controls_[kTitleText] = title_;
  for (const ControlDefinition& definition : desktop::kMainWindowControls) {
    QWidget* widget = makeControl(definition, this);
    widget->setGeometry(definition.x, definition.y, definition.width, definition.height);
    widget->setVisible(definition.visible);
    controls_[definition.id] = widget;
    // Check boxes are buttons too, so they also dispatch their id; drop-downs do not.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      const int id = definition.id;
      connect(button, &QAbstractButton::clicked, this, [this, id] { dispatchCommand(id); });
    }
  }
  if (auto* scan = qobject_cast<QPushButton*>(control(kScan))) scan->setDefault(true);
  moreButton_ = new QPushButton(QString::fromUtf8(desktop::kMoreCommandsCaption), this);
  moreButton_->setGeometry(desktop::kMoreCommandsLeft, desktop::kButtonRowTop, desktop::kMoreCommandsWidth,
                           desktop::kButtonHeight);
  moreMenu_ = qevCreateMoreCommandsMenu(*this);
  moreButton_->setMenu(moreMenu_);
  progress_ = new QProgressBar(this);
  progress_->setGeometry(kPaneLeft, desktop::kProgressTop, kInitialClientWidth - 2 * kPaneLeft, desktop::kProgressHeight);
  progress_->setTextVisible(false);
  // 0 to 100 holds only until setProgressRange sets a new maximum.
  progress_->setRange(0, 100);
  progress_->setValue(0);
  controls_[kProgressBar] = progress_;
  createRecordList();
  createPanes();
}

void CSorrelmedeDlg::createRecordList() {
  records_ = new RecordListModel(this);
  recordView_ = new QTableView(this);
  recordView_->setGeometry(kPaneLeft, kRecordListTop, kInitialClientWidth - 2 * kPaneLeft,
                           kInitialClientHeight - kRecordListTop - kListBottomMargin);
  qevSetUpListView(*recordView_, *records_);
  for (const desktop::FittedColumn& fitted : desktop::qevFittedRecordColumns()) fitColumn(*recordView_, fitted);
  QHeaderView* header = recordView_->horizontalHeader();
  recordView_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(recordView_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    // A click outside any row is passed on as row -1.
    onRecordRowClicked(index.isValid() ? index.row() : -1);
  });
  connect(recordView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
    const QModelIndex index = recordView_->indexAt(position);
    // The position arrives in viewport coordinates and is mapped to screen coordinates for the
    // menu.
    onRecordContextMenu(index.isValid() ? index.row() : -1, recordView_->viewport()->mapToGlobal(position));
  });
  connect(header, &QHeaderView::sectionClicked, this, [this](int column) { onRecordHeaderClicked(column); });
  controls_[kRecordList] = recordView_;

  contextMenu_ = new QMenu(this);
  QAction* openFolder = contextMenu_->addAction(QString::fromUtf8(desktop::kOpenFolderCaption));
  connect(openFolder, &QAction::triggered, this, [this] { dispatchCommand(kOpenContainingFolder); });
}

void CSorrelmedeDlg::createPanes() {
  const int top = kInitialClientHeight - kPaneTopFromBottom;
  const int width = kInitialClientWidth - 2 * kPaneLeft;
  preview_ = new QPlainTextEdit(this);
  preview_->setReadOnly(true);
  preview_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Both panes take the same rectangle, so only one of them may be visible; initialize and
  // showHelpPane hide the preview.
  preview_->setGeometry(kPaneLeft, top, width, kPaneHeight);
  controls_[kPreviewPane] = preview_;
  helpPane_ = new CHelpinfo(this);
  helpPane_->setRemotePages(desktop_.remoteHelpPages);
  helpPane_->setGeometry(kPaneLeft, top, width, kPaneHeight);
  controls_[kHelpPane] = helpPane_;
}

void CSorrelmedeDlg::initialize(const Workers& workers) {
  const QIcon icon = qevApplicationIcon();
  setWindowIcon(icon);
  // SimSun is the face's Latin name; the WenQuanYi face shows the Chinese where neither is there.
  QFont titleFont(QStringList{QString::fromUtf8(desktop::kTitleFontFace), QStringLiteral("SimSun"),
                              QStringLiteral("WenQuanYi Micro Hei")});
  titleFont.setPixelSize(desktop::kTitleFontPixels);
  titleFont.setWeight(QFont::Normal);
  titleFont.setStyleHint(QFont::SansSerif);  // a swiss-family face where 宋体 is missing
  title_->setFont(titleFont);
  // The list starts empty before the workers start, so they never see rows left from earlier.
  records_->replaceRows({});

  threads_.start(*this, *prompter_, calls_.handle(), desktop::qevWindowWorkerBody(*this, workers.scanWatcher),
                 desktop::qevWindowWorkerBody(*this, workers.cleaningWorker));

  helpPaneFlag_ = 1;
  preview_->hide();
  helpPane_->show();
  helpPane_->navigate(desktop::qevVendorHelpAddress());
}

void CSorrelmedeDlg::stopWorkers() {
  // Window calls are closed before the threads are joined, so any queued call made after this
  // point is refused.
  calls_.close();
  threads_.stopAndJoin(*this);
}

void CSorrelmedeDlg::done(int result) {
  stopWorkers();
  QDialog::done(result);
}

void CSorrelmedeDlg::waitInBackground(const std::string& text, std::function<bool(const WorkerLoop&)> work,
                                      std::function<void()> then) {
  // The waiter declines a second wait while one runs, and in that case no notice is created.
  // endWaiting is handed over as the step that closes the notice.
  if (!threads_.waiter().start(std::move(work), std::move(then), [this] { endWaiting(); }, calls_.handle())) return;
  waitingNotice_ = new WaitingDialog(toDisplayText(text), this);
  waitingNotice_->show();
}

void CSorrelmedeDlg::endWaiting() {
  // Does nothing when no notice is shown, so a second call is harmless.
  if (waitingNotice_ == nullptr) return;
  waitingNotice_->finish();
  // Deleted through the event loop, not at once, since this may run while the notice is still
  // handling an event.
  waitingNotice_->deleteLater();
  waitingNotice_ = nullptr;
}

QWidget* CSorrelmedeDlg::control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

void CSorrelmedeDlg::showPreviewText() { preview_->setPlainText(toDisplayText(previewText_)); }

void CSorrelmedeDlg::showHelpPane() {
  helpPaneFlag_ = 1;
  preview_->hide();
  helpPane_->show();
}

void CSorrelmedeDlg::setProgressRange(int maximum) { progress_->setRange(0, maximum); }

void CSorrelmedeDlg::setProgressPosition(int position) { progress_->setValue(position); }

void CSorrelmedeDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  onSize(event->size().width(), event->size().height());
}

void CSorrelmedeDlg::onSize(int width, int height) {
  // The first size event comes while the window is being created: the initial places stand.
  if (++sizeEvents_ == 1) return;
  if (QWidget* list = control(kRecordList)) {
    const QPoint at = list->pos();
    // The left margin is copied to the right: at x = 10 and width 800 the list is 780 wide, and
    // the width is never below 0.
    list->setGeometry(at.x(), at.y(), std::max(0, width - 2 * at.x()), std::max(0, height - at.y() - kListBottomMargin));
  }
  for (const int id : {kPreviewPane, kHelpPane}) {
    if (QWidget* pane = control(id)) {
      const int left = pane->pos().x();
      // Each pane keeps its left edge and stays kPaneTopFromBottom above the bottom edge, with its
      // height fixed.
      pane->setGeometry(left, height - kPaneTopFromBottom, std::max(0, width - 2 * left), kPaneHeight);
    }
  }
  // Followers run after the list and panes, so they copy the geometry just computed.
  for (const auto& [id, follower] : placeFollowers_) {
    if (QWidget* place = control(id)) follower->setGeometry(place->geometry());
  }
}

void CSorrelmedeDlg::followPlaceOf(int id, QWidget* widget) {
  QWidget* place = control(id);
  // An unknown id or a null widget is ignored and never recorded.
  if (place == nullptr || widget == nullptr) return;
  widget->setGeometry(place->geometry());
  placeFollowers_.emplace_back(id, widget);
}

void CSorrelmedeDlg::setRangeButtonsEnabled(bool enabled) {
  for (const int id : kRangeButtons) {
    if (QWidget* button = control(id)) button->setEnabled(enabled);
  }
}

void CSorrelmedeDlg::fillFilterListsOnce() {
  if (filterListsFilled_) return;
  // filterLists_[i] fills the drop-down kFilterLists[i], so both arrays must keep the same order;
  // items are appended without clearing, and only on the first call.
  for (std::size_t i = 0; i < kFilterLists.size(); ++i) {
    auto* list = qobject_cast<QComboBox*>(control(kFilterLists[i]));
    if (list == nullptr) continue;
    for (const std::string& text : filterLists_[i]) list->addItem(QString::fromStdString(text));
  }
  filterListsFilled_ = true;
}

void CSorrelmedeDlg::refillFilterLists() {
  QWidget* refill = control(kRefillFilters);
  // The refill control must exist, since it is used without a null check; it is disabled while the
  // lists are rebuilt.
  refill->setEnabled(false);
  for (std::size_t i = 0; i < kFilterLists.size(); ++i) {
    auto* list = qobject_cast<QComboBox*>(control(kFilterLists[i]));
    if (list == nullptr) continue;
    list->clear();
    for (const std::string& text : filterLists_[i]) list->addItem(QString::fromStdString(text));
    // Selects the first item, or none when the list is empty; selectFilterDefaults then does the
    // same again for every list.
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
  }
  filterListsFilled_ = true;
  selectFilterDefaults();
  refill->setEnabled(true);
}

void CSorrelmedeDlg::selectFilterDefaults() {
  for (const int id : kFilterLists) {
    if (auto* list = qobject_cast<QComboBox*>(control(id))) list->setCurrentIndex(list->count() > 0 ? 0 : -1);
  }
}

void CSorrelmedeDlg::showRecordRows(std::vector<RecordRow> usedEntries) { records_->replaceRows(std::move(usedEntries)); }

// Delegates to the window call handle, whose answer says whether the work was run.
bool CSorrelmedeDlg::runOnWindowThread(const std::function<void()>& work) { return calls_.handle().call(work); }

bool CSorrelmedeDlg::onWindowThread() const { return calls_.handle().onWindowThread(); }
