/*
 * Builds the alarm settings dialog, whose widgets are found again by object names made from
 * numeric ids, and moves values between its edits and the held settings_. The constructor lays out
 * the widgets, wires each button to its handler and only then loads the settings and shows them,
 * because showSettings looks the edits up by name. Saving reads both edits back, hands them to
 * qevSaveAlarmSettings and follows its answer on focus and redisplay. Switching the alarm on or
 * off and opening the download page go straight to the prompter and the supplied opener.
 */
#include "console/report_status_config_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/messages/prompter.h"
#include "desktop/vendor_site.h"
#include "console/window_texts.h"
#include "desktop/alarm_settings_texts.h"
#include "desktop/button_captions.h"

namespace {

constexpr int kUrlEdit = 1046;
constexpr int kIntervalEdit = 1083;
constexpr int kDownloadButton = 1062;
constexpr int kSaveButton = 1084;
constexpr int kAlarmOnButton = 1086;
constexpr int kAlarmOffButton = 1073;
constexpr int kCloseButton = 1;

// Every button gets the same 30-pixel height; the id becomes its object name so control() can find
// it later.
QPushButton* makeButton(int id, const char* text, QWidget* parent, int x, int y, int width, bool enabled) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::number(id));
  button->setGeometry(x, y, width, 30);
  button->setEnabled(enabled);
  return button;
}

QLabel* makeLabel(const char* text, QWidget* parent, int x, int y, int width, int height = 20) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setGeometry(x, y, width, height);
  return label;
}

}  // namespace

CReportStatusConfigDlg::CReportStatusConfigDlg(Prompter& prompter, std::function<bool(const std::string&)> openAddress,
                                               QWidget* parent)
    : QDialog(parent), prompter_(prompter), openAddress_(std::move(openAddress)) {
  setWindowTitle(QString::fromUtf8(desktop::kAlarmSettingsTitle));
  resize(560, 420);
  makeLabel(desktop::kAlarmUrlsLabel, this, 12, 10, 536);
  auto* urls = new QPlainTextEdit(this);
  urls->setObjectName(QString::number(kUrlEdit));
  urls->setLineWrapMode(QPlainTextEdit::NoWrap);
  urls->setGeometry(12, 32, 536, 150);
  // The URL and interval edits start disabled, and nothing in this file enables them.
  urls->setEnabled(false);
  makeLabel(desktop::kAlarmIntervalLabel, this, 12, 196, 100);
  auto* interval = new QLineEdit(this);
  interval->setObjectName(QString::number(kIntervalEdit));
  interval->setGeometry(112, 192, 70, 26);
  interval->setEnabled(false);
  makeLabel(desktop::kAlarmIntervalNote, this, 190, 196, 358);
  QLabel* explanation = makeLabel(desktop::kAlarmExplanation, this, 12, 232, 536, 80);
  explanation->setWordWrap(true);
  explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  QPushButton* download = makeButton(kDownloadButton, desktop::kAlarmDownloadPageCaption, this, 12, 330, 150, true);
  // A disabled button emits no clicked signal, so the save and alarm connections below take effect
  // only once these buttons are enabled.
  QPushButton* save = makeButton(kSaveButton, desktop::kAlarmSaveCaption, this, 12, 374, 100, false);
  QPushButton* alarmOn = makeButton(kAlarmOnButton, desktop::kAlarmOnCaption, this, 120, 374, 100, false);
  QPushButton* alarmOff = makeButton(kAlarmOffButton, desktop::kAlarmOffCaption, this, 228, 374, 100, false);
  QPushButton* close = makeButton(kCloseButton, desktop::kCloseCaption, this, 448, 374, 100, true);
  connect(download, &QPushButton::clicked, this, [this] { onDownloadPage(); });
  connect(save, &QPushButton::clicked, this, [this] { onSave(); });
  connect(alarmOn, &QPushButton::clicked, this, [this] { onAlarmOn(); });
  connect(alarmOff, &QPushButton::clicked, this, [this] { onAlarmOff(); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  // Loaded after every widget exists, since showSettings dereferences the findChild results for
  // the two edits.
  settings_ = qevLoadAlarmSettings(prompter_);
  showSettings();
}

// Gives nullptr for an id that has no widget with that object name.
QWidget* CReportStatusConfigDlg::control(int id) const { return findChild<QWidget*>(QString::number(id)); }

QPlainTextEdit& CReportStatusConfigDlg::urlEdit() const {
  // Dereferenced without a check: it relies on the constructor having created the edit named by
  // kUrlEdit.
  return *findChild<QPlainTextEdit*>(QString::number(kUrlEdit));
}

QLineEdit& CReportStatusConfigDlg::intervalEdit() const {
  return *findChild<QLineEdit*>(QString::number(kIntervalEdit));
}

// Both fields go through toDisplayText, the reverse of the fromDisplayText conversion that onSave
// applies.
void CReportStatusConfigDlg::showSettings() {
  urlEdit().setPlainText(toDisplayText(settings_.urls));
  intervalEdit().setText(toDisplayText(settings_.interval));
}

void CReportStatusConfigDlg::onDownloadPage() {
  // The message is shown first; the address is opened only afterwards, and only when a non-empty
  // opener was passed to the constructor.
  prompter_.inform(desktop::qevVendorDownloadPageMessage(), MessageIcon::Information);
  // A browser that cannot be started is not reported.
  if (openAddress_) openAddress_(desktop::qevVendorDownloadAddress());
}

bool CReportStatusConfigDlg::onSave() {
  // settings_ takes the edited values before the save is tried, so it keeps them even when the
  // save is refused.
  settings_ = AlarmSettings{fromDisplayText(urlEdit().toPlainText()), fromDisplayText(intervalEdit().text())};
  const AlarmSettingsSave outcome = qevSaveAlarmSettings(prompter_, settings_);
  // The outcome names at most one field to focus; both checks run, and a focus value matching
  // neither leaves the focus where it is.
  if (outcome.focus == AlarmSettingsField::Urls) urlEdit().setFocus();
  if (outcome.focus == AlarmSettingsField::Interval) intervalEdit().setFocus();
  // Redisplays settings_ only on success, and the same flag is returned to the caller.
  if (outcome.saved) showSettings();
  return outcome.saved;
}

void CReportStatusConfigDlg::onAlarmOn() { qevSwitchAlarm(prompter_, true); }

void CReportStatusConfigDlg::onAlarmOff() { qevSwitchAlarm(prompter_, false); }
