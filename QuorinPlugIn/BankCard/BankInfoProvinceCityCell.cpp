#include "QuorinPlugIn/BankCard/BankInfoProvinceCityCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"

void BankInfoProvinceCityCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("btnSelectProvinceAndCity", btnSelectProvinceAndCity_);
}

namespace {
const platform::RegisterView<BankInfoProvinceCityCell> registeredBankInfoProvinceCityCell(
    BankInfoProvinceCityCell::kClassName);
}
