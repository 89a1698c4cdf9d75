#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Every dialog of the program is made from an in-memory DLGTEMPLATEEX built here: one place that
// knows the binary layout, no resource script. Places are given in pixels of a 96-DPI screen, as
// the desktop program's shared layout tables have them, and converted to dialog units of the
// template's font ("MS Shell Dlg" 8 pt), so the dialog scales with the font and the screen's DPI.
struct DialogItem {
  const wchar_t* windowClass;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", WC_LISTVIEWW...
  std::wstring text;
  int id;
  DWORD style;  // WS_CHILD is always added; WS_VISIBLE is not
  DWORD extendedStyle;
  int x, y, width, height;  // pixels at 96 DPI
};

class DialogTemplate {
 public:
  DialogTemplate(std::wstring title, DWORD style, int width, int height);
  void add(DialogItem item) { items_.push_back(std::move(item)); }
  // The template, DWORD-aligned as DialogBoxIndirectParamW and CreateDialogIndirectParamW need.
  std::vector<DWORD> build() const;

  // Dialog units of the template's font for a size in pixels at 96 DPI.
  static short toDialogUnitsX(int pixels);
  static short toDialogUnitsY(int pixels);

 private:
  std::wstring title_;
  DWORD style_;
  int width_;
  int height_;
  std::vector<DialogItem> items_;
};
