/*
 * Thin wrappers over Win32 window and control messages that convert between the program's UTF-8
 * strings and wide window text. A null handle counts as nothing: getters answer empty text, false,
 * -1 or 0, and setters do nothing.
 */
#include "desktop_win32/controls.h"

#include "desktop_win32/win32_text.h"

std::string qevWindowText(HWND window) {
  if (window == nullptr) return {};
  const int length = GetWindowTextLengthW(window);
  // One extra character for the terminating null that GetWindowTextW writes: a length of 5
  // allocates 6 and passes 6 as the buffer size.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  // Trimmed to what was actually copied, so the null and any shortfall (text that shrank since the
  // length was read, or a failed call answering 0) are dropped.
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return qevFromWindowText(text);
}

void qevSetWindowText(HWND window, const std::string& text) {
  if (window != nullptr) SetWindowTextW(window, qevToWindowText(text).c_str());
}

std::string qevItemText(HWND dialog, int id) { return qevWindowText(GetDlgItem(dialog, id)); }

void qevSetItemText(HWND dialog, int id, const std::string& text) { qevSetWindowText(GetDlgItem(dialog, id), text); }

void qevLiftTextLimit(HWND edit) {
  // EM_SETLIMITTEXT with 0 sets the edit's limit to the largest it allows.
  if (edit != nullptr) SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
}

bool qevIsChecked(HWND button) {
  return button != nullptr && SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void qevSetChecked(HWND button, bool checked) {
  if (button != nullptr) SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void qevFillDropDown(HWND comboBox, const std::vector<std::string>& items) {
  if (comboBox == nullptr) return;
  // The old items are removed first, so the list holds only the given ones.
  SendMessageW(comboBox, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    const std::wstring text = qevToWindowText(item);
    SendMessageW(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

int qevDropDownSelection(HWND comboBox) {
  // CB_GETCURSEL answers CB_ERR (-1) when nothing is selected, the same value given for a null
  // handle.
  return comboBox == nullptr ? -1 : static_cast<int>(SendMessageW(comboBox, CB_GETCURSEL, 0, 0));
}

void qevSelectDropDown(HWND comboBox, int index) {
  // An index of -1 clears the selection.
  if (comboBox != nullptr) SendMessageW(comboBox, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int qevDropDownCount(HWND comboBox) {
  return comboBox == nullptr ? 0 : static_cast<int>(SendMessageW(comboBox, CB_GETCOUNT, 0, 0));
}
