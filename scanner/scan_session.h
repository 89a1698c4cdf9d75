/*
 * Keeps one run's shared state. The recorder, declared last, is destroyed first, so its final
 * commit runs while the rest of the session still exists.
 */
#pragma once
#include "scanner/console_output.h"
#include "scanner/recorder.h"
#include "scanner/name_classifier.h"
#include "scanner/run_totals.h"

// What one scanner run keeps from start to exit.
struct ScanSession {
  // raiseFlag, declared first, copies the parameter before the recorder moves it.
  ScanSession(ConsoleOutput& consoleOutput, Recorder::FlagRaiser raiseFlag)
      : console(consoleOutput), raiseFlag(raiseFlag), recorder(std::move(raiseFlag)) {}

  ConsoleOutput& console;
  Recorder::FlagRaiser raiseFlag;
  NameClassifier names;
  RunTotals totals;
  Recorder recorder;
};
