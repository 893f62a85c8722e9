#include "TelvixLibrary/TelvixLibrary.h"

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/TelvixUncaughtExceptionHandler.h"
#include "TelvixLibrary/screens/StartViewController.h"
#include "platform/ui/NavigationController.h"

void TelvixLibrary::startTelvixWithTargetPhoneNumberFlowViewController(
    const std::shared_ptr<platform::ViewController>& target, const std::optional<std::string>& phoneNumber,
    const std::shared_ptr<platform::ViewController>& flowViewController) {
    TelvixUncaughtExceptionHandler::install(TelvixGlobals::getAppName());
    auto& globals = TelvixGlobals::sharedInstance();
    globals.setRootViewController(target);
    globals.setFlowViewController(flowViewController);
    auto start = std::make_shared<StartViewController>();
    start->setPhoneNumber(phoneNumber);
    start->setHidesBottomBarWhenPushed(true);
    if (auto nav = target ? target->navigationController() : nullptr) nav->pushViewControllerAnimated(start, true);
}
