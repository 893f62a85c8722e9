/*
 * Rebuilds the tab shell, registers for push, reads the address book, sends analytics events and
 * starts payments, all through one shared manager. Screens are made from class names through the
 * registry, so this code needs no header for the individual tab screens. The contacts read leaves
 * the main thread, waits for the permission answer, filters the numbers and posts its lists back
 * to the main thread. Both payment entry points and the analytics methods are thin fronts over one
 * private helper each. Parts above the shell connect through the hooks, which may be unset and are
 * tested before use.
 */
#include "shell/AppManager.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "QuorinPlugIn/core/QuorinInterface.h"
#include "app/GetPhoneUIID.h"
#include "app/KestalTelString.h"
#include "app/NSStringUtils.h"
#include "app/People.h"
#include "app/RedBadge.h"
#include "app/UserContext.h"
#include "app/UserLocation.h"
#include "app/Util.h"
#include "shell/MyNavigationController.h"
#include "shell/MyTabBarViewController.h"
#include "shell/PelixBaseViewController.h"
#include "app/widgets/UIViewBadge.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/device/addressbook/ABMultiValue.h"
#include "platform/device/addressbook/ABPerson.h"
#include "platform/device/analytics/AnalyticsClient.h"
#include "platform/device/push/PushClient.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "platform/foundation/Shutdown.h"

using namespace platform;

namespace {

// One tab, where the row's position in its table is also the tab's position. The screen name goes
// to the class registry, and the badge id and offset go to the tab item.
struct TabRow {
    const char* screen;
    const char* titleKey;  // a string-table key, or nullptr
    // Read only when titleKey is null. With both null, resetRootViewController sets no title on
    // the item.
    const char* literalTitle;
    const char* badgeId;
    Point offset;
};

// clang-format off
const TabRow kOwnTabs[] = {
    {"TongxinNewViewController", kTabTitleCommunicate, nullptr, "02_", {-3, 3}},
    {"ShenghuoNewViewController", kTabTitleLife, nullptr, "03_", {-3, 3}},
    {"MyChengzhangBacViewController", nullptr, nullptr, "04_", {-6, 6}},
    {"Bussiness4ViewController", kTabTitleBusiness, nullptr, "05_", {-3, 3}},
    {"WoNewViewController", kTabTitleMine, nullptr, "06_", {-3, 3}},
};
// Four tabs instead of five, so the same screen can sit at another index than in the first table.
// Code that selects tabs by index has to allow for both.
const TabRow kOtherNetworkTabs[] = {
    {"ONetComunicationViewController", nullptr, "金币", "02_", {-3, 3}},
    {"ShenghuoNewViewController", kTabTitleLife, nullptr, "03_", {-3, 3}},
    {"Bussiness4ViewController", kTabTitleBusiness, nullptr, "05_", {-6, 6}},
    {"WoNewViewController", kTabTitleMine, nullptr, "06_", {-3, 3}},
};
// clang-format on

std::shared_ptr<Window> applicationWindow() {
    // Prefers the delegate's window and falls back to the key window; the result can still be
    // null, which callers test.
    if (auto delegate = Application::sharedApplication().delegate())
        if (auto w = delegate->window()) return w;
    return Application::sharedApplication().keyWindow();
}

// Returns a screen for every name, so the stacks keep the same order and count as the rows they
// are built from.
std::shared_ptr<ViewController> makeTabRoot(const std::string& name) {
    if (auto screen = ClassRegistry::shared().makeViewController(name)) return screen;
    // A tab whose screen is not part of this build still gets a screen.
    Log::system().error("tab screen {} is not registered", name);
    auto placeholder = std::make_shared<PelixBaseViewController>();
    placeholder->setTitle(name);
    return placeholder;
}

// "+86", "-", " (", ") " and " " removed, in this order.
std::string cleanNumber(std::string number) {
    // The bracket parts include a space, so they must go before the lone space: once spaces were
    // gone they could no longer match and the brackets would stay. "+86 (139) 0000-0000" becomes "
    // (139) 0000-0000", " (139) 00000000", "139) 00000000" and at last "13900000000".
    for (const char* part : {"+86", "-", " (", ") ", " "}) {
        const std::string p = part;
        // Searches from the start again after each erase, so a match formed by joining the two
        // sides is removed too. Each pass shortens the text, which ends the loop.
        for (std::size_t at; (at = number.find(p)) != std::string::npos;) number.erase(at, p.size());
    }
    return number;
}

// Unwraps two layers, the kind of value and then the kind of scalar. An absent value, a
// multi-value or a scalar that is not text gives an empty string.
std::string textOf(const std::optional<ABValue>& value) {
    if (!value) return "";
    if (auto scalar = std::get_if<ABScalar>(&*value))
        if (auto text = std::get_if<std::string>(scalar)) return *text;
    return "";
}

}  // namespace

AppManager::Hooks& AppManager::hooks() {
    // Created on first use, so parts can fill in their hooks without depending on the order of
    // static initialisation.
    static Hooks h;
    return h;
}

std::shared_ptr<AppManager> AppManager::defaultManager() {
    // The constructor is private, so make_shared cannot reach it. The shared owner is needed
    // because weak_from_this in the methods below yields an empty pointer without one.
    static std::shared_ptr<AppManager> shared(new AppManager());
    return shared;
}

// Runs on the first defaultManager call, and the badge callbacks are in place only from then on.
// They capture nothing, so they do not depend on the manager's lifetime.
AppManager::AppManager() : userLocation_(UserLocation::create()) {
    // The badge category asks the red-badge store of this application.
    UIViewBadge::store().checkNeedShowBadge = [](const std::string& id) { return RedBadge::checkNeedShowBadge(id); };
    UIViewBadge::store().hideBadge = [](const std::string& id) { RedBadge::hideBadge(id); };
}

// ---- tab shell ----

void AppManager::resetRootViewController() {
    // The game view is detached first because it outlives the tab shell. The hook may be unset,
    // may return null, or may return a view that is not on screen.
    if (hooks().gameView)
        if (auto game = hooks().gameView(); game && game->superview()) game->removeFromSuperview();
    if (auto key = Application::sharedApplication().keyWindow()) key->removeAllSubviews();
    auto tabs = std::make_shared<MyTabBarViewController>();
    auto window = applicationWindow();
    if (window) window->setRootViewController(tabs);

    // Only the exact text "0" selects the five own tabs; any other answer, an empty one included,
    // selects the other-network tabs.
    const bool own = UserContext::getInstance()->isONet() == "0";
    std::vector<TabRow> rows = own ? std::vector<TabRow>(std::begin(kOwnTabs), std::end(kOwnTabs))
                                   : std::vector<TabRow>(std::begin(kOtherNetworkTabs), std::end(kOtherNetworkTabs));
    std::vector<std::shared_ptr<ViewController>> stacks;
    // One navigation stack per row, in row order; the loops below rely on this to pair item i with
    // row i.
    for (const auto& row : rows) stacks.push_back(MyNavigationController::create(makeTabRoot(row.screen)));
    tabs->setViewControllers(stacks);
    tabs->tabBar()->setTranslucent(false);

    const auto& items = tabs->tabBar()->items();
    // Items exist only after the controllers are set. The double bound stops at the shorter list
    // should the counts differ.
    for (std::size_t i = 0; i < items.size() && i < rows.size(); ++i) UIViewBadge::setBadgeCenterOffset(*items[i], rows[i].offset);
    for (std::size_t i = 0; i < items.size() && i < rows.size(); ++i) UIViewBadge::setBadgeId(*items[i], std::string(rows[i].badgeId));
    for (std::size_t i = 0; i < items.size() && i < rows.size(); ++i) {
        // A string-table key wins over a literal title.
        if (rows[i].titleKey) items[i]->setTitle(localized(rows[i].titleKey));
        else if (rows[i].literalTitle) items[i]->setTitle(rows[i].literalTitle);
    }
    tabs->setSelectedIndex(0);
}

// Does nothing while the window's root is something other than the tab shell, for example before
// resetRootViewController has run.
void AppManager::updateTabBadges() {
    auto window = applicationWindow();
    auto tabs = window ? std::dynamic_pointer_cast<MyTabBarViewController>(window->rootViewController()) : nullptr;
    if (!tabs) return;
    for (const auto& item : tabs->tabBar()->items()) UIViewBadge::showBadge(*item);
}

std::shared_ptr<PelixBaseViewController> AppManager::getInstanceWithClassName(const std::string& className) {
    if (NSStringUtils::isEmpty(className)) return nullptr;
    // The substitution comes first, so the checks below apply to the class that will really be
    // made.
    const std::string name = Util::changeToONetViewController(className);
    auto& registry = ClassRegistry::shared();
    if (!registry.hasViewController(name)) return nullptr;
    // Tested on the name, before anything is constructed, so a screen of another kind is never
    // built just to be thrown away.
    if (!registry.isSubclassOfClass(name, PelixBaseViewController::kClassName)) return nullptr;
    return std::dynamic_pointer_cast<PelixBaseViewController>(registry.makeViewController(name));
}

// ---- push ----

void AppManager::startPushClient() {
    auto& settings = Settings::shared();
    PushClient::shared().startAppAppKey(std::uint64_t(settings.integer("push.access_id")), settings.string("push.app_key"));
}

void AppManager::initXGPush(const Value& launchOptions) {
    // The client gets its id and key before it is handed the launch options.
    startPushClient();
    PushClient::shared().handleLaunching(launchOptions);
}

// Registration continues in the callback, and only when its flag is false. The weak pointer lets
// the callback end quietly if the manager is gone.
void AppManager::enableXGPush() {
    std::weak_ptr<AppManager> weak = weak_from_this();
    PushClient::shared().initForReregister([weak](bool unregistered) {
        auto self = weak.lock();
        if (!self || unregistered) return;
        self->startPushClient();
        // Notification settings and categories came with iOS 8: version 7.1 takes registerPush,
        // while 8.0 takes the path with the invitation category.
        if (Device::currentDevice().systemVersionNumber() < 8) self->registerPush();
        else self->registerPushForIOS8();
    });
}

void AppManager::registerPushForIOS8() {
    UserNotificationAction accept;
    accept.identifier = kAcceptActionIdentifier;
    accept.title = "Accept";
    // Foreground activation brings the application to the front when the action is chosen.
    accept.activationMode = UserNotificationActivationMode::Foreground;
    accept.destructive = false;
    accept.authenticationRequired = false;
    UserNotificationCategory invite;
    invite.identifier = kInviteCategoryIdentifier;
    // The one action is set for both contexts, so it is offered in the full and in the compact
    // presentation.
    invite.setActionsForContext({accept}, UserNotificationActionContext::Default);
    invite.setActionsForContext({accept}, UserNotificationActionContext::Minimal);
    UserNotificationSettings settings;
    settings.types = UserNotificationTypeBadge | UserNotificationTypeSound | UserNotificationTypeAlert;
    settings.categories = {invite};
    auto& application = Application::sharedApplication();
    // The settings, with their category, are registered before the remote registration is asked
    // for.
    application.registerUserNotificationSettings(std::move(settings));
    application.registerForRemoteNotifications();
}

void AppManager::registerPush() { Application::sharedApplication().registerForRemoteNotifications(); }

void AppManager::bindAccountAndToken(const Bytes& deviceToken) {
    const std::string phone = UserContext::getInstance()->userTelNumber();
    // Without a number there is no account to bind, so the device is not registered at all. Call
    // again once the user's number is known.
    if (NSStringUtils::isEmpty(phone)) return;
    // Set before registerDevice so the account is in place when the device registers. The number
    // 13900000000 gives the account "pelix13900000000".
    PushClient::shared().setAccount("pelix" + phone);
    PushClient::shared().registerDevice(
        deviceToken, [](const std::string& token) { Log::system().info("registerDevice success, token {}", token); },
        [](const Error& error) { Log::system().info("registerDevice failed: {}", error.message); });
}

void AppManager::disableXGPush() {
    PushClient::shared().unRegisterDevice([] { Log::system().info("unRegisterDevice success"); },
                                          [](const Error& error) { Log::system().info("unRegisterDevice failed: {}", error.message); });
}

// ---- contacts ----

void AppManager::readAllContacts() {
    // Reads the old flag and sets it in one step, so of two calls close together only one starts a
    // reader. The flag falls again in the last main-thread step of loadContactsInbackground.
    if (readingContacts_.exchange(true)) return;
    std::weak_ptr<AppManager> weak = weak_from_this();
    // The user context belongs to the main thread: the reader gets the own number from here.
    platform::Shutdown::detach([weak, own = UserContext::getInstance()->userTelNumber()] {
        if (auto self = weak.lock()) self->loadContactsInbackground(own);
    });
}

// Blocks its thread until the permission answer arrives, so it belongs on a background thread. It
// fills two lists: every accepted number, and those whose first seven digits are among the known
// segments. Without an address book both lists are still delivered, empty, and the reading flag is
// cleared.
void AppManager::loadContactsInbackground(const std::string& own) {
    const std::vector<std::string> segments = KestalTelString().telsArray();
    Value province = Value::array(), all = Value::array();

    auto book = ABAddressBook::createWithOptions();
    if (book) {
        std::mutex m;
        std::condition_variable answered;
        std::optional<bool> granted;
        // The callback refers to locals of this method, which stay alive because the wait below
        // ends only after it has stored its answer. Notifying under the lock keeps the waiter from
        // leaving and destroying the condition variable before notify_all is done.
        book->requestAccessWithCompletion([&](bool ok, const std::optional<Error>&) {
            std::lock_guard lock(m);
            granted = ok;
            answered.notify_all();
        });
        std::unique_lock lock(m);
        // The predicate covers an answer that came before the wait began, as well as wake-ups
        // without an answer.
        answered.wait(lock, [&] { return granted.has_value(); });
        const bool ok = *granted;
        lock.unlock();
        Dispatch::main().async([ok] { UserContext::getInstance()->setAccessGranted(std::string(ok ? "yes" : "no")); });

        auto people = book->copyArrayOfAllPeople();
        // Read once, so all comparisons in the sort use the same order. The stable sort keeps
        // people with equal names in the order the book gave them.
        const auto ordering = ABPerson::getSortOrdering();
        std::stable_sort(people.begin(), people.end(), [ordering](const auto& a, const auto& b) {
            return ABPerson::comparePeopleByName(*a, *b, ordering) < 0;
        });
        for (const auto& person : people) {
            const std::string first = textOf(person->copyValue(kABPersonFirstNameProperty));
            const std::string last = textOf(person->copyValue(kABPersonLastNameProperty));
            auto phones = person->copyValue(kABPersonPhoneProperty);
            // Points into phones, which must live as long as numbers is used. A person without a
            // list of numbers is skipped.
            const ABMultiValue* numbers = phones ? std::get_if<ABMultiValue>(&*phones) : nullptr;
            if (!numbers) continue;
            for (std::size_t i = 0; i < numbers->getCount(); ++i) {
                auto value = numbers->copyValueAtIndex(i);
                const std::string* raw = value ? std::get_if<std::string>(&*value) : nullptr;
                if (!raw) continue;
                const std::string number = cleanNumber(*raw);
                // Keeps 11-character numbers that start with 1 and are not the user's own.
                // "010-12345678" cleans to 11 characters but starts with 0, so it is dropped. The
                // size test comes first, which makes reading number[0] valid.
                if (number.size() != 11 || number[0] != '1' || number == own) continue;
                People contact;
                contact.name = last + first;
                contact.cellphone = number;
                // For 13900000000 the segment looked up is "1390000". A match goes into both
                // lists, and a number stored under two people appears twice, since nothing removes
                // duplicates.
                if (std::find(segments.begin(), segments.end(), number.substr(0, 7)) != segments.end())
                    province.push_back(contact.toValue());
                Value entry = {{"name", contact.name}, {"cellphone", contact.cellphone}};
                all.push_back(entry);
            }
        }
    }
    // The lists reach the user context on the main thread, where screens read them.
    std::weak_ptr<AppManager> weak = weak_from_this();
    Dispatch::main().async([weak, province = std::move(province), all = std::move(all)] {
        auto context = UserContext::getInstance();
        // A new Value is made for each read, so the list of an earlier read is replaced rather
        // than edited in place.
        context->userContacts = std::make_shared<Value>(province);
        context->userContactsAll = std::make_shared<Value>(all);
        Log::system().info("userContacts - {}", province.size());
        // Called after both lists are stored, so the receiver finds the new contacts in the user
        // context.
        if (hooks().passContactsData) hooks().passContactsData();
        if (auto self = weak.lock()) self->readingContacts_ = false;
    });
}

// True only if access was already granted when called. Otherwise it asks, opens the contact
// settings page where possible and returns false without waiting, so a caller has to try again
// after the user agrees.
bool AppManager::CheckAddressBookAuthorization(const std::shared_ptr<ViewController>& screen) {
    if (ABAddressBook::getAuthorizationStatus() == kABAuthorizationStatusAuthorized) return true;
    if (auto book = ABAddressBook::createWithOptions()) {
        // Capturing book keeps the address book alive until the request is answered.
        book->requestAccessWithCompletion([book](bool, const std::optional<Error>& error) {
            if (error) {
                const std::string message = error->message;
                Dispatch::main().async([message] { Log::system().info("Error: {}", message); });
            }
        });
    }
    if (screen)
        if (auto nav = screen->navigationController())
            if (auto page = ClassRegistry::shared().makeViewController("ContactSettingViewController"))
                nav->pushViewControllerAnimated(page, true);
    return false;
}

// ---- analytics ----

void AppManager::track(const std::string& path, const std::string& description, Value parameters) {
    AnalyticsEvent event;
    event.path = path;
    event.description = description;
    event.type = "click";
    event.customParameters = std::move(parameters);
    AnalyticsClient::shared().trackEvent(event);
}

void AppManager::webtrendsBizTransBusinessStepErrorMessage(const std::string& name, const std::string& step,
                                                           const std::optional<std::string>& errorMessage) {
    Value p = {{"WT.cid", GetPhoneUIID::uuid()}, {"WT.mobile", UserContext::getInstance()->userTelNumber()},
               {"WT.si_n", name}, {"WT.si_x", step}};
    // The key is left out when there is no message, while an empty message is still sent as empty
    // text.
    if (errorMessage) p["WT.errCode"] = *errorMessage;
    track("/" + name, name, std::move(p));
}

void AppManager::webtrendsBizTransBusinessStepDescri(const std::string& name, const std::string& step,
                                                     const std::string& description) {
    track("/" + name, name,
          {{"WT.cid", GetPhoneUIID::uuid()}, {"WT.mobile", UserContext::getInstance()->userTelNumber()},
           {"WT.si_n", name}, {"WT.si_x", step}, {"sis", description}});
}

void AppManager::webtrendsButtonClick(const std::string& name) {
    // The name is used as the path unchanged, without the leading slash that the business-step
    // events add.
    track(name, name,
          {{"WT.cid", GetPhoneUIID::uuid()}, {"WT.mobile", UserContext::getInstance()->userTelNumber()}, {"WT.event", name}});
}

void AppManager::webtrendsLogonMobileNumber(const std::string& phoneNumber) {
    // Takes the number from the caller, so the event does not depend on the user context already
    // holding it.
    track("/LOGIN", "/login", {{"WT.cid", GetPhoneUIID::uuid()}, {"WT.mobile", phoneNumber}});
}

void AppManager::webtrendsContentView(const std::string& name) {
    track("/ContentView", name, {{"WT.pi", name}, {"WT.cg_n", name}});
}

void AppManager::webtrendsProductOrderProductSKUOrderNum(const std::string& id, const std::string& sku,
                                                        const std::string& number) {
    track("/ProductOrder", "", {{"WT.pn_id", id}, {"WT.pn_sku", sku}, {"WT.tx_i", number}});
}

void AppManager::webtrendsProductOrder(const Value& parameters) {
    // Anything but an object is replaced by an empty object, so the event is sent either way.
    track("/CustomEvent", "", parameters.is_object() ? parameters : Value::object());
}

// ---- payment ----

void AppManager::startPayment(int orderType, const std::string& orderNo, const std::shared_ptr<ViewController>& screen) {
    RuvexOrder order;
    order.orderType = orderType;
    order.pickupType = 1;
    order.paySelect = 1;
    order.orderNo = orderNo;
    order.mobileNo = UserContext::getInstance()->userTelNumber();
    auto plugIn = QuorinInterface::create();
    // Set before the order is started, so the plug-in has its listener from the beginning. The
    // cast gives null for a screen that does not adopt the delegate interface.
    plugIn->setDelegate(std::dynamic_pointer_cast<QuorinInterfaceDelegate>(screen));
    plugIn->InitQuorinLibOrder(screen, order);
}

void AppManager::InitQuorinLibAndController(const std::string& orderNo, const std::shared_ptr<ViewController>& screen) {
    startPayment(0, orderNo, screen);
}

void AppManager::InitiWeixinPosLibAndController(const std::string& orderNo,
                                                const std::shared_ptr<ViewController>& screen) {
    startPayment(7, orderNo, screen);
}
