#include "QuorinPlugIn/checkout/SMSPayViewControllerViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<SMSPayViewControllerViewController> registeredSMSPayViewControllerViewController(
    SMSPayViewControllerViewController::kClassName);
}
