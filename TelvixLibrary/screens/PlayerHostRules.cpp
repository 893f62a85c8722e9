#include "TelvixLibrary/screens/PlayerHostRules.h"

#include <algorithm>
#include <string>

#include "TelvixLibrary/VideoPlayerKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

bool PlayerHostRules::inNavigationStack(const ViewController& screen) {
    auto nav = screen.navigationController();
    if (!nav) return false;
    auto stack = nav->viewControllers();
    return std::any_of(stack.begin(), stack.end(), [&](const auto& vc) { return vc.get() == &screen; });
}

bool PlayerHostRules::isTopOfNavigationStack(const ViewController& screen) {
    auto nav = screen.navigationController();
    return nav && nav->topViewController().get() == &screen;
}

void PlayerHostRules::layoutAreas(ViewController* child, const std::shared_ptr<View>& detailArea, VideoPlayerKit* kit,
                                  const std::shared_ptr<View>& videoArea) {
    if (child && detailArea) child->view()->setFrame(detailArea->bounds());
    if (kit && !kit->fullScreenModeToggled() && videoArea) kit->view()->setFrame(videoArea->bounds());
}

void PlayerHostRules::pauseWhenCovered(const ViewController& screen, VideoPlayerKit* kit) {
    if (!isTopOfNavigationStack(screen) && kit && kit->isPlaying()) {
        kit->PAUSE_REASON_ViewDisappeared = true;
        kit->pause();
    }
}

void PlayerHostRules::resumeWhenUncovered(VideoPlayerKit* kit) {
    if (kit && kit->PAUSE_REASON_ViewDisappeared) kit->play();
}

void PlayerHostRules::showPlayErrorAlert() {
    std::make_shared<AlertView>("", kPlayErrorMessage, std::weak_ptr<AlertViewDelegate>(), std::string("确定"))->show();
}
