/*
 * Builds the video navigation bar once the base class has loaded and made the screen its own pager
 * delegate.
 */
#include "TelvixLibrary/screens/ExchangeBaseViewController.h"

#include "platform/ui/ClassRegistry.h"

void ExchangeBaseViewController::viewDidLoad() {
    BaseViewPagerController::viewDidLoad();
    buildVideoNavigationBar();
}

namespace {
const platform::RegisterViewController<ExchangeBaseViewController> registeredExchangeBaseViewController(
    ExchangeBaseViewController::kClassName);
}
