#include "QuorinPlugIn/BankCard/LargeMoneyProvinceChoose.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<LargeMoneyProvinceChoose> registration(LargeMoneyProvinceChoose::kClassName);
}
