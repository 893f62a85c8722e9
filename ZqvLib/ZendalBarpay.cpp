#include "ZqvLib/ZendalBarpay.h"

#include "app/framework/DavedClassRegistry.h"

namespace {
const RegisterDavedClass<ZendalBarpay> registered("ZendalBarpay");
}
