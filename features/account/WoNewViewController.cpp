/*
 * Fills the mine tab's rows and keeps the wallet row's balances current. Loading, a pull and the
 * return from the payment account all lead to getPayAccountInfo, whose reply ends in setRowDetail.
 * A tap is turned into a screen name, and the registry makes the screen to push. payAccountOpen_
 * links the two paths: the tap on the wallet row sets it, and the next appearance uses it up.
 */
#include "features/account/WoNewViewController.h"

#include "app/MyAlertManager.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "shell/PXTracer.h"
#include "shell/RedBadgeManager.h"
#include "shell/TabHomeSupport.h"
#include "messages/account/GetPayAccountInfo391.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/kit/RefreshControl.h"

using namespace platform;

namespace {
const RegisterViewController<WoNewViewController> registeredWoNewViewController(WoNewViewController::kClassName);

// A balance the reply gives as text; anything else reads as unknown.
// A balance shown as given; "--" where the reply names none.
std::string balanceText(bool has, const std::string& balance) { return has && !balance.empty() ? balance : "--"; }
}  // namespace

// The images are picked once, at construction, by the kind of subscriber at that moment.
WoNewViewController::WoNewViewController() {
    if (TabHomeSupport::isOwnSubscriber()) TabHomeSupport::setTabImages(*this, "0_wo_normal", "0_wo_pressed");
    else TabHomeSupport::setTabImages(*this, "wo_ONet_normal", "wo_ONet_pressed");
}

void WoNewViewController::viewDidLoad() {
    RowListViewController::viewDidLoad();
    setTitleString(localized("mine_title"));
    setLeftButtonHiden(true);
    // The wallet row starts with an empty detail, not with none, so its cell gets the style with a
    // right-hand label for the reply to fill. The phone number is put into the title here and is
    // not updated by later appearances.
    setRows({{"my_account", "我的账户 " + UserContext::getInstance()->userTelNumber(), std::nullopt},
             {kWalletRow, "支付账户", std::nullopt, std::string()},
             {"my_rights", "我的权益", std::string(kRightsBadge)},
             {"coin_record", localized("coin_record"), std::nullopt},
             // The life payments of every kind (the records screen's empty kind).
             {"mine_life_record", localized("mine_life_record"), std::nullopt},
             {"my_notifications", "我的消息", std::string(kNotificationsBadge)},
             {"mine_space", localized("mine_space"), std::nullopt},
             // The cloud space's size screen has no entry of its own in the space.
             {"space_size", localized("label_space_usage"), std::nullopt},
             {"settings", "设置", std::nullopt}});
    // The header is a member and keeps the block, so a shared pointer in the block would hold the
    // controller in a cycle. A pull after the controller has gone does nothing.
    std::weak_ptr<WoNewViewController> weak = sharedAs<WoNewViewController>();
    header_ = RefreshHeader::headerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->getPayAccountInfo();
    });
    header_->attachTo(tableView());
    getPayAccountInfo();
}

void WoNewViewController::getPayAccountInfo() {
    auto user = UserContext::getInstance();
    const Bytes content =
        GetPayAccountInfo::builder().setCellphone(user->userTelNumber()).setAccessToken(user->userToken()).build()->data();
    PostUtil::create()->newMsgTypeContentDelegateWithName(kPayAccountType, content, sharedAs<WoNewViewController>(),
                                                          kPayAccountType);
}

std::string WoNewViewController::payAccountText(const std::string& balance, const std::string& coupons) {
    return "余额" + balance + "元 电子券" + coupons + "元";
}

void WoNewViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    if (name != kPayAccountType) return;
    // Comes before the error checks so that the pull indicator also stops when the request failed.
    if (header_) header_->endRefreshing();
    // A failure is told; the figures shown before stay.
    if (code != 1 || !reply) return MyAlertManager::showAlertMessage(localized("network_fail"));
    const auto read = messages::readPortReply<GetPayAccountInfo::Reply>(reply, messages::TextRule::TextOnly);
    const auto& content = read.content;
    if (!read.succeeded()) {
        const std::string& message = read.head.resultMsg();
        // The server's own message is preferred; the general network text stands in when it is
        // empty.
        return MyAlertManager::showAlertMessage(!message.empty() ? message : localized("network_fail"));
    }
    // A zero is a figure and is shown, while a missing or empty one is not known: no balance and
    // coupons of "0.00" read "余额--元 电子券0.00元".
    setRowDetail(kWalletRow,
                 payAccountText(balanceText(content.hasCurrentAccountBalance(), content.currentAccountBalance()),
                                balanceText(content.hasElectronicCouponsBalance(), content.electronicCouponsBalance())));
}

void WoNewViewController::viewWillAppear(bool animated) {
    RowListViewController::viewWillAppear(animated);
    RedBadgeManager::defaultManager()->requestRedBadgeList();
    // Back from the payment account, whose payments may have changed the balances.
    if (payAccountOpen_) {
        // Cleared before asking, so the next return from some other screen sends nothing. At the
        // first appearance the flag is still false, and only the request from viewDidLoad goes
        // out.
        payAccountOpen_ = false;
        getPayAccountInfo();
    }
}

void WoNewViewController::didSelectRow(const Row& row) {
    if (row.key == "mine_space") PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("6", "13", "0");
    const char* screen = row.key == "settings"           ? "SettingsViewController"
                         : row.key == "mine_space"       ? "SpaceViewController"
                         : row.key == "space_size"       ? "NimbraSpaceEnlargeController"
                         : row.key == kWalletRow         ? "RuvexPayViewController"
                         : row.key == "my_notifications" ? "MessageCenterMainViewController"
                         : row.key == "coin_record"      ? "JinbiRecordNewViewController"
                         : row.key == "mine_life_record" ? "ShenghuoRecordNewViewController"
                                                         : nullptr;
    // "my_account" and "my_rights" match no screen and stop here; the base class has already
    // cleared the dot of "my_rights" by then.
    if (!screen) return;
    if (row.key == "coin_record") PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("6", "coin_record", "");
    auto next = ClassRegistry::shared().makeViewController(screen);
    auto nav = navigationController();
    if (!next || !nav) return;
    // Set only when the screen and the navigation controller both exist, so a tap that opens
    // nothing does not cause a request at the next appearance.
    if (row.key == kWalletRow) payAccountOpen_ = true;
    // Set before the push, so that the tab bar is already known to be hidden when the new screen
    // comes in.
    next->setHidesBottomBarWhenPushed(true);
    nav->pushViewControllerAnimated(next, true);
}
