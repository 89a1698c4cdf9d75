#pragma once
#include <vector>

#include "desktop_win32/command_table.h"
#include "maintenance/logs/tcp_exchange.h"

class CDownloadLogFileDlg;
class CSorrelmedeDlg;

// The remote-log commands of the main window: 1016 download, 1002 clear and download again, 1015
// stop, 1035 the download status window and 1017 re-import. The download runs on a worker thread
// of its own, at most one per program directory; its messages reach the window only through
// calls posted to it. When the window closes the worker is asked to stop: it ends at its next
// check (an exchange under way ends by its time-out) and is joined before the window goes away.
std::vector<CommandPair> qevLogDownloadCommands();

// The status window, once command 1035 has made it; else nullptr.
CDownloadLogFileDlg* qevDownloadStatusWindow(const CSorrelmedeDlg& window);
// Joins the window's download worker (if any), asking it to stop first: for a worker that has
// freed its slot already.
void qevJoinDownloadWorker(CSorrelmedeDlg& window);
// The time-outs of the window's later download exchanges (tests shorten them).
void qevSetDownloadTimeouts(CSorrelmedeDlg& window, const AgentTimeouts& timeouts);
