/*
 * Runs the program: it answers a version request on stdout and returns, or else sets up Qt and
 * runs the main window modally until it closes.
 */
#include "console/sorrelmede_app.h"

#include <QApplication>

#include <cstdio>

#include "common/messages/event_report.h"
#include "common/messages/program_version.h"
#include "console/app_icon.h"
#include "console/main_window_modules.h"
#include "console/qt_translations.h"
#include "console/sorrelmede_dlg.h"
#include "console/window_texts.h"

int CSorrelmedeApp::run(int argc, char** argv) {
  // Answered before any window exists, so it works without a display too.
  if (qevIsVersionRequest(argc, argv)) {
    std::fputs((qevVersionText(kApplicationName) + "\n").c_str(), stdout);
    return 0;
  }
  // Set before the QApplication is created, so events can carry the program's name from the start.
  qevSetEventSource(kApplicationName);
  QApplication application(argc, argv);
  QApplication::setApplicationName(kApplicationName);
  qevInstallQtTranslations(application);
  QApplication::setWindowIcon(qevApplicationIcon());
  // With a null prompter the window makes its own message box prompter; the desktop is the system
  // one.
  CSorrelmedeDlg window(nullptr, qevMainWindowWorkers());
  qevInstallModuleCommands(window);
  window.exec();
  // The result of exec() is ignored: the program always exits with 0.
  return 0;
}
