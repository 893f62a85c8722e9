#include "features/account/WoNewViewController.h"

#include "app/UserContext.h"
#include "app/shell/PXTracer.h"
#include "app/shell/RedBadgeManager.h"
#include "app/shell/TabHomeSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<WoNewViewController> registeredWoNewViewController(WoNewViewController::kClassName);
}

WoNewViewController::WoNewViewController() {
    if (TabHomeSupport::isOwnSubscriber()) TabHomeSupport::setTabImages(*this, "0_wo_normal", "0_wo_pressed");
    else TabHomeSupport::setTabImages(*this, "wo_ONet_normal", "wo_ONet_pressed");
}

void WoNewViewController::viewDidLoad() {
    RowListViewController::viewDidLoad();
    setTitleString(localized("mine_title"));
    setLeftButtonHiden(true);
    setRows({{"my_account", "我的账户 " + UserContext::getInstance()->userTelNumber(), std::nullopt},
             {"my_wallet", "支付账户", std::nullopt},
             {"my_rights", "我的权益", std::string(kRightsBadge)},
             {"coin_record", localized("coin_record"), std::nullopt},
             {"my_notifications", "我的消息", std::string(kNotificationsBadge)},
             {"mine_space", localized("mine_space"), std::nullopt},
             // The cloud space's size screen has no entry of its own in the space.
             {"space_size", localized("label_space_usage"), std::nullopt},
             {"settings", "设置", std::nullopt}});
}

void WoNewViewController::viewWillAppear(bool animated) {
    RowListViewController::viewWillAppear(animated);
    RedBadgeManager::defaultManager()->requestRedBadgeList();
}

void WoNewViewController::didSelectRow(const Row& row) {
    if (row.key == "mine_space") PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("6", "13", "0");
    const char* screen = row.key == "settings"           ? "SettingsViewController"
                         : row.key == "mine_space"       ? "SpaceViewController"
                         : row.key == "space_size"       ? "NimbraSpaceEnlargeController"
                         : row.key == "my_wallet"        ? "RuvexPayViewController"
                         : row.key == "my_notifications" ? "MessageCenterMainViewController"
                         : row.key == "coin_record"      ? "JinbiRecordNewViewController"
                                                         : nullptr;
    if (!screen) return;
    if (row.key == "coin_record") PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("6", "coin_record", "");
    auto next = ClassRegistry::shared().makeViewController(screen);
    auto nav = navigationController();
    if (!next || !nav) return;
    next->setHidesBottomBarWhenPushed(true);
    nav->pushViewControllerAnimated(next, true);
}
