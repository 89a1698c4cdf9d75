/*
 * Routes operator messages from any thread to prompter on the window thread, and the sender blocks
 * until the message has been shown. When the window can no longer run the call, the text goes to
 * standard error.
 */
#include "desktop/window_messages.h"

#include <cstdio>

#include "common/messages/operator_message.h"
#include "common/messages/prompter.h"

namespace desktop {

void qevShowOperatorMessagesIn(const WindowCalls& calls, Prompter& prompter) {
  Prompter* shownBy = &prompter;
  qevSetOperatorMessageHook([calls, shownBy](const std::string& text, MessageIcon icon) {
    const auto show = [&] { shownBy->inform(text, icon); };
    if (calls.onWindowThread()) {
      show();
    } else if (!calls.call(show)) {
      std::fprintf(stderr, "%s\n", text.c_str());
    }
  });
}

}  // namespace desktop
