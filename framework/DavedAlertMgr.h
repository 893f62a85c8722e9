#pragma once
// A tagged alert in one call.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class AlertView;
class AlertViewDelegate;
}  // namespace platform

class DavedAlertMgr {
public:
    // At most the first two other titles become buttons; the list stands for
    // the titles up to the missing one that ends it.
    static std::shared_ptr<platform::AlertView> showTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        long tag, const std::string& title, const std::string& message,
        std::weak_ptr<platform::AlertViewDelegate> delegate, const std::optional<std::string>& cancelButtonTitle,
        const std::vector<std::string>& otherButtonTitles);
};
