#include "QuorinPlugIn/BankCard/LargeMoneyUpgradeUpgoingSMSViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<LargeMoneyUpgradeUpgoingSMSViewController> registration(LargeMoneyUpgradeUpgoingSMSViewController::kClassName);
}
