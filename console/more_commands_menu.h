#pragma once

class CSorrelmedeDlg;
class QMenu;

// The "更多功能" menu of the main window (its rows: desktop/more_commands.h). An entry shows
// disabled while its command has no handler; the entry of a hidden check box shows and sets that
// box's state before its command runs.

// The menu for the window (owned by it). Its entries are brought up to date each time it opens.
QMenu* qevCreateMoreCommandsMenu(CSorrelmedeDlg& window);
