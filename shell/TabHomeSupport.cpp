/*
 * Stateless helpers for the tab home screens, which work through the shared user context and
 * managers. They test the user's network flag, dress a screen's tab item, and start the home
 * services in a fixed order, with one delayed step tied to the screen's life.
 */
#include "shell/TabHomeSupport.h"

#include <chrono>

#include "app/UserContext.h"
#include "app/UserLocation.h"
#include "shell/AppManager.h"
#include "shell/PXTracer.h"
#include "shell/ThirdPartySDKManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewController.h"

using namespace platform;

// Any value other than the text "0", an empty one included, counts as false.
bool TabHomeSupport::isOwnSubscriber() { return UserContext::getInstance()->isONet() == "0"; }

void TabHomeSupport::setTabImages(ViewController& screen, const std::string& normal, const std::string& pressed,
                                  EdgeInsets insets) {
    auto original = [](const std::string& name) -> ImagePtr {
        auto image = Image::named(name);
        // An image that isn't found becomes null and is still passed to the tab item.
        return image ? image->imageWithRenderingMode(ImageRenderingMode::AlwaysOriginal) : nullptr;
    };
    auto item = screen.tabBarItem();
    item->setImage(original(normal));
    item->setSelectedImage(original(pressed));
    item->setImageInsets(insets);
}

void TabHomeSupport::startHomeServices(const std::shared_ptr<ViewController>& screen, int cloudLogins) {
    auto manager = AppManager::defaultManager();
    manager->webtrendsLogonMobileNumber(UserContext::getInstance()->userTelNumber());
    manager->readAllContacts();
    auto cloud = ThirdPartySDKManager::defaultManager();
    // A count of zero or less skips this login, but the IM login below still runs.
    for (int i = 0; i < cloudLogins; ++i) cloud->nimbraSDKLogin();
    cloud->IMLogin();
    manager->enableXGPush();
    if (auto location = manager->userLocation()) location->updateUserLocation();
    // Held weakly so the timer doesn't keep the screen alive; if it is gone after six seconds,
    // nothing is uploaded.
    std::weak_ptr<ViewController> weak = screen;
    RunLoop::main().schedule(std::chrono::seconds(6), [weak] {
        if (weak.lock()) PXTracer().uploadUserNetworkData();
    });
}
