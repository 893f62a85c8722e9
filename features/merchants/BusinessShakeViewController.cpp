#include "features/merchants/BusinessShakeViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<BusinessShakeViewController> registered(BusinessShakeViewController::kClassName);
}
