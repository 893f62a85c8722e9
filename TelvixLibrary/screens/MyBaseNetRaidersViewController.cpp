#include "TelvixLibrary/screens/MyBaseNetRaidersViewController.h"

#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<MyBaseNetRaidersViewController> registered(
    MyBaseNetRaidersViewController::kClassName);
}
