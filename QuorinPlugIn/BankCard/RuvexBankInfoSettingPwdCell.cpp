/*
 * Ties the cell's two outlet names to its weak members, which stay null until connected, and
 * registers the class by name during static initialisation.
 */
#include "QuorinPlugIn/BankCard/RuvexBankInfoSettingPwdCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

void RuvexBankInfoSettingPwdCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tfPassword", tfPassword_);
    c.outlet("btnShowPw", btnShowPw_);
}

namespace {
const platform::RegisterView<RuvexBankInfoSettingPwdCell> registeredRuvexBankInfoSettingPwdCell(
    RuvexBankInfoSettingPwdCell::kClassName);
}
