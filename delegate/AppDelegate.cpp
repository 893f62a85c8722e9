/*
 * Runs the application from launch to termination. Launching sets up the window, the shared
 * clients and the start page; the start page then hands over through one of the actionForUser
 * methods, which puts up the login or main screen and runs configures. The launch options are
 * kept, so that a push that started the application can be acted on once the main screen stands.
 * UserContext holds the session values that many steps here read and write. The messages sent at
 * launch name this object as their delegate, and callBackStringErrorCodeWithName takes the
 * replies.
 */
#include "delegate/AppDelegate.h"

#include <chrono>
#include <cstdio>

#include "PXGrowUp/GrowupBridge.h"
#include "SekvoSDK/LocalDataLogic.h"
#include "SyncLibary/CVRegisterDeviceEngine.h"
#include "SyncLibary/CVSyncLibraryManager.h"
#include "PXGrowUp/MyCocos2dxManager.h"
#include "VemoriSDK/VMSDKManager.h"
#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "framework/DavedService.h"
#include "app/PXDateUtil.h"
#include "app/PelixUncaughtExceptionHandler.h"
#include "app/UserContext.h"
#include "app/Util.h"
#include "app/mobileSDK.h"
#include "shell/AppManager.h"
#include "shell/LogoutTempViewController.h"
#include "shell/MyNavigationController.h"
#include "shell/NavigationControllerRotation.h"
#include "shell/PelixBaseViewController.h"
#include "shell/RedBadgeManager.h"
#include "app/transport/PostUtil.h"
#include "delegate/DesignColours.h"
#include "features/home/WelcomeView.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "messages/account/OpenApp181.pb.h"
#include "messages/account/PxhardWareInfo.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/device/analytics/AnalyticsClient.h"
#include "platform/device/push/PushClient.h"
#include "platform/device/sharing/SharingClient.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/Value.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Device.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/LocalNotification.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/ImageCache.h"
#include "platform/ui/kit/ImageLoader.h"
#include "platform/ui/web/WebView.h"

using namespace platform;

namespace {

// Ends the web user agent. setUserAgent searches for this exact text to take out earlier copies.
constexpr const char* kUserAgentMark = ";pelix_IOS";

// The sharing client's platform numbers.
enum SharePlatform { ShareTypeSinaWeibo = 1, ShareTypeQQSpace = 6, ShareTypeMail = 18, ShareTypeSMS = 19,
                     ShareTypeWeixiSession = 22, ShareTypeWeixiTimeline = 23, ShareTypeQQ = 24 };

// What a full disk refused and the stores keep for later: written where the
// process may end with no later look-up to write it (it leaves the front,
// it terminates), if there is room again by then.
void writeWhatIsKept() {
    Keychain::standard().flushKept();
    LocalDataLogic::sharedLocalData().writeUnsaved();
    UserDefaults::standard().synchronize();
}

// An absent entry and one that is not text both come back as an empty string.
std::string bundleText(const char* key) {
    auto v = Bundle::main()->infoValue(key);
    return v && v->is_string() ? v->get<std::string>() : "";
}

// A value of the wrong type counts as missing: a "url" holding the number 5 gives an empty string,
// which handleRemoteNotification then treats as no address at all.
std::string textOf(const Value& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Hosts a push may open in the web container: only HTTPS pages on the listed hosts.
bool pushMayOpen(const std::string& url) {
    // The comparison is exact, so a scheme in capitals is refused as well.
    const std::string scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    std::string host = url.substr(scheme.size());
    // Keeps what stands before the path, query or fragment: shop:8443/bill?id=1 becomes shop:8443
    // here and shop once the port is cut. With none of those marks the whole rest is the host.
    host = host.substr(0, host.find_first_of("/?#"));
    // Has to come before the port is cut. In shop:x@other the page comes from other, yet cutting
    // at the colon would leave shop to be compared.
    if (host.find('@') != std::string::npos) return false;
    host = host.substr(0, host.find(':'));
    const Value allowed = Settings::shared().value("app.push_web_hosts");
    // A missing or malformed setting means that no page may be opened from a push.
    if (!allowed.is_array()) return false;
    // Hosts must match letter for letter, so a listed host does not cover its subdomains. Entries
    // that are not text are passed over.
    for (const auto& h : allowed)
        if (h.is_string() && h.get<std::string>() == host) return true;
    return false;
}

}  // namespace

// Fills in the functions through which UserContext and AppManager reach the screens and the game.
// Launching calls this before it first asks for the UserContext. The lambdas capture nothing, so
// the hooks neither keep this object alive nor depend on it.
void AppDelegate::installHooks() {
    auto& hooks = UserContext::hooks();
    hooks.showLoginScreen = [] { LogoutTempViewController::returnToLogin(); };
    hooks.resetRedBadges = [] { RedBadgeManager::defaultManager()->reset(); };
    hooks.makeWeizhangManager = [] { return std::make_shared<WeizhangManager>(); };
    AppManager::hooks().gameView = []() -> std::shared_ptr<View> { return MyCocos2dxManager::shareInstance().eaglView(); };
    AppManager::hooks().passContactsData = [] { GrowupBridge::passContactsData(); };
    AppManager::hooks().releaseGameData = [] { MyCocos2dxManager::shareInstance().releaseData(); };
}

// The options holder is made here and launching assigns into it, so the pointer can be
// dereferenced from the start.
AppDelegate::AppDelegate() : launchOptionsTemp_(std::make_unique<Value>()) { CVSyncLibraryManager::setLogEnabled(false); }

AppDelegate::~AppDelegate() = default;


// The order matters in several places: hooks before the UserContext is used, the options stored
// before initXGPush reads them, and the window set before the start page is shown in it. Null
// options are stored as an empty object, so later look-ups have an object to search.
bool AppDelegate::applicationDidFinishLaunchingWithOptions(Application& app, const Value& options) {
    DavedBaseAppDelegate::applicationDidFinishLaunchingWithOptions(app, options);
    NavigationControllerRotation::install();
    installHooks();
    declareDesignColours();
    auto user = UserContext::getInstance();
    ImageCache::shared().setShouldDecompressImages(false);
    ImageLoader::shared().setShouldDecompressImages(false);
    *launchOptionsTemp_ = options.is_null() ? Value::object() : options;
    app.setStatusBarOrientation(InterfaceOrientation::Portrait);
    auto window = std::make_shared<Window>();
    setWindow(window);
    addNotBackUpiCloud();
    // A plain screen holds the root's place until gotoLoginViewController or
    // goToMainViewController replaces it.
    window->setRootViewController(std::make_shared<PelixBaseViewController>());
    MyCocos2dxManager::shareInstance().initCocos2dx();
    AppManager::defaultManager()->readAllContacts();
    auto& settings = Settings::shared();
    mobileSDK::startWithAppkey(settings.string("stats.app_key"));
    VMSDKManager::setFrameKeyTransAppIdTransAppKey(settings.string("voice.frame_key"), settings.string("voice.trans_app_id"),
                                                   settings.string("voice.trans_app_key"));
    setUpSharing();
    AppManager::defaultManager()->initXGPush(*launchOptionsTemp_);
    user->setHasOpenChengzhang(std::string("no"));
    // Signed in is the assumption at launch. gotoLoginViewController takes it back, and
    // handleRemoteNotification ignores pushes while it is false.
    user->setUserLoginState(true);
    clearSomeDateInMonthFirst();
    window->makeKeyAndVisible();
    // What the stores have to tell the user (a damaged store started anew, a full disk) shows as a toast.
    UserNotices::setHandler([](const std::string& text) { MyAlertManager::showAlertMessage(text); });
    window->setBackgroundColor(Color::white());
    welcomeView_ = std::make_shared<WelcomeView>();
    // A weak pointer, because this object owns the start page: a strong one back would keep both
    // alive for good.
    welcomeView_->setDelegate(std::weak_ptr<welcomeDelegate>(sharedAs<AppDelegate>()));
    welcomeView_->startShowWelcomeViewWithWindow(window);
    everydayOpenapp();
    uploadHardwareInfo();
    setUserAgent();
    startHostReach();
    // The timer holds only a weak reference, so it does not prolong this object's life and does
    // nothing if the object is gone after three seconds.
    std::weak_ptr<AppDelegate> weak = sharedAs<AppDelegate>();
    RunLoop::main().schedule(std::chrono::seconds(3), [weak] {
        if (auto self = weak.lock()) self->installUncaughtExceptionHandler();
    });
    AppManager::defaultManager()->webtrendsBizTransBusinessStepErrorMessage("CB_LOGIN", "20", std::nullopt);
    return true;
}

// ---- the daily "app open" message and the hardware message ----

void AppDelegate::everydayOpenapp() {
    // The key is the prefix and eight digits of the day. Launching and each return to the front
    // both come through here, and the stored key keeps the message to one a day.
    const std::string day = "openApp_" + PXDateUtil::getNowDateStrByFormateString("yyyyMMdd");
    auto user = UserContext::getInstance();
    const std::string stored = user->currentDay();
    if (!stored.empty() && stored == day) return;
    // Returns without storing the day, so a user who signs in later can still be counted at the
    // next return to the front.
    if (user->userTelNumber().empty()) return;
    waterUser();
    // The day counts as done once the message is sent.
    user->setCurrentDay(day);
}

// Tells the service that the application was opened, by which user and in which version. A number
// shorter than two characters counts as none, and nothing is sent.
void AppDelegate::waterUser() {
    const std::string phone = UserContext::getInstance()->userTelNumber();
    if (phone.size() < 2) return;
    auto content = OpenApp::builder()
                       .setCellphone(phone)
                       .setType("ios")
                       .setVersionCode(bundleText("CFBundleVersion"))
                       .setVersion(bundleText("CFBundleShortVersionString"))
                       .build()
                       ->data();
    // The message type is passed a second time as the request's name. The reply is recognised by
    // its own type and not by that name.
    PostUtil::create()->newMsgTypeContentDelegateWithName(kOpenAppMsgType, content, sharedAs<AppDelegate>(),
                                                          kOpenAppMsgType);
}

// Unlike the daily message this one has no day check: it goes out each time launching calls it,
// provided there is a phone number.
void AppDelegate::uploadHardwareInfo() {
    const std::string phone = UserContext::getInstance()->userTelNumber();
    if (phone.size() < 2) return;
    char version[64];
    // The version number passes through single precision and is printed with six decimals: 7.1
    // gives 7.100000, while 16.3 gives 16.299999. Even the largest float takes fewer than 64
    // characters in this form.
    std::snprintf(version, sizeof version, "%f", static_cast<double>(static_cast<float>(Device::currentDevice().systemVersionNumber())));
    auto content = PXHardwareInfo::builder()
                       .setCellphone(phone)
                       .setSystem("ios")
                       .setVersion(version)
                       .setVendor("apple")
                       .setModel(Util::getCurrentDeviceModel())
                       .build()
                       ->data();
    PostUtil::create()->newMsgTypeContentDelegateWithName(kHardwareInfoMsgType, content, sharedAs<AppDelegate>(),
                                                          kHardwareInfoMsgType);
}

// Replies to both launch messages come to this object, but only the one to the daily message
// changes anything. It sets the analytics switch and stores three values in the UserContext.
void AppDelegate::callBackStringErrorCodeWithName(const Value* reply, long, const std::string&) {
    // Has to pass before reply is dereferenced below. The reply to the hardware message ends here.
    if (messages::replyType(reply, messages::TextRule::TextOnly) != OpenApp::replyType) return;
    // A reply without its content changes nothing: the analytics switch stays as it was.
    auto it = reply->find(messages::replyKeys().content);
    if (it == reply->end() || !it->is_object()) return;
    // The crash-upload switch is taken as text alone; "ext1" and "isyw" as the
    // service wrote them, a number too ("ext1" the number 0 counts as "0").
    const auto asText = messages::readPortReply<OpenApp::Reply>(reply, messages::TextRule::TextOnly).content;
    const auto asSent = messages::readPortReply<OpenApp::Reply>(reply, messages::TextRule::AsSent).content;
    auto user = UserContext::getInstance();
    // A missing or empty switch leaves the stored one as it was, unlike the analytics switch
    // below, which is set anew from each reply that has content.
    if (asText.hasIsUploadException() && !NSStringUtils::isEmpty(asText.isUploadException()))
        user->setIsUploadException(asText.isUploadException());
    // Only "0" turns collecting on; any other value turns it off. The same decision goes to the
    // client at once and into the UserContext as "yes" or "no".
    const bool collect = asSent.ext1() == "0";
    AnalyticsClient::shared().setEnabled(collect);
    user->setIsUploadPTracerData(std::string(collect ? "yes" : "no"));
    // An empty value ends up stored as "0", so readers of the setting find a value and not an
    // empty string.
    const std::string isyw = NSStringUtils::isEmpty(asSent.isyw()) ? "" : asSent.isyw();
    user->setIsONet(isyw.empty() ? std::string("0") : isyw);
}

// ---- web user agent and reachability ----

void AppDelegate::setUserAgent() {
    // A view of no size, made to ask the web view's script engine for its own user agent and then
    // to load one page.
    auto probe = std::make_shared<WebView>(Rect{0, 0, 0, 0});
    std::string agent = probe->stringByEvaluatingJavaScriptFromString("navigator.userAgent");
    // Takes out every mark already there before one is added, so the agent does not grow when it
    // is read back with the mark in it: X;pelix_IOS;pelix_IOS becomes X, then X;pelix_IOS.
    for (std::size_t at; (at = agent.find(kUserAgentMark)) != std::string::npos;) agent.erase(at, std::string(kUserAgentMark).size());
    agent += kUserAgentMark;
    UserDefaults::standard().registerDefaults({{"UserAgent", agent}});
    URLRequest request = URLRequest::requestWithURL(Settings::shared().string("app.public_host"));
    // A cached copy is checked with the server before use, and the request gives up after two
    // seconds, one second before the timer below stops the view and lets it go.
    request.cachePolicy = URLRequestCachePolicy::ReloadRevalidatingCacheData;
    request.timeoutInterval = std::chrono::seconds(2);
    probe->loadRequest(request);
    // The throw-away view lives until its load has had its two seconds.
    RunLoop::main().schedule(std::chrono::seconds(3), [probe] { probe->stopLoading(); });
}

// Watches the public host and keeps the network kind in the UserContext up to date. The member
// keeps the watcher alive after this method returns.
void AppDelegate::startHostReach() {
    hostReach_ = Reachability::forHostName(Settings::shared().string("app.public_host"));
    std::weak_ptr<AppDelegate> weak = sharedAs<AppDelegate>();
    // Registered before the notifier starts, so that its first notice finds an observer. The
    // closure holds a weak reference, while the bare this at the end only marks whose observer it
    // is.
    NotificationCenter::defaultCenter().addObserver(
        kReachabilityChangedNotification,
        [weak](const Notification&) {
            if (auto self = weak.lock()) self->reachabilityChanged();
        },
        this);
    hostReach_->startNotifier();
}

// The notice is just the trigger. The state is asked for again from the general internet
// connection and not from the watched host, so an unreachable host does not by itself count as no
// network.
void AppDelegate::reachabilityChanged() {
    const auto status = Reachability::forInternetConnection()->currentStatus();
    // Any cellular connection is called "gprs", whatever its speed, and anything that is neither
    // absent nor cellular is "wifi".
    const char* kind = status == ReachabilityStatus::None ? "nonet" : status == ReachabilityStatus::Cellular ? "gprs" : "wifi";
    UserContext::getInstance()->setNetworkStatus(std::string(kind));
}

// ---- month clean-up and backup exclusion ----

void AppDelegate::clearSomeDateInMonthFirst() {
    // Two digits of the month, compared with those stored at the last clean-up.
    const std::string month = PXDateUtil::getNowDateStrByFormateString("MM");
    auto user = UserContext::getInstance();
    // On a first run the current month is stored here, so the comparison below finds it equal and
    // nothing is cleared.
    if (user->currentMonth().empty()) user->setCurrentMonth(month);
    const std::string stored = user->currentMonth();
    if (stored.empty() || stored == month) return;
    // With 03 stored and 04 now, the three flow figures and the package number are emptied. The
    // month is stored last: if the process ends in between, the next launch clears again and does
    // not skip the rest.
    user->setUseFlow(std::string());
    user->setLeftFlow(std::string());
    user->setAllFlow(std::string());
    user->setTaocanNum(std::string());
    user->setCurrentMonth(month);
}

// Goes through both folders at each launch, so files added since the last one are marked too.
void AppDelegate::addNotBackUpiCloud() {
    fileList(Files::documentsDir());
    fileList(Files::libraryDir());
}

// Marks each entry of the folder and goes down into its subfolders. The folder passed in is not
// marked itself.
void AppDelegate::fileList(const std::filesystem::path& folder) {
    // Errors are collected here and not thrown: a folder that cannot be opened sets ec, and the
    // loop does not run.
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    // The increment writes ec afresh, so trouble in looking at one entry does not end the walk,
    // while a failed increment does.
    for (; !ec && it != end; it.increment(ec)) {
        const auto path = folder / it->path().filename();
        addSkipBackupAttributeToItemAtURL(path);
        // Links are marked but not followed, so a link to a parent folder cannot send the
        // recursion round in circles.
        if (it->is_directory(ec) && !it->is_symlink(ec)) fileList(path);
    }
}

// A failure is logged with the bare file name and reported as false. fileList does not look at the
// result and goes on to the next entry.
bool AppDelegate::addSkipBackupAttributeToItemAtURL(const std::filesystem::path& item) {
    if (Files::setExcludedFromBackup(item, true)) return true;
    Log::system().error("Error excluding {} from backup {}", item.filename().string(), "cannot set the attribute");
    return false;
}

// ---- sharing and the crash handler ----

void AppDelegate::setUpSharing() {
    auto& s = Settings::shared();
    auto& sharing = SharingClient::shared();
    // The application itself is registered first, then each platform is connected with its own
    // keys from the settings.
    sharing.registerApp(s.string("sharing.app_key"));
    sharing.connectPlatform(ShareTypeSinaWeibo, {{"appKey", s.string("sharing.weibo_app_key")},
                                                 {"appSecret", s.string("sharing.weibo_app_secret")},
                                                 {"redirectUri", s.string("sharing.redirect_url")},
                                                 {"client", "WeiboSDK"}});
    sharing.connectPlatform(ShareTypeQQSpace, {{"appKey", s.string("sharing.qzone_app_key")},
                                               {"appSecret", s.string("sharing.qzone_app_secret")},
                                               {"client", "QQApi"}});
    // One messenger application serves both its chats and its timeline, which
    // the merchant pages share to.
    const Value messenger = {{"appId", s.string("sharing.wechat_app_id")},
                             {"appSecret", s.string("sharing.wechat_app_secret")},
                             {"client", "WXApi"}};
    // Chats and timeline take the same value, so a change to the messenger's keys reaches both.
    sharing.connectPlatform(ShareTypeWeixiSession, messenger);
    sharing.connectPlatform(ShareTypeWeixiTimeline, messenger);
    sharing.connectPlatform(ShareTypeQQ, {{"appId", s.string("sharing.qq_app_id")}, {"client", "QQApi"}});
    // Mail and short messages have no keys to give, so they are connected with an empty object.
    sharing.connectPlatform(ShareTypeMail, Value::object());
    sharing.connectPlatform(ShareTypeSMS, Value::object());
}

// Launching does not call this directly but through its timer, three seconds later.
void AppDelegate::installUncaughtExceptionHandler() { InstallCrashLogHandler(); }

// ---- the start page's hand-over ----

void AppDelegate::actionForUserNotLoinYet() {
    // The login screen becomes the root before configures starts its work and before the status
    // bar is shown again.
    gotoLoginViewController();
    configures();
    Application::sharedApplication().setStatusBarHidden(false);
}

// The counterpart for a signed-in user. It leaves the login state alone, so the value set at
// launch stands and pushes are acted on.
void AppDelegate::actionForUserAlreadyLogin() {
    goToMainViewController();
    configures();
    Application::sharedApplication().setStatusBarHidden(false);
}

// Takes the signed-in path as it is. A page or screen named by the launching push is opened there,
// by goToMainViewController.
void AppDelegate::gotoWebOrController() { actionForUserAlreadyLogin(); }

void AppDelegate::gotoLoginViewController() {
    // From here on handleRemoteNotification drops pushes, until the state is set back to true.
    UserContext::getInstance()->setUserLoginState(false);
    // The login screen is found by its registered name. If nothing is registered under it, a plain
    // screen stands in, so the navigation controller is never made around a null one.
    auto login = ClassRegistry::shared().makeViewController(kLoginScreenClassName);
    if (!login) login = std::make_shared<PelixBaseViewController>();
    navController_ = MyNavigationController::create(login);
    if (auto w = window()) w->setRootViewController(navController_);
}

void AppDelegate::goToMainViewController() {
    // Must come before the push is handled: the pushed screen goes onto the navigation controller
    // of whatever is in front, and until this call that is still the placeholder or the login
    // screen.
    AppManager::defaultManager()->resetRootViewController();
    // Holds the push that started the application, if there was one. Launched by hand, the key is
    // absent and the main screen simply stays.
    auto it = launchOptionsTemp_->find(ApplicationLaunchOptionsRemoteNotificationKey);
    if (it != launchOptionsTemp_->end() && it->is_object()) handleRemoteNotification(&*it);
}

// Runs after each hand-over from the start page, for signed-in users and others alike, and counts
// its runs. It sets up contact syncing and registers the device.
void AppDelegate::configures() {
    ++configuresRun_;
    CVSyncLibraryManager::setSDKChannel(Settings::shared().string("sync.sdk_channel"));
    CVSyncLibraryManager::initializeSyncLibrary();
    // The access request blocks its thread while the system asks.
    Dispatch::global().async([] { CVSyncLibraryManager::accessToContacts(); });
    // Kept in a member so that the engine is still there when the answer arrives after this method
    // has returned. A later run replaces it. Both callbacks only write to the log and capture
    // nothing.
    registerEngine_ = std::make_shared<CVRegisterDeviceEngine>();
    registerEngine_->registerOnCompletionOnError([] { Log::system().info("注册设备成功"); },
                                                [](long long, const std::string&) { Log::system().info("注册设备失败"); });
}

// ---- lifecycle ----
// The background and foreground handlers replace the base class's: the
// action service keeps running in the background.

void AppDelegate::handleActionRefreshUI(const std::shared_ptr<DavedActionRequest>& request,
                                        const std::shared_ptr<DavedActionResult>& target) {
    // Without a service the request is dropped silently.
    if (auto service = davedService()) service->handleActionRefreshUI(request, target);
}

void AppDelegate::cancelAction(int actionId) {
    if (auto service = davedService()) service->cancelAction(actionId);
}

void AppDelegate::applicationWillResignActive(Application&) {
    Log::system().info("applicationWillResignActive");
    NotificationCenter::defaultCenter().post(DeviceOrientationDidChangeNotification);
}

// The game is told only if its screen is in front. The writing comes last, so that whatever the
// observers and setTerminateProgram put into these stores on the way is written as well.
void AppDelegate::applicationDidEnterBackground(Application&) {
    Log::system().info("applicationDidEnterBackground");
    NotificationCenter::defaultCenter().post(kDidEnterBackgroundNotification);
    if (UserContext::getInstance()->isChengZhangTixiForground()) MyCocos2dxManager::shareInstance().applicationDidEnterBackground();
    mobileSDK::setTerminateProgram();
    writeWhatIsKept();
}

// The game is woken before the other observers hear of the return. The daily message is tried
// again because an application left open overnight starts a new day without a launch.
void AppDelegate::applicationWillEnterForeground(Application&) {
    if (UserContext::getInstance()->isChengZhangTixiForground()) MyCocos2dxManager::shareInstance().applicationWillEnterForeground();
    NotificationCenter::defaultCenter().post(kWillEnterForegroundNotification);
    everydayOpenapp();
}

void AppDelegate::applicationDidBecomeActive(Application&) { Log::system().info("applicationDidBecomeActive"); }
void AppDelegate::applicationWillTerminate(Application&) {
    Log::system().info("applicationWillTerminate");
    // Done here as well as on leaving the front, since the process may end without passing through
    // the background first.
    writeWhatIsKept();
}

// ---- push, local notifications and addresses from other applications ----

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const Bytes& token) {
    Log::system().info("didRegisterForRemoteNotificationsWithDeviceToken");
    // An empty token is not bound to the account.
    if (!token.empty()) AppManager::defaultManager()->bindAccountAndToken(token);
}

void AppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(Application&, const Error& error) {
    Log::system().info("deviceToken error is {}", error.message);
}

// The push client hears of each push, but a screen is opened only when the application is not
// active, so a user in the middle of something is not moved elsewhere.
void AppDelegate::applicationDidReceiveRemoteNotification(Application& app, const Value& userInfo) {
    PushClient::shared().handleReceiveNotification(userInfo);
    if (app.applicationState() != ApplicationState::Active) handleRemoteNotification(&userInfo);
}

void AppDelegate::applicationDidReceiveLocalNotification(Application&, const LocalNotification& notification) {
    PushClient::shared().localNotificationAtFrontEnd(notification.userInfo, "clockID", "myid");
    // The same key and value as in the line above, so the notification just handed over is the one
    // removed.
    PushClient::shared().delLocalNotification("clockID", "myid");
}

// The sharing client decides whether the address was meant for it, and its answer is returned to
// the system. The longer form below also passes on which application sent it.
bool AppDelegate::applicationHandleOpenURL(Application&, const std::string& url) {
    Log::system().info("url1 - {}", url);
    return SharingClient::shared().handleOpenURL(url);
}

bool AppDelegate::applicationOpenURLSourceApplicationAnnotation(Application&, const std::string& url,
                                                                const std::string& source, const Value&) {
    Log::system().info("url - {}", url);
    return SharingClient::shared().handleOpenURL(url, source);
}

// Opens what a push names, either a screen by class name or a web page by address; the address
// wins when both are there. It serves pushes received while running and the one that launched the
// application. Nothing happens without an object to read or while the user is signed out.
void AppDelegate::handleRemoteNotification(const Value* userInfo) {
    if (!userInfo || !userInfo->is_object() || !UserContext::getInstance()->userLoginState()) return;
    const std::string className = textOf(*userInfo, "class");
    const std::string url = textOf(*userInfo, "url");
    std::shared_ptr<ViewController> next;
    if (NSStringUtils::isEmpty(url)) {
        // A name that yields no screen ends the matter, and the user stays where they are.
        next = AppManager::defaultManager()->getInstanceWithClassName(className);
        if (!next) return;
        // What the screen shows, for the screens that take it from a push.
        auto exchange = userInfo->find("exchange");
        // Null for a screen of another kind, which is why screen is tested before it is asked
        // whether it takes the data. The data is handed over as JSON text, and only to screens
        // that say they want it.
        auto screen = std::dynamic_pointer_cast<PelixBaseViewController>(next);
        if (exchange != userInfo->end() && exchange->is_object() && screen && screen->takesExchangeFromPush())
            screen->setExchangeJsonString(exchange->dump());
    } else {
        // The container shares the session with its page: only pages of our own hosts.
        if (!pushMayOpen(url)) {
            Log::system().warn("push names a page outside the allowed hosts; not opened");
            return;
        }
        // The web container is made by its registered name too. If it is not registered, nothing
        // opens.
        auto web = std::dynamic_pointer_cast<PelixBaseViewController>(
            ClassRegistry::shared().makeViewController("MyWebViewController"));
        if (!web) return;
        // A missing title, or one that is not text, becomes an empty one; the page opens all the
        // same.
        auto title = userInfo->find("title");
        web->setExchangeJsonString(PelixBaseViewController::toJsonWithTitleAndUrl(
            title != userInfo->end() && title->is_string() ? std::optional<std::string>(title->get<std::string>())
                                                           : std::optional<std::string>(""),
            url));
        next = web;
    }
    next->setHidesBottomBarWhenPushed(true);
    // The new screen goes on top of what the user sees now. If nothing is in front, or it stands
    // outside a navigation controller, the push opens nothing.
    auto front = currentViewController();
    if (auto nav = front ? front->navigationController() : nullptr) nav->pushViewControllerAnimated(next, true);
}

// Walks from the window's root to the screen in front. With tabs at the root it goes to the
// selected tab, from a navigation controller there to its top screen, and on to whatever that
// screen presents. The last screen reached is the answer, or null without a window or a root.
std::shared_ptr<ViewController> AppDelegate::currentViewController() const {
    auto w = window();
    std::shared_ptr<ViewController> result = w ? w->rootViewController() : nullptr;
    std::shared_ptr<ViewController> candidate = result;
    // The limit ends the walk even if screens should refer to each other in a circle.
    for (int guard = 0; candidate && guard < 64; ++guard) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(candidate)) {
            // An empty navigation controller makes the result null and ends the walk, so callers
            // have to be ready for null.
            result = nav->topViewController();
            candidate = result ? result->presentedViewController() : nullptr;
        } else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(candidate)) {
            // Stands as the answer if no tab is selected; otherwise the next step replaces it.
            result = tabs;
            candidate = tabs->selectedViewController();
        } else {
            // A plain screen (presented modally or the root): it is the front.
            result = candidate;
            candidate = candidate->presentedViewController();
        }
    }
    return result;
}

// The root screen decides which way the phone may turn. Before there is a window or a root,
// portrait alone is allowed.
unsigned AppDelegate::applicationSupportedInterfaceOrientationsForWindow() const {
    auto w = window();
    auto root = w ? w->rootViewController() : nullptr;
    return root ? root->supportedInterfaceOrientations() : InterfaceOrientationMaskPortrait;
}
