/*
 * Puts up a titled page with the empty-message view, and registers the class by name so it can be
 * made from a string.
 */
#include "features/home/MessageCenterMainViewController.h"

#include "app/RedBadge.h"
#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<MessageCenterMainViewController> registeredMessageCenterMainViewController(
    MessageCenterMainViewController::kClassName);
}

void MessageCenterMainViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString("消息中心");
    showEmptyMessageView(true);
}

void MessageCenterMainViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // Done here because viewDidLoad runs once, while this also clears the badge on a return.
    RedBadge::hideBadge(kNotificationsBadge);
}
