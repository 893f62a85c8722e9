/*
 * Sets up the life tab. The constructor picks the tab bar images, viewDidLoad sets the title and
 * hides the left button, and viewWillAppear asks for the red badge list again at each appearance.
 * Both overrides run the base class first.
 */
#include "features/life/ShenghuoNewViewController.h"

#include "app/shell/RedBadgeManager.h"
#include "app/shell/TabHomeSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"

namespace {
// Constructed during static initialisation, so the class is registered under its name before the
// app looks it up.
const platform::RegisterViewController<ShenghuoNewViewController> registered(ShenghuoNewViewController::kClassName);
}

ShenghuoNewViewController::ShenghuoNewViewController() {
    if (TabHomeSupport::isOwnSubscriber())
        TabHomeSupport::setTabImages(*this, "0_shenghuo_normal", "0_shenghuo_pressed");
    else
        TabHomeSupport::setTabImages(*this, "shenghuo_ONet_normal", "shenghuo_ONet_pressed");
}

void ShenghuoNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::Bundle::main()->localizedString("life_title", "Localizable", " "));
    setLeftButtonHiden(true);
}

void ShenghuoNewViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    RedBadgeManager::defaultManager()->requestRedBadgeList();
}
