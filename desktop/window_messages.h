#pragma once
#include "desktop/window_calls.h"

class Prompter;

namespace desktop {

// Installs the operator message hook of the main window: common code shows its messages from
// any thread through prompter, always on the window's thread, and the caller waits until the
// operator has answered. Once the window is closing, a message goes to standard error instead.
// The window removes the hook (qevSetOperatorMessageHook(nullptr)) before prompter goes.
void qevShowOperatorMessagesIn(const WindowCalls& calls, Prompter& prompter);

}  // namespace desktop
