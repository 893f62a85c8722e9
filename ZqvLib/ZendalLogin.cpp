#include "ZqvLib/ZendalLogin.h"

#include "app/framework/DavedClassRegistry.h"

namespace {
const RegisterDavedClass<ZendalLogin> registered("ZendalLogin");
}
