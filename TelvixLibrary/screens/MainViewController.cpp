#include "TelvixLibrary/screens/MainViewController.h"

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/net/TelvixReachabilityManager.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Log.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

using namespace platform;

void MainViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    setTitle("视频");
    std::weak_ptr<MainViewController> weak = sharedAs<MainViewController>();
    navigationItem()->setHidesBackButton(true);
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(
        "返回", BarButtonItemStyle::Plain, [weak](BarButtonItem&) {
            if (auto self = weak.lock()) self->backButtonTapped();
        }));
}

void MainViewController::backButtonTapped() {
    Log::system().info("back button tapped:{}", Date::now().description());
    auto nav = navigationController();
    if (!nav) return;
    auto bar = nav->navigationBar();
    auto subviews = bar->subviews();
    for (const auto& sub : subviews)
        if (sub->tag() == kBarDecorationTag) {
            sub->removeFromSuperview();
            break;
        }
    if (auto root = TelvixGlobals::sharedInstance().rootViewController()) nav->popToViewControllerAnimated(root, true);
    TelvixReachabilityManager::sharedManager().stopMonitoring();
}

namespace {
const RegisterViewController<MainViewController> registered(MainViewController::kClassName);
}
