/*
 * Builds a web container, hands it title and url as one JSON string and pushes it; pushIfAllowed
 * asks MerchantLinks first, then takes the same path without a caller tag.
 */
#include "features/merchants/MerchantWebPage.h"

#include "shell/MyWebViewController.h"
#include "features/merchants/MerchantLinks.h"
#include "platform/ui/NavigationController.h"

void MerchantWebPage::push(platform::ViewController& from, const std::string& title, const std::string& url,
                           const std::string& caller) {
    auto page = std::make_shared<MyWebViewController>();
    page->setExchangeJsonString(PelixBaseViewController::toJsonWithTitleAndUrl(title, url));
    if (!caller.empty()) page->setFromWhat(caller);
    page->setHidesBottomBarWhenPushed(true);
    // Without a navigation controller nothing is pushed, and the new page is released on return.
    if (auto nav = from.navigationController()) nav->pushViewControllerAnimated(page, true);
}

bool MerchantWebPage::pushIfAllowed(platform::ViewController& from, const std::string& title, const std::string& url) {
    if (!MerchantLinks::mayOpenInWebContainer(url)) return false;
    push(from, title, url);
    return true;
}
