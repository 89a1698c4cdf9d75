#include "desktop_win32/dialog_template.h"

#include <cstring>

namespace {

// "MS Shell Dlg" 8 pt, the system's dialog font: its base units are 6 x 13 pixels at 96 DPI, so a
// dialog unit is 6/4 pixels across and 13/8 pixels down.
constexpr WORD kFontPoints = 8;
constexpr const wchar_t* kFontFace = L"MS Shell Dlg";

// The template is written as 16-bit words, then padded to DWORDs.
class WordWriter {
 public:
  void word(WORD value) { words_.push_back(value); }
  void dword(DWORD value) {
    word(LOWORD(value));
    word(HIWORD(value));
  }
  void text(const std::wstring& value) {
    for (const wchar_t c : value) word(static_cast<WORD>(c));
    word(0);
  }
  void alignToDword() {
    if (words_.size() % 2 != 0) word(0);
  }
  std::vector<DWORD> dwords() {
    alignToDword();
    std::vector<DWORD> out(words_.size() / 2);
    std::memcpy(out.data(), words_.data(), words_.size() * sizeof(WORD));
    return out;
  }

 private:
  std::vector<WORD> words_;
};

}  // namespace

DialogTemplate::DialogTemplate(std::wstring title, DWORD style, int width, int height)
    : title_(std::move(title)), style_(style), width_(width), height_(height) {}

short DialogTemplate::toDialogUnitsX(int pixels) { return static_cast<short>(MulDiv(pixels, 2, 3)); }
short DialogTemplate::toDialogUnitsY(int pixels) { return static_cast<short>(MulDiv(pixels, 8, 13)); }

std::vector<DWORD> DialogTemplate::build() const {
  WordWriter out;
  out.word(1);       // dlgVer
  out.word(0xFFFF);  // signature: DLGTEMPLATEEX
  out.dword(0);      // helpID
  out.dword(0);      // exStyle
  out.dword(style_ | DS_SETFONT);
  out.word(static_cast<WORD>(items_.size()));
  out.word(0);  // x, y: centred by the owner
  out.word(0);
  out.word(static_cast<WORD>(toDialogUnitsX(width_)));
  out.word(static_cast<WORD>(toDialogUnitsY(height_)));
  out.word(0);  // no menu
  out.word(0);  // the predefined dialog class
  out.text(title_);
  out.word(kFontPoints);
  out.word(FW_NORMAL);
  out.word(0);  // italic, charset: bytes
  out.text(kFontFace);
  for (const DialogItem& item : items_) {
    out.alignToDword();
    out.dword(0);  // helpID
    out.dword(item.extendedStyle);
    out.dword(item.style | WS_CHILD);
    out.word(static_cast<WORD>(toDialogUnitsX(item.x)));
    out.word(static_cast<WORD>(toDialogUnitsY(item.y)));
    out.word(static_cast<WORD>(toDialogUnitsX(item.width)));
    out.word(static_cast<WORD>(toDialogUnitsY(item.height)));
    out.dword(static_cast<DWORD>(item.id));
    out.text(item.windowClass);
    out.text(item.text);
    out.word(0);  // no creation data
  }
  return out.dwords();
}
