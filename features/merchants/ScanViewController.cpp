#include "features/merchants/ScanViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<ScanViewController> registered(ScanViewController::kClassName);
}
