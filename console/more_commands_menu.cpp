/*
 * Builds the window's extra-commands menu from desktop::kMoreCommands: a null caption gives a
 * separator, and every other entry stores its command id in its data. bringUpToDate reads that id
 * to enable the entry only while a handler exists, and to mirror the state of a checkable control
 * with the same id. It runs once at creation and again before each showing.
 */
#include "console/more_commands_menu.h"

#include <QAbstractButton>
#include <QMenu>

#include "desktop/more_commands.h"
#include "console/sorrelmede_dlg.h"

namespace {

QAbstractButton* checkableControl(const CSorrelmedeDlg& window, int id) {
  auto* button = qobject_cast<QAbstractButton*>(window.control(id));
  return button != nullptr && button->isCheckable() ? button : nullptr;
}

void bringUpToDate(const CSorrelmedeDlg& window, QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    const int id = action->data().toInt();
    action->setEnabled(window.hasCommandHandler(id));
    if (QAbstractButton* box = checkableControl(window, id)) {
      action->setCheckable(true);
      action->setChecked(box->isChecked());
    }
  }
}

}  // namespace

QMenu* qevCreateMoreCommandsMenu(CSorrelmedeDlg& window) {
  auto* menu = new QMenu(&window);
  for (const desktop::MoreCommand& command : desktop::kMoreCommands) {
    if (command.caption == nullptr) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(command.caption));
    action->setData(command.id);
    const int id = command.id;
    // The hidden box takes the entry's new checked state before the command runs, so the handler
    // reads the state the user just chose.
    QObject::connect(action, &QAction::triggered, &window, [&window, id](bool checked) {
      if (QAbstractButton* box = checkableControl(window, id)) box->setChecked(checked);
      window.dispatchCommand(id);
    });
  }
  QObject::connect(menu, &QMenu::aboutToShow, menu, [&window, menu] { bringUpToDate(window, *menu); });
  bringUpToDate(window, *menu);
  return menu;
}
