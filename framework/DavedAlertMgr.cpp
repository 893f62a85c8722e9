#include "framework/DavedAlertMgr.h"

#include "platform/ui/AlertView.h"

std::shared_ptr<platform::AlertView> DavedAlertMgr::showTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
    long tag, const std::string& title, const std::string& message, std::weak_ptr<platform::AlertViewDelegate> delegate,
    const std::optional<std::string>& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles) {
    std::vector<std::string> others(otherButtonTitles.begin(),
                                    otherButtonTitles.begin() + std::min<std::size_t>(otherButtonTitles.size(), 2));
    auto alert = std::make_shared<platform::AlertView>(title, message, std::move(delegate), cancelButtonTitle, others);
    alert->setTag(tag);
    alert->show();
    return alert;
}
