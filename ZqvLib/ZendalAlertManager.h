#pragma once
// Builds the wallet screens' alerts: a tag tells the screen's handler which
// situation it answers, at most two further buttons beside the cancel
// button, shown only while a wallet screen is visible. The delegate is
// subscribed to "ZENDAL_CLOSE_ALERT", which dismisses its alert quietly.
#include <memory>
#include <string>
#include <vector>

namespace platform {
class AlertView;
}
class ZendalBaseViewController;

class ZendalAlertManager {
public:
    static constexpr const char* kCloseAlert = "ZENDAL_CLOSE_ALERT";

    static std::shared_ptr<platform::AlertView> showTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        long tag, const std::string& title, const std::string& message,
        const std::shared_ptr<ZendalBaseViewController>& delegate, const std::string& cancelButtonTitle,
        const std::vector<std::string>& otherButtonTitles = {});
};
