#include "features/merchants/Bussiness4ViewController.h"

#include "app/shell/RedBadgeManager.h"
#include "app/shell/TabHomeSupport.h"
#include "app/widgets/UIViewBadge.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"

namespace {
const platform::RegisterViewController<Bussiness4ViewController> registered(Bussiness4ViewController::kClassName);
}

Bussiness4ViewController::Bussiness4ViewController() {
    if (TabHomeSupport::isOwnSubscriber())
        TabHomeSupport::setTabImages(*this, "0_shangquan_normal", "0_shangquan_pressed");
    else
        TabHomeSupport::setTabImages(*this, "business_ONet_normal", "business_ONet_pressed");
}

void Bussiness4ViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::Bundle::main()->localizedString("business_title", "Localizable", " "));
    setLeftButtonHiden(true);
    // The order button sits on the bar's right.
    setRightButtonTitle("订单");
    UIViewBadge::setBadgeId(*rightButton(), std::string(kOrderBadge));
}

void Bussiness4ViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    RedBadgeManager::defaultManager()->requestRedBadgeList();
}
