#include "QuorinPlugIn/Account/RuvexRegisterViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<RuvexRegisterViewController> registration(RuvexRegisterViewController::kClassName);
}
