#pragma once
#include <QDialog>
#include <string>

#include "common/names/name_rules.h"
#include "desktop/scan_list_steps.h"

class Prompter;
class QComboBox;
class QPlainTextEdit;

// The scan list dialog: edits the website directories to scan (one per line) and the name rules
// of the scan (a drop-down), checks them and saves them: the list to config/ScanDir.txt, the rules
// to Sorrelscan.ini. The button handlers are public so tests drive the dialog without exec().
class CScanConfigDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CScanConfigDlg(Prompter& prompter, QWidget* parent = nullptr);

  // Button 1080 "选择目录": appends the chosen folder to the stored text.
  void onBrowse();
  // Button 1 "开始扫描": checks, saves and asks; closes with OK on Yes. True when it closed.
  bool onStartScan();

  // The text kept by the dialog ("\r\n" line ends) and the edit 1046.
  const std::string& directoryText() const { return steps_.storedText(); }
  QPlainTextEdit& directoryEdit() { return *edit_; }
  std::string editText() const;
  // The drop-down of the name rules: opens on the saved set, saved with the list.
  QComboBox& ruleSetBox() { return *rules_; }
  NameRuleSet chosenRuleSet() const;

 private:
  void loadSavedList();
  void showStoredText();

  desktop::ScanListSteps steps_;
  QPlainTextEdit* edit_ = nullptr;
  QComboBox* rules_ = nullptr;
};
