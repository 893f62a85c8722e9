#pragma once
// What the tab home screens share: their tab images drawn in their own
// colours, and the services the telecom and other-network homes start when
// they load.
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform {
class ViewController;
}

class TabHomeSupport {
public:
    static bool isOwnSubscriber();
    static void setTabImages(platform::ViewController& screen, const std::string& normal, const std::string& pressed,
                             platform::EdgeInsets insets = {});
    // The web-trends logon, the address-book read, the cloud set-up and
    // sign-on (`cloudLogins` times), push, a location request, and 6 s
    // later the network-environment trace record.
    static void startHomeServices(const std::shared_ptr<platform::ViewController>& screen, int cloudLogins);
};
