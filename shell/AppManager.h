#pragma once
// The shell's process-wide services: the tab shell and screens by class name,
// push registration, the address book read into the user context, the
// contacts permission, analytics events and the hand-off to the payment
// plug-in. Main thread, except the address-book read.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

class PelixBaseViewController;
class UserLocation;
namespace platform {
class NavigationController;
class View;
class ViewController;
}  // namespace platform

// Tab titles that are texts of the string table.
inline constexpr const char* kTabTitleCommunicate = "title_communicate";
inline constexpr const char* kTabTitleLife = "life_title";
inline constexpr const char* kTabTitleBusiness = "business_title";
inline constexpr const char* kTabTitleMine = "mine_title";

class AppManager : public std::enable_shared_from_this<AppManager> {
public:
    // What parts above the shell plug in at launch: the game's view (which
    // outlives the tab shell) and handing the contacts to the game.
    struct Hooks {
        std::function<std::shared_ptr<platform::View>()> gameView;
        std::function<void()> passContactsData;
        // The game's state and bridge forgotten, so that the next player's game starts afresh.
        std::function<void()> releaseGameData;
    };
    static Hooks& hooks();

    static std::shared_ptr<AppManager> defaultManager();

    // ---- tab shell and routing ----
    // Builds the tab shell of the user's kind and makes it the window's root.
    void resetRootViewController();
    void updateTabBadges();
    // A new screen of that class (after the other-network substitution), or
    // nothing when the name is empty, unknown or not a base screen.
    std::shared_ptr<PelixBaseViewController> getInstanceWithClassName(const std::string& className);
    std::shared_ptr<platform::NavigationController> navController() const { return navController_.lock(); }
    void setNavController(const std::shared_ptr<platform::NavigationController>& nav) { navController_ = nav; }
    const std::shared_ptr<UserLocation>& userLocation() const { return userLocation_; }
    void setUserLocation(std::shared_ptr<UserLocation> location) { userLocation_ = std::move(location); }

    // ---- push ----
    // The notification category of invitations and its one action.
    static constexpr const char* kInviteCategoryIdentifier = "INVITE_CATEGORY";
    static constexpr const char* kAcceptActionIdentifier = "ACCEPT_IDENTIFIER";
    void initXGPush(const platform::Value& launchOptions);
    void enableXGPush();
    // Badge, sound and alert with the invitation category, then the push registration.
    void registerPushForIOS8();
    void registerPush();
    void bindAccountAndToken(const platform::Bytes& deviceToken);
    void disableXGPush();

    // ---- contacts ----
    void readAllContacts();
    void loadContactsInbackground(const std::string& own);
    bool isReadingContacts() const { return readingContacts_; }
    bool CheckAddressBookAuthorization(const std::shared_ptr<platform::ViewController>& screen);

    // ---- analytics ----
    void webtrendsBizTransBusinessStepErrorMessage(const std::string& name, const std::string& step,
                                                   const std::optional<std::string>& errorMessage);
    void webtrendsBizTransBusinessStepDescri(const std::string& name, const std::string& step,
                                             const std::string& description);
    void webtrendsButtonClick(const std::string& name);
    void webtrendsLogonMobileNumber(const std::string& phoneNumber);
    void webtrendsContentView(const std::string& name);
    void webtrendsProductOrderProductSKUOrderNum(const std::string& id, const std::string& sku, const std::string& number);
    void webtrendsProductOrder(const platform::Value& parameters);

    // ---- payment ----
    // The paying screen must adopt QuorinInterfaceDelegate; it hears the result once.
    void InitQuorinLibAndController(const std::string& orderNo, const std::shared_ptr<platform::ViewController>& screen);
    void InitiWeixinPosLibAndController(const std::string& orderNo,
                                        const std::shared_ptr<platform::ViewController>& screen);

private:
    AppManager();
    void startPayment(int orderType, const std::string& orderNo, const std::shared_ptr<platform::ViewController>& screen);
    void track(const std::string& path, const std::string& description, platform::Value parameters);
    void startPushClient();

    std::weak_ptr<platform::NavigationController> navController_;
    std::shared_ptr<UserLocation> userLocation_;
    std::atomic<bool> readingContacts_{false};
};
