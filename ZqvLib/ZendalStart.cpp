#include "ZqvLib/ZendalStart.h"

#include "app/framework/DavedClassRegistry.h"

namespace {
const RegisterDavedClass<ZendalStart> registered("ZendalStart");
}
