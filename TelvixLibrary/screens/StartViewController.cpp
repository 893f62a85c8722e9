#include "TelvixLibrary/screens/StartViewController.h"

#include <chrono>

#include "TelvixLibrary/CHKeychain.h"
#include "TelvixLibrary/DUVAManager.h"
#include "TelvixLibrary/NSUserDefaultsManager.h"
#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/net/BaseAFHTTPManager.h"
#include "TelvixLibrary/screens/MainViewController.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/kit/ImageLoader.h"

using namespace platform;

StartViewController::~StartViewController() { NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

void StartViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    setHidesBottomBarWhenPushed(true);
    auto nav = navigationController();
    if (nav) {
        if (auto pop = nav->interactivePopGestureRecognizer()) pop->setEnabled(false);
    }
    auto& globals = TelvixGlobals::sharedInstance();
    globals.setBootRequestComplete(false);
    globals.setIsFirstTime(true);
    // Straight into the defaults, without a synchronise of its own.
    UserDefaults::standard().setObjectForKey(Value("0"), NSUserDefaultsManager::kIsFirst);
    if (nav) nav->setNavigationBarHidden(true);

    backGroudImageView_ = std::make_shared<ImageView>(view()->bounds());
    backGroudImageView_->setContentMode(ContentMode::ScaleToFill);
    view()->addSubview(backGroudImageView_);

    loadLoginData();
    DUVAManager::sharedInstance()->registeredMobileInformation();
    globals.locate();

    auto& center = NotificationCenter::defaultCenter();
    std::weak_ptr<StartViewController> weak = sharedAs<StartViewController>();
    auto on = [&center, weak, this](const char* name, void (StartViewController::*handler)()) {
        center.addObserver(
            name,
            [weak, handler](const Notification&) {
                if (auto self = weak.lock()) ((*self).*handler)();
            },
            this);
    };
    on(kAnonymousUserLoginCompleteNotification, &StartViewController::getJidInfo);
    on(kBootCompleteNotification, &StartViewController::bootComplete);
    on(kBootErrorCompleteNotification, &StartViewController::bootErrorComplete);
    on(kLoginErrorNotification, &StartViewController::loginErrorComplete);
}

void StartViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

void StartViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (!handedOver_) return;
    // After this appearance has ended, not inside the transition that shows it.
    std::weak_ptr<StartViewController> weak = sharedAs<StartViewController>();
    Dispatch::main().async([weak] {
        auto self = weak.lock();
        if (!self) return;
        auto nav = self->navigationController();
        if (nav && nav->topViewController() == self) nav->popViewControllerAnimated(true);
    });
}

void StartViewController::loadLoginData() {
    auto stored = NSUserDefaultsManager::getObjectForKey(NSUserDefaultsManager::kPhoneNumber);
    bool same = stored && stored->is_string() && phoneNumber_ && stored->get<std::string>() == *phoneNumber_;
    if (!same) {
        // Another user of the host: the platform user id is forgotten.
        NSUserDefaultsManager::removeObjectForKey(NSUserDefaultsManager::kUid);
        NSUserDefaultsManager::saveObjectForKey(phoneNumber_ ? Value(*phoneNumber_) : Value(),
                                                NSUserDefaultsManager::kPhoneNumber);
    }
    if (!phoneNumber_) phoneNumber_ = "";

    auto& globals = TelvixGlobals::sharedInstance();
    globals.setPhoneNum(*phoneNumber_);
    Value uid = NSUserDefaultsManager::getObjectForKey(NSUserDefaultsManager::kUid).value_or(Value());
    globals.setUid(uid);
    // No user id, or a stored 0, counts as none.
    bool none = uid.is_null() || (uid.is_number() && uid.get<double>() == 0) || TelvixGlobals::uidText(uid) == "0";
    if (none) {
        anonymousUserLogin();
        return;
    }
    auto anonymousUid = NSUserDefaultsManager::getObjectForKey(NSUserDefaultsManager::kAnonymousUid);
    globals.setAnonymousUid(anonymousUid ? TelvixGlobals::uidText(*anonymousUid) : std::nullopt);
    auto sk = CHKeychain::load(DUVAManager::kAnonymousSKItem);
    globals.setAnonymousSK(sk && sk->is_string() ? std::optional<std::string>(sk->get<std::string>()) : std::nullopt);
    getJidInfo();
}

void StartViewController::anonymousUserLogin() { DUVAManager::sharedInstance()->anonymousUserLogin_Mobile(); }

void StartViewController::getJidInfo() {
    Value parameters = Value::object();
    if (auto uid = TelvixGlobals::sharedInstance().uidText()) parameters["uid"] = *uid;
    parameters["userType"] = "2";
    std::weak_ptr<StartViewController> weak = sharedAs<StartViewController>();
    BaseAFHTTPManager::postRequestOperationForHostForParamForParametersCompletionFailure(
        Settings::shared().string("telvix.facade_base_url"), kGetJidPath, parameters,
        [](const Value&) {},  // the chat identity is not used further
        [weak](const std::string&) {
            if (auto self = weak.lock()) self->loginErrorComplete();
        });
}

void StartViewController::bootComplete() {
    const auto& globals = TelvixGlobals::sharedInstance();
    std::vector<std::string> addresses;
    for (const auto& path : {globals.startUpImagePath(), globals.defaultStartUpImagePath()})
        if (path && !path->empty()) addresses.push_back(*path);
    showImageAt(std::move(addresses));

    // A delayed call on the run loop that nothing cancels: it runs even when the screen has gone.
    std::weak_ptr<StartViewController> weak = sharedAs<StartViewController>();
    RunLoop::main().schedule(std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(kHandOverDelay)),
                             [weak] {
                                 if (auto self = weak.lock()) self->loadMainVC();
                                 else TelvixGlobals::sharedInstance().setTest(true);
                             });
}

void StartViewController::showImageAt(std::vector<std::string> addresses) {
    if (addresses.empty()) {
        showFallbackImage();
        return;
    }
    std::string first = addresses.front();
    addresses.erase(addresses.begin());
    std::weak_ptr<StartViewController> weak = sharedAs<StartViewController>();
    ImageLoader::shared().loadImageWithURL(first, [weak, rest = std::move(addresses)](ImagePtr image,
                                                                                      const std::optional<Error>&,
                                                                                      ImageCacheType) {
        auto self = weak.lock();
        if (!self) return;
        if (image) self->backGroudImageView_->setImage(image);
        else self->showImageAt(rest);
    });
}

void StartViewController::showFallbackImage() { backGroudImageView_->setImage(Image::named(kFallbackImage)); }

void StartViewController::bootErrorComplete() { showFallbackImage(); }

void StartViewController::loginErrorComplete() {
    auto alert = std::make_shared<AlertView>("提示", "请求超时,请重试",
                                             std::weak_ptr<AlertViewDelegate>(sharedAs<StartViewController>()),
                                             std::nullopt, std::vector<std::string>{"确定"});
    alert->show();
}

void StartViewController::alertViewClickedButtonAtIndex(AlertView&, long) {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void StartViewController::loadMainVC() {
    TelvixGlobals::sharedInstance().setTest(true);
    auto nav = navigationController();
    if (!nav) return;
    nav->setNavigationBarHidden(false);
    auto home = std::make_shared<MainViewController>();
    home->setPhoneNumber(phoneNumber_.value_or(""));
    auto bar = nav->navigationBar();
    bar->setTranslucent(false);
    home->setHidesBottomBarWhenPushed(true);
    bar->setBarTintColor(Color::rgb(0, 145, 234));
    handedOver_ = true;
    nav->pushViewControllerAnimated(home, true);
    TextAttributes title;
    title.foregroundColor = Color::white();
    title.font = Font::systemFontOfSize(20);
    bar->setTitleTextAttributes(title);
}

namespace {
const RegisterViewController<StartViewController> registeredStartViewController(StartViewController::kClassName);
}
