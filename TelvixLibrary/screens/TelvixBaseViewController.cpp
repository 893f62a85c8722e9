/*
 * An upright-only screen whose appear and disappear hooks add nothing to NibViewController's; the
 * static object at the end registers the class under its name when the module's statics are built.
 */
#include "TelvixLibrary/screens/TelvixBaseViewController.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Device.h"

using namespace platform;

unsigned TelvixBaseViewController::supportedInterfaceOrientations() const { return InterfaceOrientationMaskPortrait; }

void TelvixBaseViewController::viewWillAppear(bool animated) { NibViewController::viewWillAppear(animated); }

void TelvixBaseViewController::viewWillDisappear(bool animated) { NibViewController::viewWillDisappear(animated); }

namespace {
const RegisterViewController<TelvixBaseViewController> registeredTelvixBaseViewController(
    TelvixBaseViewController::kClassName);
}
