/*
 * Runs the sign-out as a chain: a tap opens the question, a confirmed question sends the request,
 * and the reply decides the rest. The user counts as signed out only once the server has accepted
 * and the stored token is gone; each earlier stop leaves the login state untouched and shows a
 * message.
 */
#include "features/account/SettingsViewController.h"

#include "app/MyAlertManager.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "messages/account/Logout141.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
// Where signing out did not take effect, the user hears why and stays signed in.
constexpr const char* kSignOutNotSaved = "手机存储空间不足，未能退出登录，请清理存储空间后再试";
constexpr const char* kSignOutReadOnly = "手机存储无法写入，未能退出登录";
constexpr const char* kSignOutOffline = "网络不可用，未能退出登录，请检查网络后再试";
const RegisterViewController<SettingsViewController> registeredSettingsViewController(
    SettingsViewController::kClassName);
}

void SettingsViewController::viewDidLoad() {
    RowListViewController::viewDidLoad();
    setTitleString("设置");
    // didSelectRow goes by the key, so a title can change without touching the handling. Neither
    // row has a badge.
    setRows({{"about", "关于", std::nullopt}, {"logout", "退出登录", std::nullopt}});
}

void SettingsViewController::didSelectRow(const Row& row) {
    if (row.key == "about") {
        // The screen is made by its registered name. If that yields nothing, or there is no
        // navigation controller, the tap has no effect.
        auto about = ClassRegistry::shared().makeViewController("AboutViewController");
        if (auto nav = navigationController(); about && nav) nav->pushViewControllerAnimated(about, true);
        return;
    }
    if (row.key != "logout") return;
    signOutAlert_ = std::make_shared<AlertView>("提示", kSignOutQuestion,
                                                std::weak_ptr<AlertViewDelegate>(sharedAs<SettingsViewController>()),
                                                "取消", std::vector<std::string>{"确定"});
    signOutAlert_->show();
}

void SettingsViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    // Only the question opened last counts. Once it is answered the member is empty, so no further
    // press matches.
    if (&alert != signOutAlert_.get()) return;
    signOutAlert_.reset();
    // Cancelling keeps the user signed in.
    if (index != alert.cancelButtonIndex()) signOut();
}

void SettingsViewController::signOut() {
    alertManager()->showLoadingMessageOnView("请稍候", view());
    auto content = Logout::builder().setCellphone(UserContext::getInstance()->userTelNumber()).build()->data();
    PostUtil::create()->newMsgTypeContentDelegate(kLogoutType, content, sharedAs<SettingsViewController>());
}

void SettingsViewController::callBackStringErrorCode(const Value* reply, long code) {
    alertManager()->hideLoadingViewNow();
    // The reply is passed on only with code 1, so a body that came with a failing code cannot be
    // taken for a success.
    const auto read = messages::readPortReply(code == 1 ? reply : nullptr, messages::TextRule::TextOnly);
    if (read.is(Logout::replyType) && read.succeeded()) {
        auto user = UserContext::getInstance();
        // The token must be gone before the login state changes. If erasing it fails, the method
        // returns with the user still signed in, and the disk check picks which reason to show.
        if (!user->forgetUserTokenForCertain()) {
            MyAlertManager::showAlertMessage(platform::Files::onReadOnlyDisk(platform::Files::sandboxRoot())
                                                 ? kSignOutReadOnly
                                                 : kSignOutNotSaved);
            return;
        }
        user->setUserLoginState(false);
        if (UserContext::hooks().showLoginScreen) UserContext::hooks().showLoginScreen();
        return;
    }
    // The || binds before the ?:, so the offline text needs both no reply and no network. A
    // refusal by the server, or a lost reply with the network up, gets the general text.
    MyAlertManager::showAlertMessage(reply || UserContext::isNetworkEnabled() ? "退出失败，请稍后再试" : kSignOutOffline);
}
