#include "desktop_win32/report_confirmations.h"

const ConfirmTextsDlg::Look kWhitelistConfirmation{"白名单文件", 1077, "加入白名单",
                                                   "确定对选择的文件进行批量加入白名单吗？", 1024000};
const ConfirmTextsDlg::Look kReportConfirmation{"上报文件确认", IDOK, "确定上报可疑文件", "确定上报选择的可疑文件吗？",
                                                102400};
