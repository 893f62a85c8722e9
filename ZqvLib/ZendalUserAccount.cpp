#include "ZqvLib/ZendalUserAccount.h"

#include "app/framework/DavedClassRegistry.h"

namespace {
const RegisterDavedClass<ZendalUserAccount> registered("ZendalUserAccount");
}
