#include "ZqvLib/Cmore.h"

#include "app/framework/DavedClassRegistry.h"

namespace {
const RegisterDavedClass<Cmore> registered("Cmore");
}
