#pragma once
#include <windows.h>

#include <string>

// The help pane 1082: the system's WebBrowser control, hosted through ATL's "AtlAxWin" window
// class, in place of the dialog's placeholder. Where the control cannot be made (no browser, as
// under Wine without its HTML engine) the placeholder stays, empty, and navigate answers false;
// the program carries on without help pages.
class HelpPane {
 public:
  HelpPane() = default;
  ~HelpPane();
  HelpPane(const HelpPane&) = delete;
  HelpPane& operator=(const HelpPane&) = delete;

  // placeholder: the dialog's control 1082. With useBrowser false the placeholder stays.
  void attach(HWND placeholder, bool useBrowser);
  bool hasBrowser() const { return browser_ != nullptr; }
  // Shows the page at address; false when there is no browser or it refused the address.
  bool navigate(const std::string& address);
  // The address last asked for ("" before the first).
  const std::string& address() const { return address_; }

 private:
  void* browser_ = nullptr;  // IWebBrowser2
  std::string address_;
};
