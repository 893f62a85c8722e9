#include "ZqvLib/ZendalMessage.h"

#include "app/framework/DavedClassRegistry.h"

namespace {
const RegisterDavedClass<ZendalMessage> registered("ZendalMessage");
}
