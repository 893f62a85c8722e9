/*
 * A waiting page that opens a wallet session and then sends the user on to the page named by the
 * target. Each appearance posts zendalInit; its reply supplies the session and starts the look-up
 * zqv2107000, whose reply leads to registration, certification or the target, with one more query
 * for QRCODE. All replies come in through one method and are told apart by action name. Questions
 * and failures are shown as alerts whose tag, 0 to 3, decides what the second button does.
 * Addresses from the look-up are kept in members, because the later steps that open them run after
 * their reply is gone.
 */
#include "ZqvLib/ZqvStartViewController.h"

#include "RuvexSession/RuvexResponse.h"
#include "RuvexSession/RuvexSession.h"
#include "ZqvLib/ZQVMainViewController.h"
#include "ZqvLib/ZendalAlertManager.h"
#include "ZqvLib/ZendalLoadingBar.h"
#include "ZqvLib/ZendalRequestData.h"
#include "framework/DavedActionResponse.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
const RegisterViewController<ZqvStartViewController> registeredZqvStartViewController("ZqvStartViewController");

}  // namespace

// An absent target equals neither text, so it gets the last wording, as CARDMNG does.
std::string ZqvStartViewController::bannerText(const std::optional<std::string>& target) {
    if (target == std::optional<std::string>("QRCODE")) return "Zendal付款码";
    if (target == std::optional<std::string>("CHARGE")) return "Zendal充值";
    return "Zendal银行卡管理";
}

void ZqvStartViewController::viewDidLoad() {
    ZendalBaseViewController::viewDidLoad();
    // The bar hidden here is shown again in `leave`.
    if (auto nav = navigationController(); nav && !nav->isNavigationBarHidden()) nav->setNavigationBarHidden(true);
    view()->setBackgroundColor(Color::white());
    double W = view()->bounds().width(), H = view()->bounds().height();
    auto self = sharedAs<ZqvStartViewController>();

    back_ = addHeader("", Rect{26, 31, 22, 22});
    // The button belongs to this page, so it is given only a weak pointer back; a strong one would
    // let the two keep each other alive.
    back_->addTargetActionForControlEvents(std::weak_ptr(self), &ZqvStartViewController::goBack,
                                           ControlEventTouchUpInside);
    // The page must settle before it can be left.
    back_->setUserInteractionEnabled(false);
    // The page may be gone before the two seconds are over, so the timer must neither keep the
    // button alive nor count on it.
    std::weak_ptr<Button> button = back_;
    Dispatch::main().after(std::chrono::seconds(2), [button] {
        if (auto b = button.lock()) b->setUserInteractionEnabled(true);
    });

    // Picture and banner are placed from one starting point so that they sit together near the
    // middle: with a height of 638 the picture starts at 250 and the banner at 250 + 84 = 334,
    // which leaves 10 below the picture's 74.
    auto brand = std::make_shared<ImageView>(Rect{0.1 * W, (H - 138) / 2, 0.8 * W, 74});
    brand->setImage(Image::named("ZqvLib.Bundle/zendal.png"));
    view()->addSubview(brand);
    auto banner = std::make_shared<ImageView>(Rect{0.1 * W, (H - 138) / 2 + 84, 0.8 * W, 50});
    banner->setImage(Image::named("ZqvLib.Bundle/dianziquan.png"));
    auto bannerLabel = std::make_shared<Label>(Rect{10, 10, 0.8 * W - 20, 30});
    bannerLabel->setBackgroundColor(Color{0.008, 0.639, 0.996, 1});
    bannerLabel->setTextColor(Color::white());
    bannerLabel->setTextAlignment(TextAlignment::Center);
    bannerLabel->setText(bannerText(targetVC_));
    banner->addSubview(bannerLabel);
    view()->addSubview(banner);

    spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    spinner_->setFrame(Rect{W / 2 - 80, H - 80, spinner_->frame().width(), spinner_->frame().height()});
    spinner_->setColor(Color::lightGray());
    spinner_->startAnimating();
    view()->addSubview(spinner_);
    waitLabel_ = std::make_shared<Label>(Rect{W / 2 - 50, H - 100, 200, 50});
    waitLabel_->setText("正在加载,请稍候...");
    waitLabel_->setFont(Font::systemFontOfSize(14));
    waitLabel_->setTextColor(Color::lightGray());
    view()->addSubview(waitLabel_);

    // Both start empty, so a first start with nothing in the defaults sends empty texts.
    deviceId_.clear();
    mcid_.clear();
    ver_ = "3.6.0";
    loadBar_ = std::make_shared<ZendalLoadingBar>();
}

void ZqvStartViewController::viewDidAppear(bool animated) {
    ZendalBaseViewController::viewDidAppear(animated);
    // This runs on every appearance, so returning from a pushed page repeats the whole start, and
    // the certification question may be asked once more.
    alterCount_ = 0;
    auto& defaults = UserDefaults::standard();
    if (auto id = defaults.stringForKey("DEVICEID")) deviceId_ = *id;
    if (auto mcid = defaults.stringForKey("MCID")) mcid_ = *mcid;
    waiting(true);
    loadBar_->show(view());
    // The element order matters to the receiver. The reply has its own order, read in
    // `initialised`: session at 0, device id at 2, MCID at 3.
    postActionRequestData("zendalInit", ZendalList{mcid_, deviceId_, ver_, 0});
}

void ZqvStartViewController::viewWillDisappear(bool animated) {
    ZendalBaseViewController::viewWillDisappear(animated);
    // Reached when another page is pushed on top as well as when this one is popped, so the
    // notification goes out in both cases.
    NotificationCenter::defaultCenter().post(ZendalAlertManager::kCloseAlert);
}

void ZqvStartViewController::refreshUIWithResultWithActionResponseWithErrorAtProgress(
    const std::string& name, int, const std::shared_ptr<DavedActionResponse>& response, const std::exception_ptr&, int) {
    // Must come before the handlers, since they show the bar again when they post the next
    // request; hiding it afterwards would take away the new one.
    loadBar_->hide();
    // The error argument is not consulted: a missing response simply becomes empty data, and the
    // handlers judge by what they find in it.
    std::any data = response ? response->responseData() : std::any();
    if (name == "zendalInit") initialised(data);
    else if (name == "zqv2107000") lookedUp(data);
    else if (name == "zendalQryBarpayState") barpayState(data);
}

void ZqvStartViewController::initialised(const std::any& data) {
    const ZendalList& list = zendal::list(data);
    auto session = zendal::session(list, 0);
    if (!session) {
        // Whether the host can be reached only chooses the wording of the alert; the start has
        // failed either way.
        auto host = Settings::shared().string("wallet.reachability_host");
        bool reachable = Reachability::forHostName(host)->currentStatus() != ReachabilityStatus::None;
        ask(0, reachable ? "无法从服务器上获取初始化参数，点击确定进行重试！" : "网络链接失败，请检查当前网络是否可用！",
                  "确定");
        return;
    }
    // Made current before the look-up is posted, because `lookedUp` fetches the session from there
    // to give it its session id.
    setCurrentWalletSession(session);
    auto& defaults = UserDefaults::standard();
    // Kept for the next appearance, which reads both back and sends them with zendalInit.
    defaults.setObjectForKey(zendal::text(list, 2).value_or(""), "DEVICEID");
    defaults.setObjectForKey(zendal::text(list, 3).value_or(""), "MCID");
    loadBar_->show(view());
    session->setM_username(phoneNumber_);
    postActionRequestData("zqv2107000", ZendalList{session, phoneNumber_});
}

void ZqvStartViewController::lookedUp(const std::any& data) {
    const RuvexResponse* r = zendal::replyIn(data);
    if (!r || !r->isSuccess()) {
        // This one code asks for certification instead of being shown as an error; any other
        // failure shows the server's own ERRORINFO.
        if (r && r->RSPCD() == std::optional<std::string>("CLI90004"))
            ask(2, "为了您的交易安全,请先进行安全认证.", "取消", {"确定"});
        else
            ask(0, r ? zendal::valueOf(*r, "ERRORINFO") : "", "确定");
        return;
    }
    auto session = currentWalletSession();
    // Set before any further request is posted with this session, such as the QRCODE query below.
    if (session) session->setM_sessionid(r->text("SESSIONID"));
    if (zendal::valueOf(*r, "ISREG") != "1") {
        // Kept because the answer to the alert arrives later, when this reply is no longer at
        // hand.
        regUrl_ = zendal::valueOf(*r, "REGURL");
        ask(1, "尚未注册,是否进行注册", "取消", {"确定"});
        return;
    }
    UserDefaults::standard().setObjectForKey(zendal::valueOf(*r, "PASSWORDURL"), "ZqvPASSWORDURL");
    chargeUrl_ = zendal::valueOf(*r, "CHARGEURL");
    cardMngUrl_ = zendal::valueOf(*r, "CARDMNGURL");
    if (zendal::valueOf(*r, "ISBIND") != "1") {
        // Limits this question to once per appearance. The one asked for CLI90004 above neither
        // checks nor raises the count.
        if (alterCount_ == 0) {
            ++alterCount_;
            ask(2, "为了您的交易安全,请先进行安全认证.", "取消", {"确定"});
        }
        return;
    }
    // With no target the page has done its work and closes. QRCODE needs another query first,
    // while the other two open addresses that came with this reply.
    if (!targetVC_) {
        leave();
    } else if (*targetVC_ == "QRCODE") {
        loadBar_->show(view());
        postActionRequestData("zendalQryBarpayState", ZendalList{session});
    } else if (*targetVC_ == "CHARGE") {
        pushWebPage(chargeUrl_, std::string("Zendal充值"), sourceVC());
    } else if (*targetVC_ == "CARDMNG") {
        pushWebPage(cardMngUrl_, std::nullopt, sourceVC());
    }
}

void ZqvStartViewController::barpayState(const std::any& data) {
    const RuvexResponse* r = zendal::replyIn(data);
    if (!r || !r->isSuccess()) {
        // Left unsaid, the waiting page would stand for good: the check's
        // failure is told and leaves the wallet, as a failed look-up does.
        std::string why = r ? zendal::valueOf(*r, "ERRORINFO") : "";
        // An empty ERRORINFO also falls back to the fixed text, so the alert is not left blank.
        ask(0, why.empty() ? "付款码状态查询失败，请稍后再试！" : why, "确定");
        return;
    }
    if (zendal::valueOf(*r, "BARPAY") == "1") {
        auto nav = navigationController();
        if (!nav) return;
        auto home = std::make_shared<ZQVMainViewController>();
        home->setCHARGEURL(chargeUrl_);
        home->setCARDMNGURL(cardMngUrl_);
        // The new page receives this page's own source, not this page, so the waiting page is not
        // recorded as the place it was opened from.
        home->setSourceController(sourceVC());
        nav->pushViewControllerAnimated(home, true);
    } else
        ask(3, "您当前尚未开通付款码,是否立即开通?", "取消", {"确定"});
}

void ZqvStartViewController::waiting(bool on) {
    // The spinner is created in viewDidLoad just before the label, so its absence stands for both.
    if (!spinner_) return;
    if (on) spinner_->startAnimating();
    else spinner_->stopAnimating();
    waitLabel_->setHidden(!on);
}

void ZqvStartViewController::ask(long tag, const std::string& message, const std::string& cancel,
                                 const std::vector<std::string>& others) {
    // The waiting display stops first, as nothing is being loaded while the question stands.
    waiting(false);
    showAlert(tag, message, cancel, others);
}

void ZqvStartViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    ZendalBaseViewController::alertViewClickedButtonAtIndex(alert, index);
    long tag = alert.tag();
    // The base class has already seen the click; tags above 3 are not this page's own and end
    // here.
    if (tag > 3) return;
    if (index == 0) {
        leave();
        return;
    }
    if (index != 1) return;
    // The source passed on differs: registration gets none, certification gets this page, and the
    // opening page gets the controller this page was itself opened from.
    if (tag == 1) pushWebPage(regUrl_, std::string("Zendal注册"), nullptr);
    else if (tag == 2) pushByName("SafeCertiViewController", sharedAs<ViewController>());
    else if (tag == 3) pushByName("ZQVOpenViewController", sourceVC());
}

void ZqvStartViewController::leave() {
    // Taken before the pop, since the page may have no navigation controller afterwards and the
    // bar must still be shown through it.
    auto nav = navigationController();
    if (!nav) return;
    nav->popViewControllerAnimated(true);
    nav->setNavigationBarHidden(false);
}

void ZqvStartViewController::pushByName(const char* name, const std::shared_ptr<ViewController>& source) {
    auto nav = navigationController();
    // The page is made from its registered name, so its class need not be included here. A result
    // that is not a ZendalBaseViewController casts to null and nothing is pushed.
    auto screen = std::dynamic_pointer_cast<ZendalBaseViewController>(ClassRegistry::shared().makeViewController(name));
    if (!nav || !screen) return;
    screen->setSourceController(source);
    nav->pushViewControllerAnimated(screen, true);
}
