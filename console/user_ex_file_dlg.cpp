/*
 * A path confirmation dialog that uses the whitelist confirmation look and lists the given paths.
 */
#include "console/user_ex_file_dlg.h"

CUserExFileDlg::CUserExFileDlg(Prompter& prompter, const std::vector<std::string>& paths, QWidget* parent)
    : ConfirmTextsDlg(prompter, desktop::kWhitelistConfirmationLook, paths, parent) {}
