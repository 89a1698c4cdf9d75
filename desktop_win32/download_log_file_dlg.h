#pragma once
#include <vector>

#include "desktop_win32/modal_dialog.h"
#include "maintenance/logs/download_status.h"

// The download status window "日志文件下载状态" (command 1035): the rows of downloadinfo in list
// 1014, loaded when it is made and by "刷新" (1010). Modeless and made once: "关闭" (1004), OK,
// Esc and the close box hide it, and it keeps its rows until the next "刷新".
class CDownloadLogFileDlg : public ModalDialog {
 public:
  static constexpr int kList = 1014;
  static constexpr int kReloadButton = 1010;
  static constexpr int kCloseButton = 1004;

  const std::vector<DownloadStatusRow>& rows() const { return rows_; }

 protected:
  DialogTemplate layout() const override;
  bool onInit() override;
  bool onCommand(int id, int notification) override;
  void onClose() override;

 private:
  void onReload();

  std::vector<DownloadStatusRow> rows_;
};
