#include "QuorinPlugIn/Account/ResetPayPWTypeListViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<ResetPayPWTypeListViewController> registration(ResetPayPWTypeListViewController::kClassName);
}
