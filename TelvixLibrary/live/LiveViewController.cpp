#include "TelvixLibrary/live/LiveViewController.h"

#include "TelvixLibrary/live/ChannelViewController.h"
#include "TelvixLibrary/net/TelvixReachabilityManager.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

void LiveViewController::viewDidLoad() {
    BaseViewPagerController::viewDidLoad();
    buildVideoNavigationBar();
    setMenuTitlesArray({kPageTitle});
}

void LiveViewController::viewWillAppear(bool animated) {
    BaseViewPagerController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->navigationBar()->setTranslucent(false);
    showBarLogo();
}

void LiveViewController::backButtonTapped() {
    Log::system().info("back button tapped:{}", Date::now().description());
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    TelvixReachabilityManager::sharedManager().stopMonitoring();
}

std::shared_ptr<ViewController> LiveViewController::viewPagerContentViewControllerForTabAtIndex(ViewPagerController&,
                                                                                                std::size_t index) {
    auto& contents = contentsArray();
    if (index >= contents.size()) return nullptr;
    if (!contents[index] && index == 0) contents[index] = std::make_shared<ChannelViewController>();
    return contents[index];
}

double LiveViewController::viewPagerValueForOptionWithDefault(ViewPagerController&, ViewPagerOption option, double) {
    // The one page fills the screen under the bar: no strip takes room.
    return option == ViewPagerOption::IndicatorAsImage ? 1 : 0;
}

namespace {
const RegisterViewController<LiveViewController> registeredLiveViewController(LiveViewController::kClassName);
}
