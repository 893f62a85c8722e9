/*
 * Runs the start screen of the network test: it gathers the address, the network type, the indoor
 * or outdoor choice and the number of tests left, and opens the test run with them. Views are
 * built once on load, while the reachability notifier and the location request start again on each
 * appearance. Answers arrive later through callbacks that hold the screen weakly. The start button
 * follows the network and the choice, and buttonTouch checks the remaining conditions before
 * openTestRun hands the values over.
 */
#include "features/speedtest/NetTestMainViewController.h"

#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "features/speedtest/NetTestRecordViewController.h"
#include "features/speedtest/NetTestService.h"
#include "features/speedtest/NetTestingViewController.h"
#include "platform/device/location/LocationManager.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/RadioButton.h"

using namespace platform;

namespace {
const RegisterViewController<NetTestMainViewController> registeredNetTestMainViewController(
    NetTestMainViewController::kClassName);

using platform::localized;

std::shared_ptr<Label> whiteLabel(const Rect& frame, const std::string& text, double size = 14) {
    auto label = std::make_shared<Label>(frame);
    label->setTextColor(Color::white());
    label->setFont(Font::systemFontOfSize(size));
    label->setText(text);
    return label;
}

// May be null, so callers test the result before use.
std::shared_ptr<UserLocation> userLocation() { return AppManager::defaultManager()->userLocation(); }

}  // namespace

NetTestMainViewController::~NetTestMainViewController() {
    // Matches the owner passed to addObserver in viewWillAppear, which is what ties the
    // registration to this object.
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

void NetTestMainViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("network_test_title"));
    setRightButtonTitle("");
    rightButton()->setImageForState(Image::named("点亮Kestal历史纪录"));
    setRightButtonHiden(false);
    setRightItem();
    userContext_ = UserContext::getInstance();
    radioChoose_ = 0;
    // The views must exist before the next two steps: the count reply places its pictures below
    // the address panel, and showAddress resizes that panel. An address already held by the
    // location object is shown at once, without waiting for the update that viewWillAppear
    // requests.
    initViews();
    queryUserTestCountMyInfo();
    if (auto location = userLocation(); location && !location->address().empty()) showAddress(location->address());
}

void NetTestMainViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // viewWillAppear runs again when a pushed screen is popped, so the flag keeps the observer
    // from being added twice and each change from being handled twice.
    if (!observing_) {
        observing_ = true;
        auto self = weakSelf<NetTestMainViewController>();
        NotificationCenter::defaultCenter().addObserver(
            kReachabilityChangedNotification,
            [self](const Notification& note) {
                auto screen = self.lock();
                // The payload is checked before it is indexed, so a notification without a status
                // is ignored.
                if (!screen || !note.userInfo().is_object() || !note.userInfo().contains("status")) return;
                screen->updateInterfaceWithReachability(
                    static_cast<ReachabilityStatus>(note.userInfo()["status"].get<int>()));
            },
            this);
    }
    // This object is replaced on each appearance and drives the change notifications; status_,
    // made in initViews, is the one asked directly for the current state.
    hostReach_ = Reachability::forHostName(Settings::shared().string("speedtest.probe_host"));
    hostReach_->startNotifier();
    requestLatestLocation();
}

void NetTestMainViewController::viewWillDisappear(bool animated) {
    PelixBaseViewController::viewWillDisappear(animated);
    // Detaches the screen from location updates while it is hidden; requestLatestLocation attaches
    // it again on the next appearance.
    if (auto location = userLocation()) location->setDelegate({});
}

void NetTestMainViewController::requestLatestLocation() {
    auto location = userLocation();
    if (!location) return;
    // The delegate is set before the update is requested, so that an answer finds its receiver.
    location->setDelegate(std::weak_ptr<UserLocationDelegate>(sharedAs<NetTestMainViewController>()));
    location->updateUserLocation();
}

void NetTestMainViewController::initViews() {
    const double w = width(), h = height();
    auto self = weakSelf<NetTestMainViewController>();
    background_ = std::make_shared<ImageView>(Rect{0, 0, w, h - 64});
    background_->setImage(Image::named("网络测试背景"));
    background_->setUserInteractionEnabled(true);
    view()->addSubview(background_);

    addressView_ = std::make_shared<View>(Rect{margin(), 22, contentWidth(), 200});
    addressView_->setBackgroundColor(UIColorExtend::getColorAlpha("0077c1", 0.9));
    background_->addSubview(addressView_);
    const double panelWidth = addressView_->frame().width();
    auto current = whiteLabel({margin(), 10, 80, 20}, localized("network_test_current_location"));
    addressView_->addSubview(current);
    // The starting layout fills a panel 200 high: the label begins at 40 and gets 100, which
    // leaves the last 60 for the choice strip. showAddress recomputes all three once there is a
    // text.
    const double labelTop = current->frame().maxY() + 10;
    addressLabel_ = whiteLabel({margin(), labelTop, panelWidth - 2 * margin(), 200 - 60 - labelTop}, "");
    addressLabel_->setNumberOfLines(0);
    addressView_->addSubview(addressLabel_);

    chooseLocationView_ = std::make_shared<View>(Rect{0, addressLabel_->frame().maxY(), panelWidth, 60});
    chooseLocationView_->setBackgroundColor(Color::clear());
    chooseLocationView_->setUserInteractionEnabled(true);
    addressView_->addSubview(chooseLocationView_);
    chooseLocationView_->addSubview(whiteLabel({margin(), 0, panelWidth, 20}, localized("network_test_choose_location")));
    auto group = std::make_shared<RadioButtonGroup>();
    // Each button gets half of the panel inside the margins. With a panel of 290 and a margin of
    // 15 that is 130, so the first runs from 15 to 145 and the second starts at 145, the panel's
    // middle.
    const double radioWidth = (panelWidth - 2 * margin()) / 2;
    auto radio = [&](long tag, const std::string& title, double x) {
        auto button = std::make_shared<RadioButton>(Rect{x, 20, radioWidth, 40});
        button->setTitleForState(title);
        button->setTitleColorForState(Color::white());
        button->titleLabel()->setFont(Font::systemFontOfSize(16));
        button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
        button->setTitleEdgeInsets({0, 6, 0, -6});  // moves the title off the ring without narrowing it
        button->setIconColor(UIColorExtend::getColor("ff9000"));
        button->setTag(tag);
        group->addButton(button);
        // The tag set above is what selectedRadioBtnChanged stores in radioChoose_, so the tags
        // must stay non-zero: zero there means that nothing has been chosen.
        button->addTargetActionForControlEvents(self, &NetTestMainViewController::selectedRadioBtnChanged,
                                                ControlEventTouchUpInside);
        chooseLocationView_->addSubview(button);
        return button;
    };
    indoor_ = radio(kIndoorTag, localized("network_test_indoor"), margin());
    outdoor_ = radio(kOutdoorTag, localized("network_test_outdoor"), panelWidth / 2);

    networkView_ = std::make_shared<View>(Rect{0, 0, w, 50});
    networkView_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    networkView_->setHidden(true);
    view()->addSubview(networkView_);
    auto need = std::make_shared<Label>(Rect{margin(), 0, contentWidth(), 20});
    need->setText(localized("network_test_need_gprs"));
    need->setTextColor(UIColorExtend::getColor("fb6f5e"));
    need->setFont(Font::systemFontOfSize(14));
    networkView_->addSubview(need);
    const std::string closeText = localized("network_test_close_wifi");
    const double closeWidth =
        TextLayout::sizeWithFontConstrainedToSize(closeText, Font::systemFontOfSize(14), {contentWidth(), 20}).width + 10;
    auto close = std::make_shared<Button>(Rect{margin(), 25, closeWidth, 20});
    close->setTitleForState(closeText);
    close->setTitleColorForState(UIColorExtend::getColor("fb6f5e"));
    close->titleLabel()->setFont(Font::systemFontOfSize(14));
    close->setTag(kCloseWifiTag);
    close->addTargetActionForControlEvents(self, &NetTestMainViewController::buttonTouch, ControlEventTouchUpInside);
    networkView_->addSubview(close);
    // Drawn as a separate view at 43, inside the button's span of 25 to 45, so the link looks
    // underlined; it shares closeWidth with the button to keep both the same length.
    auto line = std::make_shared<View>(Rect{margin(), 25 + 18, closeWidth, 1});
    line->setBackgroundColor(UIColorExtend::getColor("fb6f5e"));
    networkView_->addSubview(line);

    status_ = Reachability::forHostName(Settings::shared().string("speedtest.probe_host"));
    // Occasion::Load matters here because nettestButton_ is created further down; Occasion::Change
    // could reach it through a null pointer.
    readNetwork(status_->currentStatus(), Occasion::Load);

    nettestButton_ = std::make_shared<Button>(Rect{buttonMargin(), h - 64 - buttonMargin() - buttonHeight(),
                                                   w - 2 * buttonMargin(), buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nettestButton_, "8", localized("network_test_start_test"), kStartTag);
    nettestButton_->addTargetActionForControlEvents(self, &NetTestMainViewController::buttonTouch,
                                                    ControlEventTouchUpInside);
    // Starts disabled, and becomes usable through a radio choice or a change to a cellular
    // network.
    nettestButton_->setEnabled(false);
    view()->addSubview(nettestButton_);

    // Built once as the dimmed backdrop for popups but not added anywhere yet; showNetTestAlert
    // puts it on the window and alertbuttonTouch takes it off.
    codeView_ = std::make_shared<View>(view()->frame());
    codeView_->setBackgroundColor(UIColorExtend::getColorAlpha("000000", 0.4));
}

// The label's text is the screen's store for the address: it is tested here and passed to the run
// by openTestRun, so placeholder text in the label would count as a known address.
bool NetTestMainViewController::addressKnown() const { return !NSStringUtils::isEmpty(addressLabel_->text()); }

void NetTestMainViewController::showAddress(const std::string& address) {
    addressLabel_->setText(address);
    Rect frame = addressLabel_->frame();
    // Each frame is derived from the one before, so the order label, strip, panel matters. A text
    // 34 high gives a label of 44 that ends at 84, a strip from 104 to 164 and a panel 174 high.
    frame.size.height =
        TextLayout::sizeWithFontConstrainedToSize(address, Font::systemFontOfSize(14), {frame.width(), 300}).height + 10;
    addressLabel_->setFrame(frame);
    Rect strip = chooseLocationView_->frame();
    strip.origin.y = frame.maxY() + 20;
    chooseLocationView_->setFrame(strip);
    Rect panel = addressView_->frame();
    panel.size.height = strip.maxY() + 10;
    addressView_->setFrame(panel);
}

void NetTestMainViewController::readCellularNetwork() {
    CTTelephonyNetworkInfo info;
    auto technology = info.currentRadioAccessTechnology();
    // Without a reported technology both currentNet_ and carrier_operator_ keep their former
    // values.
    if (!technology) return;
    if (*technology == CTRadioAccessTechnologyLTE)
        currentNet_ = "LTE";
    else if (*technology == CTRadioAccessTechnologyEdge || *technology == CTRadioAccessTechnologyGPRS)
        currentNet_ = "2G";
    else
        currentNet_ = "3G";
    auto carrier = info.subscriberCellularProvider();
    carrier_operator_ = carrier ? carrier->carrierName : "";
    Log::system().info("{}", carrier_operator_);
}

void NetTestMainViewController::readNetwork(ReachabilityStatus status, Occasion occasion) {
    // The occasion decides which views may change. Load shows or hides the hint strip but leaves
    // the button alone, Change updates both, and BeforeRun refreshes the stored network values
    // without bringing up the strip.
    switch (status) {
    case ReachabilityStatus::Cellular:
        networkView_->setHidden(true);
        // A return to cellular enables the button when a place type has been chosen and an address
        // is shown; otherwise the button keeps its state.
        if (occasion == Occasion::Change && radioChoose_ != 0 && addressKnown()) nettestButton_->setEnabled(true);
        readCellularNetwork();
        break;
    case ReachabilityStatus::WiFi:
        carrier_operator_ = localized("onet_main_coin_dovra");
        currentNet_ = "wifi";
        if (occasion != Occasion::BeforeRun) networkView_->setHidden(false);
        if (occasion == Occasion::Change) nettestButton_->setEnabled(false);
        break;
    case ReachabilityStatus::None:
        currentNet_ = "nonet";
        if (occasion != Occasion::BeforeRun) networkView_->setHidden(false);
        if (occasion == Occasion::Change) nettestButton_->setEnabled(false);
        break;
    }
}

void NetTestMainViewController::updateInterfaceWithReachability(ReachabilityStatus status) {
    readNetwork(status, Occasion::Change);
}

void NetTestMainViewController::selectedRadioBtnChanged(Control& sender) {
    // Without an address the button is left as it is, while the choice is still recorded below.
    if (addressKnown()) nettestButton_->setEnabled(NetTestService::isCellular(currentNet_));
    radioChoose_ = int(sender.tag());
}

void NetTestMainViewController::rightButtonTouch(Control&) {
    if (auto nav = navigationController())
        nav->pushViewControllerAnimated(std::make_shared<NetTestRecordViewController>(), true);
}

void NetTestMainViewController::buttonTouch(Control& sender) {
    if (sender.tag() == kCloseWifiTag) {
        auto& app = Application::sharedApplication();
        // Prefers the app's settings page and falls back to the WiFi page when that URL cannot be
        // opened.
        app.openURL(app.canOpenURL(UIApplicationOpenSettingsURLString) ? UIApplicationOpenSettingsURLString
                                                                        : "prefs:root=WIFI");
        return;
    }
    if (sender.tag() != kStartTag) return;
    // The checks run from the network to the remaining count, and the first that fails ends the
    // touch, so one message at most appears. With canTestFlag_ "2" and no address, for instance,
    // the user sees the message about the used-up tests. The flag and the count come from the
    // reply to queryUserTestCountMyInfo.
    if (!NetTestService::isCellular(currentNet_)) return;
    if (canTestFlag_ == "1") return NetTestService::toast("亲，流量券已发放完毕，无法继续测试");
    if (canTestFlag_ == "2") return NetTestService::toast("亲，您测试次数已达5次，无法继续测试");
    if (!addressKnown()) return NetTestService::toast(localized("network_test_no_address"));
    auto location = userLocation();
    if (!location || !location->checkLocInKestal()) return NetTestService::toast("抱歉，您不在Kestal省内，无法测试");
    // Zero tests left does not end the matter: the popup's OK button leads to openTestRun through
    // alertbuttonTouch, and its cancel button just closes it.
    if (testCount_ <= 0) return showNetTestAlert(kCountZero);
    openTestRun();
}

void NetTestMainViewController::openTestRun() {
    // Must come before the setters, because it refreshes currentNet_ and carrier_operator_, which
    // are copied into the run below.
    readNetwork(status_->currentStatus(), Occasion::BeforeRun);
    auto run = std::make_shared<NetTestingViewController>();
    // Any choice other than indoor sends the second code.
    run->setSpace(radioChoose_ == kIndoorTag ? "9900200" : "9900201");
    run->setCarrier_operator(carrier_operator_);
    run->setPosition(addressLabel_->text());
    run->setNet_type(currentNet_);
    run->setTestCount(testCount_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(run, true);
}

void NetTestMainViewController::queryUserTestCountMyInfo() {
    HUD_ = ProgressHUD::showHUDAddedToAnimated(view(), true);
    // The reply may come after the screen has gone; the weak pointer then fails to lock and the
    // callback ends without touching members.
    auto self = weakSelf<NetTestMainViewController>();
    PostUtil::create()->nettestMsgTypecontentActionCallBack(
        {{"userphone", userContext_->userTelNumber()}}, NetTestService::kCountAction,
        [self](const Value* reply, const std::string& code) {
            auto screen = self.lock();
            if (!screen) return;
            // Hidden before the result is examined, so the progress display goes away on failure
            // as well.
            if (screen->HUD_) screen->HUD_->hide(true);
            // Both levels must succeed: the transport code has to be "1" and the reply's own
            // result code "00". Anything else shows the error popup, whose button leaves for the
            // discovery list.
            if (code != "1" || NetTestService::head(reply).resultCode() != "00")
                return screen->showNetTestAlert(kNetTestError);
            const auto tests = NetTestService::read<SpeedTestCountRsp>(reply);
            screen->canTestFlag_ = tests.cantest();
            // A count that is missing or null reads "(null)", which is no integer.
            const std::string count = tests.hasTestcount() ? tests.testcount() : "(null)";
            // std::stoi throws on text that holds no number, so this test has to come first. On a
            // bad count testCount_ keeps its value and no pictures are drawn, but canTestFlag_ has
            // already been taken over and still counts in buttonTouch.
            if (!UserContext::isPureInt(count)) return;
            screen->testCount_ = std::stoi(count);
            screen->setTestCountViews(screen->testCount_);
        });
}

void NetTestMainViewController::setTestCountViews(int count) {
    // Removes the pictures of an earlier call first, so repeated calls do not pile them up.
    for (auto& old : countViews_) old->removeFromSuperview();
    countViews_.clear();
    const int w = width();
    // Taken from the panel's current bottom edge, so the pictures are placed by the address height
    // at the time of this call.
    const double top = addressView_->frame().maxY() + 20;
    auto add = [&](const Rect& frame, const char* picture) {
        auto image = std::make_shared<ImageView>(frame);
        image->setImage(Image::named(picture));
        view()->addSubview(image);
        countViews_.push_back(image);
    };
    // The flag outranks the count: one picture, 0.8 of the width, replaces the banner and icons.
    // At a width of 320 it is 256 wide and starts at 32.
    if (canTestFlag_ == "1") {
        const double pictureWidth = 0.8 * w;
        add({(w - pictureWidth) / 2, top, pictureWidth, pictureWidth * 0.38596491228070173}, "火把发放完毕提示.png");
        return;
    }
    const char* lit = "兔子（亮）";
    const char* dark = "兔子（暗）";
    const char* banner = "火把没有了";
    const char* icons[3] = {dark, dark, dark};
    // The commas join all the assignments into one statement, so the if governs the whole line.
    // Icons light up from the right: 2 lights the last two, 1 the last. Any other count, such as
    // 0, keeps the dark icons and the first banner.
    if (count == 3) banner = "还剩3次", icons[0] = icons[1] = icons[2] = lit;
    if (count == 2) banner = "还剩2次机会", icons[1] = icons[2] = lit;
    if (count == 1) banner = "还剩一次机会", icons[2] = lit;
    add({double((w - 285) / 2), top, 285, 35}, banner);
    const double iconTop = top + 35;
    // Spreads three icons of 56 with equal gaps. At a width of 320 they start at 38, 132 and 226,
    // with 38 points before, between and after them; integer division drops fractions at other
    // widths.
    const int xs[3] = {(w - 168) / 4, (2 * w - 336) / 4 + 56, (3 * w - 504) / 4 + 112};
    for (int i = 0; i < 3; ++i) add({double(xs[i]), iconTop, 56, 107}, icons[i]);
}

void NetTestMainViewController::showNetTestAlert(const std::string& kind) {
    const double x = (width() - 290) / 2, y = (height() - 266) / 2;
    auto self = weakSelf<NetTestMainViewController>();
    auto action = [self](Control& sender) {
        if (auto screen = self.lock()) screen->alertbuttonTouch(sender);
    };
    std::shared_ptr<ImageView> popup;
    if (kind == kNetTestError) {
        popup = NetTestService::makePopup(x, y, margin(), localized("network_test_netfail"), 41, 50,
                                          {{95, kErrorOkTag, localized("dialog_ok")}}, action);
    } else if (kind == kCountZero) {
        popup = NetTestService::makePopup(x, y, margin(), localized("network_test_count_zero"), 31, 70,
                                          {{30, kCountZeroOkTag, localized("dialog_ok")}, {160, kCountZeroCancelTag, localized("dialog_cancel")}},
                                          action);
    } else {
        // An unknown kind leaves before the backdrop is shown, which would otherwise cover the
        // screen with no button to close it.
        return;
    }
    codeView_->addSubview(popup);
    // The backdrop goes on the key window rather than on view(), so it lies above the screen's own
    // views.
    if (auto window = Application::sharedApplication().keyWindow()) window->addSubview(codeView_);
}

void NetTestMainViewController::alertbuttonTouch(Control& sender) {
    // Comes first because every popup button closes the popup, including cancel, which has no case
    // of its own.
    codeView_->removeFromSuperview();
    switch (sender.tag()) {
    case kErrorOkTag:
        NetTestService::popToDiscoveryList(navigationController());
        break;
    case kCountZeroOkTag:
        // Checked again because this path starts the run without passing through buttonTouch a
        // second time.
        if (!addressKnown()) return NetTestService::toast(localized("network_test_no_address"));
        openTestRun();
        break;
    default:
        break;
    }
}

void NetTestMainViewController::onUserLocationUpdatedError(bool, const std::optional<Error>& error) {
    if (error && error->code == kLocationErrorDenied) {
        // alert_ stays set after the first denial, so later denied updates do not stack further
        // alerts.
        if (alert_) return;
        alert_ = std::make_shared<NoticeAlertView>(localized("hint"), "您尚未打开定位权限，请前往打开");
        alert_->setCancelButtonConfirmButton(localized("dialog_cancel"), "确认");
        alert_->setDelegate(std::weak_ptr<NoticeAlertViewDelegate>(sharedAs<NetTestMainViewController>()));
        alert_->show();
        return;
    }
    // Other errors also end up here: an address the location object still holds is shown, and the
    // failure message appears when there is none.
    auto location = userLocation();
    if (!location || location->address().empty()) return NetTestService::toast("位置信息获取失败!");
    showAddress(location->address());
}

void NetTestMainViewController::onNotDismissNoticeAlertViewClickAtButtonIndex(NoticeAlertView& alert, long index) {
    // Button 1 opens the settings and leaves the alert up; any other button closes it and leaves
    // the screen.
    if (index == 1) {
        auto& app = Application::sharedApplication();
        if (app.canOpenURL(UIApplicationOpenSettingsURLString)) app.openURL(UIApplicationOpenSettingsURLString);
        return;
    }
    alert.dismiss();
    auto self = weakSelf<NetTestMainViewController>();
    // Posted to the main loop so that the pop happens after this click callback has returned, not
    // while the alert is still handling it. The weak pointer covers a screen that is gone by then.
    RunLoop::main().post([self] {
        if (auto screen = self.lock()) screen->popOut();
    });
}

void NetTestMainViewController::popOut() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
