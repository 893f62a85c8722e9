#include "QuorinPlugIn/BankCard/BaseBankInfoCell.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterView<BaseBankInfoCell> registeredBaseBankInfoCell(BaseBankInfoCell::kClassName);
}
