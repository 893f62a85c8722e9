#include "TelvixLibrary/screens/MyBaseNetRaidersViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<MyBaseNetRaidersViewController> registeredMyBaseNetRaidersViewController(
    MyBaseNetRaidersViewController::kClassName);
}
