/*
 * Makes an alert, shows it only under the visible-screen flag and ties the closing notification to
 * the screen that asked. The alert and the notification callback hold that screen weakly, so
 * neither keeps it alive.
 */
#include "ZqvLib/ZendalAlertManager.h"

#include "ZqvLib/ZendalBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"

std::shared_ptr<platform::AlertView> ZendalAlertManager::showTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
    long tag, const std::string& title, const std::string& message,
    const std::shared_ptr<ZendalBaseViewController>& delegate, const std::string& cancelButtonTitle,
    const std::vector<std::string>& otherButtonTitles) {
    // Three titles lose the last one; an empty list stays empty, as the bound is the smaller of 2
    // and the size.
    std::vector<std::string> others(otherButtonTitles.begin(),
                                    otherButtonTitles.begin() + std::min<std::size_t>(2, otherButtonTitles.size()));
    std::weak_ptr<platform::AlertViewDelegate> weakDelegate;
    if (delegate) weakDelegate = std::static_pointer_cast<platform::AlertViewDelegate>(delegate);
    auto alert = std::make_shared<platform::AlertView>(title, message, weakDelegate, cancelButtonTitle, others);
    alert->setTag(tag);
    if (ZendalBaseViewController::zqvAlterViewFlag()) alert->show();
    if (delegate) {
        std::weak_ptr<ZendalBaseViewController> weak = delegate;
        // The delegate's address is the owner key, by which ZendalBaseViewController removes the
        // entry on an answer and in its destructor.
        platform::NotificationCenter::defaultCenter().addObserver(
            kCloseAlert,
            [weak](const platform::Notification&) {
                if (auto screen = weak.lock()) screen->closeAlertView();
            },
            delegate.get());
    }
    return alert;
}
