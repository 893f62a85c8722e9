#include "QuorinPlugIn/Account/RuvexLoginViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<RuvexLoginViewController> registration(RuvexLoginViewController::kClassName);
}
