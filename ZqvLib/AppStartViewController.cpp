#include "ZqvLib/AppStartViewController.h"

#include "RuvexSession/RuvexResponse.h"
#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/SafeCertiViewController.h"
#include "ZqvLib/ZQVMainViewController.h"
#include "ZqvLib/ZQVOpenViewController.h"
#include "ZqvLib/ZendalRequestData.h"
#include "framework/DavedActionResponse.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

using namespace platform;

namespace {
const RegisterViewController<AppStartViewController> registeredAppStartViewController("AppStartViewController");
}  // namespace

void AppStartViewController::viewDidLoad() {
    ZendalBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    double W = view()->bounds().width();
    tfOfPhoneNumber_ = std::make_shared<TextField>(Rect{20, 100, W - 40, 40});
    tfOfPhoneNumber_->setPlaceholder("手机号码");
    tfOfPhoneNumber_->setAccessibilityLabel("手机号码");
    view()->addSubview(tfOfPhoneNumber_);
    auto login = std::make_shared<Button>(Rect{20, 160, W - 40, 44});
    login->setTitleForState("进入钱包");
    login->setBackgroundColor(Color::rgb(2, 163, 254));
    login->setTitleColorForState(Color::white());
    login->addTargetActionForControlEvents(std::weak_ptr(sharedAs<AppStartViewController>()),
                                           &AppStartViewController::clickLogin, ControlEventTouchUpInside);
    view()->addSubview(login);
    deviceId_.clear();
    mcid_.clear();
    ver_ = "3.6.0";
    phoneNumber_ = Settings::shared().string("wallet.start_phone_number");
    tfOfPhoneNumber_->setText(phoneNumber_);
    tryToGetInitParams();
}

void AppStartViewController::tryToGetInitParams() {
    auto& defaults = UserDefaults::standard();
    if (auto id = defaults.stringForKey("DEVICEID")) deviceId_ = *id;
    if (auto mcid = defaults.stringForKey("MCID")) mcid_ = *mcid;
    postActionRequestData("zendalInit", ZendalList{mcid_, deviceId_, ver_, 0});
}

void AppStartViewController::clickLogin(Control&) { lookUp(); }

void AppStartViewController::lookUp() {
    auto session = currentWalletSession();
    if (session) session->setM_username(phoneNumber_);
    postActionRequestData("zqv2107000", ZendalList{session, phoneNumber_});
}

void AppStartViewController::refreshUIWithResultWithActionResponseWithErrorAtProgress(
    const std::string& name, int, const std::shared_ptr<DavedActionResponse>& response, const std::exception_ptr&, int) {
    std::any data = response ? response->responseData() : std::any();
    const RuvexResponse* r = std::any_cast<RuvexResponse>(&data);
    if (name == "zendalInit") {
        const ZendalList& list = zendal::list(data);
        auto session = zendal::session(list, 0);
        if (!session) {
            bool reachable = Reachability::forHostName(Settings::shared().string("wallet.reachability_host"))
                                 ->currentStatus() != ReachabilityStatus::None;
            showAlert(reachable ? 0 : 1,
                      reachable ? "无法从服务器上获取初始化参数，点击确定进行重试！" : "网络链接失败，请检查当前网络是否可用！",
                      "确定");
            return;
        }
        setCurrentWalletSession(session);
        UserDefaults::standard().setObjectForKey(zendal::text(list, 2).value_or(""), "DEVICEID");
        UserDefaults::standard().setObjectForKey(zendal::text(list, 3).value_or(""), "MCID");
        lookUp();
    } else if (name == "zqv2107000") {
        if (!r || !r->isSuccess()) {
            if (!m_alertView()) showAlert(0, r ? zendal::valueOf(*r, "ERRORINFO") : "", "确定");
            return;
        }
        if (auto session = currentWalletSession()) session->setM_sessionid(r->text("SESSIONID"));
        if (zendal::valueOf(*r, "ISREG") != "1") {
            regUrl_ = zendal::valueOf(*r, "REGURL");
            showAlert(1, "尚未注册,是否进行注册", "取消", {"确定"});
        } else if (zendal::valueOf(*r, "ISBIND") != "1") {
            showAlert(2, "为了您的交易安全,请先进行安全认证.", "取消", {"确定"});
        } else {
            passwordUrl_ = zendal::valueOf(*r, "PASSWORDURL");
            chargeUrl_ = zendal::valueOf(*r, "CHARGEURL");
            cardMngUrl_ = zendal::valueOf(*r, "CARDMNGURL");
            postActionRequestData("zendalQryBarpayState", ZendalList{currentWalletSession()});
        }
    } else if (name == "zendalQryBarpayState") {
        if (!r || !r->isSuccess()) return;
        if (zendal::valueOf(*r, "BARPAY") == "1") {
            auto home = std::make_shared<ZQVMainViewController>();
            home->setPASSWORDURL(passwordUrl_);
            home->setCHARGEURL(chargeUrl_);
            home->setCARDMNGURL(cardMngUrl_);
            presentViewControllerAnimatedCompletion(home, true);
        } else {
            showAlert(3, "您当前尚未开通付款码,是否立即开通?", "取消", {"确定"});
        }
    }
}

void AppStartViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    long tag = alert.tag();
    auto nav = navigationController();
    if (index == 0) {
        if (tag <= 2 && nav) nav->popViewControllerAnimated(true);
        return;
    }
    if (index != 1 || !nav) return;
    if (tag == 1) pushWebPage(regUrl_, std::string("Zendal注册"), nullptr);
    else if (tag == 2) nav->pushViewControllerAnimated(std::make_shared<SafeCertiViewController>(), true);
    else if (tag == 3) nav->pushViewControllerAnimated(std::make_shared<ZQVOpenViewController>(), true);
}
