/*
 * Copies the five fields of each desktop text set into a ConfirmTextsDlg::Look, giving the
 * whitelist and report confirmations their title, confirm button, question and reserved size.
 */
#include "desktop_win32/report_confirmations.h"

#include "desktop/hidden_dialog_texts.h"

namespace {

ConfirmTextsDlg::Look lookOf(const desktop::TextsConfirmationLook& texts) {
  return {texts.title, texts.confirmId, texts.confirmCaption, texts.question, texts.reservedBytes};
}

}  // namespace

const ConfirmTextsDlg::Look kWhitelistConfirmation = lookOf(desktop::kWhitelistConfirmationLook);
const ConfirmTextsDlg::Look kReportConfirmation = lookOf(desktop::kReportConfirmationLook);
