#include "QuorinPlugIn/BankCard/BankInfoAgreementCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

void BankInfoAgreementCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("btnCheck", btnCheck_);
    c.outlet("btnAgreement", btnAgreement_);
    c.outlet("btnNext", btnNext_);
    c.outlet("viewRegisterAgreement", viewRegisterAgreement_);
    c.outlet("btnRegisterAgreement", btnRegisterAgreement_);
}

namespace {
const platform::RegisterView<BankInfoAgreementCell> registeredBankInfoAgreementCell(BankInfoAgreementCell::kClassName);
}
