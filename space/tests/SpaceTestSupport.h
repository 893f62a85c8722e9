#pragma once
// What the cloud space tests share: the shell's screen-test set-up (window,
// the message-port stand-in, a signed-in subscriber) with a navigation
// stack, and every server the screens reach on loopback: the cloud login
// server (plain and HTTPS), the cloud interface (plain and HTTPS, named by
// the login's reply), the contacts-sync service, the contacts-cloud auth
// service and the set-top-box web service. The cloud client is set up as
// the application's telecom tab does it; nothing is signed in to the clouds.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "ProvisionSDK/Manager/ProvisionSDKManager.h"
#include "ProvisionSDK/Utils/ProvisionSDKConfigInfo.h"
#include "SyncLibary/CVBasicManager.h"
#include "SyncLibary/CVBasicModel.h"
#include "SyncLibary/CVUIDeviceHardware.h"
#include "app/MyAlertManager.h"
#include "app/UserContext.h"
#include "app/widgets/PelixProgressView.h"
#include "shell/MyNavigationController.h"
#include "shell/PelixBaseViewController.h"
#include "shell/ThirdPartySDKManager.h"
#include "shell/tests/ShellTestSupport.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/device/photos/ALAssetsLibrary.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/kit/ToastCenter.h"
#include "sandbox/aas/LoginServerStandIn.h"
#include "sandbox/cloud/CloudStandIn.h"
#include "sandbox/contacts/ContactsSyncStandIn.h"
#include "sandbox/space/ContactsAuthStandIn.h"
#include "sandbox/space/TovixStandIn.h"

namespace spacetest {

using platform::localized;

class SpaceTest : public shelltest::ShellTest {
protected:
    static constexpr const char* kPhone = "13800000000";
    // The cloud user id the login server's sign-on names.
    static constexpr const char* kCloudUserId = "1380000000001";

    // The servers live for the whole test program (the login client keeps the
    // first addresses it signs on to); the program's environment stops them.
    static void SetUpTestSuite() {
        if (loginPlain) return;
        state = sandbox::LoginServerState::shared();
        sandbox::StandInServer::Options http;
        http.scheme = sandbox::StandInServer::Scheme::Http;
        loginPlain = new sandbox::LoginServerStandIn(state, http);
        loginSecure = new sandbox::LoginServerStandIn(state, sandbox::StandInServer::Options{});
        cloudPlain = new sandbox::CloudStandIn(http);
        cloudSecure = new sandbox::CloudStandIn();
        contacts = new sandbox::ContactsSyncStandIn();
        auth = new sandbox::ContactsAuthStandIn();
        tovix = new sandbox::TovixStandIn();
        for (auto* s : servers()) s->start();
        state->setServiceBases(cloudPlain->baseUrl(), cloudSecure->baseUrl());
    }
public:
    static void stopServers() {
        if (!loginPlain) return;
        for (auto* s : servers()) {
            s->stop();
            delete s;
        }
        loginPlain = nullptr;
    }

protected:
    static std::vector<sandbox::StandInServer*> servers() {
        return {loginPlain, loginSecure, cloudPlain, cloudSecure, contacts, auth, tovix};
    }

    void SetUp() override {
        ShellTest::SetUp();
        auto& settings = platform::Settings::shared();
        settings.set("cloud.login_https_url", loginSecure->loginBase());
        settings.set("cloud.login_http_url", loginPlain->loginBase());
        settings.set("sync.server_base_url", contacts->baseUrl());
        settings.set("space.contacts_auth_url", auth->baseUrl());
        settings.set("space.contacts_auth_timeout_ms", 2000);
        settings.set("space.tovix_service_url", tovix->baseUrl());
        settings.set("space.tovix_share_base_url", tovix->baseUrl());
        settings.set("device.contacts_authorization", "authorized");
        platform::ABAddressBook::setAuthorizationStatus(platform::kABAuthorizationStatusAuthorized);
        platform::ALAssetsLibrary::setAuthorizationStatus(platform::ALAuthorizationStatusAuthorized);
        auto model = CVBasicManager::model();
        model->setSdkServerURL(contacts->url(sandbox::ContactsSyncStandIn::kNimbraPath));
        model->setPimServerURLString(contacts->url(sandbox::ContactsSyncStandIn::kPimPath));
        contacts->registerDevice(CVUIDeviceHardware::getDeviceUUID());
        for (auto* s : servers()) s->clearRequests();
        contacts->clearCalls();
        auth->clearLogins();
        auth->setCredential(std::nullopt);
        tovix->clearVisits();
        auth->scriptAnswers({});
        state->setSsoToken(kPhone, "sandbox-token-0001");
        state->scriptThirdLoginCodes({});

        signIn(kPhone);
        auto user = UserContext::getInstance();
        user->setNimbraLoginState(false);
        user->setQuendraLoginState(false);
        auto login = ProvisionSDKManager::shareInstance();
        login->configInfo()->recoverToInitializeState();
        ThirdPartySDKManager::defaultManager()->FXTraceConfig();
        login->configInfo()->setUse_https_all(true);
        // The device the cloud knows: its token's digest goes with the transfer requests.
        NimbraConfig::shareInstance()->itemsDic()->setStringForKey("device-1", "user_devicetoken");
        cloudPlain->setUser(cloudUser(kPhone, "device-1"));
        cloudSecure->setUser(cloudUser(kPhone, "device-1"));
        // The own subscriber's disk, whoever the last test left signed in.
        cloudPlain->disk().reset();
        cloudSecure->disk().reset();
        // A fresh disk each test: nothing cached from the last one's.
        auto database = NDDatabaseManager::shareInstance();
        database->closeDatabase();
        database->removeDatabase(kCloudUserId);
        NDUtils::releaseConfigInfo();
        NDUtils::cleanFolderPresetCatalogIDCache();
        toasts.clear();
    }
    // Runs the loop until the text is on screen (or, for toasts, queued).
    bool waitForText(const std::string& text) {
        return waitFor([&] {
            noteToasts();
            return driver.findByText(text) != nullptr || toasted(text);
        });
    }
    bool waitForToast(const std::string& text) {
        return waitFor([&] {
            noteToasts();
            return toasted(text);
        });
    }
    // Toasts are gone after their reading time: every one seen is kept here.
    void noteToasts() {
        for (const auto& m : platform::ToastCenter::defaultCenter().messages())
            if (std::find(toasts.begin(), toasts.end(), m) == toasts.end()) toasts.push_back(m);
    }
    // A loading view of the screen's is up.
    bool loadingShown(const PelixBaseViewController& screen) {
        driver.settle();
        auto rotate = screen.alertManager()->rotateProgress(), circle = screen.alertManager()->circularProgress();
        return (rotate && rotate->superview()) || (circle && circle->superview());
    }
    // The button of that title on the dialog in front.
    std::shared_ptr<platform::Button> dialogButton(const std::string& title) {
        return std::dynamic_pointer_cast<platform::Button>(driver.find([&](const platform::View& v) {
            auto* b = dynamic_cast<const platform::Button*>(&v);
            if (!b || b->currentTitle() != title) return false;
            for (auto up = v.superview(); up; up = up->superview())
                if (std::string(up->className()) == "NoticeAlertView") return true;
            return false;
        }));
    }
    bool tapInDialog(const std::string& title) {
        auto button = dialogButton(title);
        return button && driver.tap(button);
    }
    // Sends the tap of the control that holds the view without running the
    // loop (the driver's tap settles the screen, and a fast answer could come
    // inside it): what the tap puts up at once can be read before any answer.
    static bool press(std::shared_ptr<platform::View> view) {
        for (; view; view = view->superview())
            if (auto control = std::dynamic_pointer_cast<platform::Control>(view)) {
                control->sendActionsForControlEvents(platform::ControlEventTouchUpInside);
                return true;
            }
        return false;
    }
    // Any toast seen since the test began, gone or not.
    bool toasted(const std::string& text) const { return std::find(toasts.begin(), toasts.end(), text) != toasts.end(); }

    // The cloud stand-in that the signed-in client talks to.
    static sandbox::CloudStandIn& cloud() { return *cloudSecure; }
    static std::string rootCatalog() {
        return cloud().disk().userCatalogOf(sandbox::CloudDiskModel::kRootPreset);
    }
    // Signs in to the cloud as the application's start does.
    bool signOnToCloud() {
        ThirdPartySDKManager::defaultManager()->nimbraSDKLogin();
        return waitFor([] { return UserContext::getInstance()->nimbraLoginState(); });
    }
    // The cloud token the login server issues the own subscriber.
    static std::string sessionToken() { return state->tokenOf(kPhone); }
    // The cloud stand-ins' user: an account with the token the login server issues it.
    static sandbox::CloudStandIn::User cloudUser(const std::string& account, const std::string& deviceToken) {
        sandbox::CloudStandIn::User user;
        user.account = account;
        user.token = state->tokenOf(account);
        user.deviceToken = deviceToken;
        return user;
    }

    static inline std::shared_ptr<sandbox::LoginServerState> state;
    static inline sandbox::LoginServerStandIn* loginPlain = nullptr;
    static inline sandbox::LoginServerStandIn* loginSecure = nullptr;
    static inline sandbox::CloudStandIn* cloudPlain = nullptr;
    static inline sandbox::CloudStandIn* cloudSecure = nullptr;
    static inline sandbox::ContactsSyncStandIn* contacts = nullptr;
    static inline sandbox::ContactsAuthStandIn* auth = nullptr;
    static inline sandbox::TovixStandIn* tovix = nullptr;
    std::vector<std::string> toasts;
};

}  // namespace spacetest
