#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<WebChoosePayTypeViewController> registration(WebChoosePayTypeViewController::kClassName);
}
