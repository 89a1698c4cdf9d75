#pragma once
#include "desktop_win32/confirm_texts_dlg.h"

// The confirmations of the whitelist command ("白名单文件", confirmed by 1077 "加入白名单") and of
// the report command ("上报文件确认", confirmed by 1 "确定上报可疑文件"): the paths one per line.
extern const ConfirmTextsDlg::Look kWhitelistConfirmation;
extern const ConfirmTextsDlg::Look kReportConfirmation;
