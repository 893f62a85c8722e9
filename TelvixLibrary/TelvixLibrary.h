#pragma once
// The door of the TV and video module: the host's life tab calls it with
// itself, the signed-in user's phone number and a fresh flow-coupon screen.
// It installs the module's crash handlers, keeps the host screens and
// pushes the start screen, which leads on to the video home. The module is
// left by popping back to the host screen.
#include <memory>
#include <optional>
#include <string>

namespace platform {
class ViewController;
}

class TelvixLibrary {
public:
    static void startTelvixWithTargetPhoneNumberFlowViewController(
        const std::shared_ptr<platform::ViewController>& target, const std::optional<std::string>& phoneNumber,
        const std::shared_ptr<platform::ViewController>& flowViewController);
};
