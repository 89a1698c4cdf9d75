/*
 * A ConfirmTextsDlg showing the given paths in the report confirmation look.
 */
#include "console/report_file_dlg.h"

CReportFileDlg::CReportFileDlg(Prompter& prompter, const std::vector<std::string>& paths, QWidget* parent)
    : ConfirmTextsDlg(prompter, desktop::kReportConfirmationLook, paths, parent) {}
