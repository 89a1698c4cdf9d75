/*
 * Puts a WebBrowser control in place of a dialog's placeholder, hosted by ATL's AtlAxWin window
 * class from atl.dll, which is loaded at run time once per process. attach makes the host window
 * at the placeholder's place with its id, and it keeps the control's IWebBrowser2 only when every
 * step works. navigate then loads pages through that interface, and the destructor releases it.
 */
#include "desktop_win32/help_pane.h"

#include <exdisp.h>
#include <oleauto.h>

#include "desktop_win32/win32_text.h"

namespace {

using AtlAxWinInitFunction = BOOL(WINAPI*)();
using AtlAxGetControlFunction = HRESULT(WINAPI*)(HWND, IUnknown**);

// ATL's control host: atl.dll is part of the system, so nothing is shipped for it.
struct ControlHost {
  // Stays null, with ready false, when atl.dll or either export is missing or AtlAxWinInit fails.
  AtlAxGetControlFunction getControl = nullptr;
  bool ready = false;
};

const ControlHost& controlHost() {
  // A function-local static: the library is loaded and initialised on the first call only, and
  // that result serves every later call.
  static const ControlHost host = [] {
    ControlHost loaded;
    HMODULE atl = LoadLibraryW(L"atl.dll");
    if (atl == nullptr) return loaded;
    const auto init = reinterpret_cast<AtlAxWinInitFunction>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxWinInit")));
    loaded.getControl =
        reinterpret_cast<AtlAxGetControlFunction>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxGetControl")));
    // Because of the short-circuit, init() runs only when both exports were found; it registers
    // the AtlAxWin class that attach creates.
    loaded.ready = init != nullptr && loaded.getControl != nullptr && init();
    return loaded;
  }();
  return host;
}

IWebBrowser2* browserOf(HWND hostWindow) {
  IUnknown* control = nullptr;
  // Reached only from attach after ready was checked, so getControl is not null here.
  if (FAILED(controlHost().getControl(hostWindow, &control)) || control == nullptr) return nullptr;
  IWebBrowser2* browser = nullptr;
  const HRESULT found = control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser));
  // The IUnknown reference is released once QueryInterface has given its own; the caller owns the
  // reference of the browser it gets back.
  control->Release();
  return SUCCEEDED(found) ? browser : nullptr;
}

}  // namespace

HelpPane::~HelpPane() {
  if (browser_ != nullptr) static_cast<IWebBrowser2*>(browser_)->Release();
}

void HelpPane::attach(HWND placeholder, bool useBrowser) {
  if (!useBrowser || placeholder == nullptr || !controlHost().ready) return;
  HWND parent = GetParent(placeholder);
  RECT place{};
  GetWindowRect(placeholder, &place);
  // The placeholder's screen rectangle is turned into client coordinates of its parent, as a child
  // window's position needs.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  const LONG_PTR style = GetWindowLongPtrW(placeholder, GWL_STYLE);
  const auto id = static_cast<int>(GetWindowLongPtrW(placeholder, GWLP_ID));
  // "Shell.Explorer.2" as window text names the control that AtlAxWin creates; only the
  // placeholder's visibility is copied, and the id is set later.
  HWND host = CreateWindowExW(0, L"AtlAxWin", L"Shell.Explorer.2", WS_CHILD | (style & WS_VISIBLE), place.left,
                              place.top, place.right - place.left, place.bottom - place.top, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (host == nullptr) return;
  IWebBrowser2* browser = browserOf(host);
  // Without a browser interface the host is destroyed and the placeholder stays.
  if (browser == nullptr) {
    DestroyWindow(host);
    return;
  }
  browser_ = browser;
  // The placeholder goes only once the browser is held, then the host takes over its id, so later
  // lookups of that id find the host.
  DestroyWindow(placeholder);
  SetWindowLongPtrW(host, GWLP_ID, id);
}

bool HelpPane::navigate(const std::string& address) {
  // The address is kept even without a browser, so address() reports the last request either way.
  address_ = address;
  if (browser_ == nullptr) return false;
  BSTR url = SysAllocString(qevToWindowText(address).c_str());
  VARIANT empty;
  VariantInit(&empty);
  // The empty VARIANTs leave the flags, target frame, post data and headers at their defaults.
  const HRESULT result = static_cast<IWebBrowser2*>(browser_)->Navigate(url, &empty, &empty, &empty, &empty);
  SysFreeString(url);
  return SUCCEEDED(result);
}
