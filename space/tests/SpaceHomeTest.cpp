#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "platform/ui/ClassRegistry.h"
#include "space/GalleryViewController.h"
#include "space/NimbraContactViewController.h"
#include "space/NimbraSpaceEnlargeController.h"
#include "space/SpaceViewController.h"
#include "space/tests/SpaceTestSupport.h"

namespace {

using sandbox::ContactsAuthStandIn;
using spacetest::localized;

class SpaceHomeTest : public spacetest::SpaceTest {
protected:
    std::shared_ptr<SpaceViewController> openHome() {
        auto home = show(std::make_shared<SpaceViewController>());
        return home;
    }
    template <class Screen>
    bool waitForTop() {
        return waitFor([&] { return std::dynamic_pointer_cast<Screen>(nav->topViewController()) != nullptr; });
    }
    std::size_t signOns() const {
        return loginPlain->requests("/tarnis/thirdlogin.do").size() + loginSecure->requests("/tarnis/thirdlogin.do").size();
    }
    bool failedWithToast() { return waitForToast(localized("msg_nimbra_login_failed")); }
};

TEST_F(SpaceHomeTest, TheAlbumRowSignsOnToTheCloudAndOpensTheAlbum) {
    auto home = openHome();
    EXPECT_EQ(home->title(), localized("mine_space"));
    ASSERT_TRUE(driver.tapText(localized("label_gallery")));
    ASSERT_TRUE(waitForTop<GalleryViewController>());
    auto user = UserContext::getInstance();
    EXPECT_TRUE(user->nimbraLoginState());
    EXPECT_EQ(user->userSession(), sessionToken());
    EXPECT_EQ(signOns(), 1u);
    EXPECT_TRUE(auth->logins().empty());
}

TEST_F(SpaceHomeTest, WithTheCloudSignedInTheAlbumOpensAtOnceAndContactsUseTheStoredToken) {
    auto user = UserContext::getInstance();
    user->setNimbraLoginState(true);
    // The token of an earlier run of the application, which the service still holds.
    user->setUserSession(sessionToken());
    openHome();
    ASSERT_TRUE(driver.tapText(localized("label_gallery")));
    ASSERT_TRUE(waitForTop<GalleryViewController>());
    EXPECT_EQ(signOns(), 0u);
    driver.back();
    driver.settle();

    ASSERT_TRUE(driver.tapText(localized("label_contact")));
    ASSERT_TRUE(waitForTop<NimbraContactViewController>());
    auto logins = auth->logins();
    ASSERT_EQ(logins.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"appid", platform::Settings::shared().string("space.contacts_appid")},
        {"channel", platform::Settings::shared().string("space.contacts_channel")},
        {"gateway", "1"},
        {"credential", sessionToken()},
        {"type", "qztoken"},
        {"once", "1"}};
    EXPECT_EQ(logins[0], expected);
    EXPECT_EQ(contacts->calls("auth/session").size(), 1u);
    EXPECT_TRUE(user->quendraLoginState());
    EXPECT_EQ(signOns(), 0u);
}

TEST_F(SpaceHomeTest, TheContactsRowRunsTheWholeChainFromTheSignOn) {
    openHome();
    ASSERT_TRUE(driver.tapText(localized("label_contact")));
    ASSERT_TRUE(waitForTop<NimbraContactViewController>());
    EXPECT_EQ(signOns(), 1u);
    ASSERT_EQ(auth->logins().size(), 1u);
    EXPECT_EQ(auth->logins()[0][3].second, sessionToken());
    EXPECT_TRUE(UserContext::getInstance()->quendraLoginState());
}

TEST_F(SpaceHomeTest, ALoginReplyWithoutASessionEndsWithTheToastAndNoSessionCheck) {
    auto user = UserContext::getInstance();
    user->setUserSession(sessionToken());
    for (auto answer : {ContactsAuthStandIn::Answer::NullSession, ContactsAuthStandIn::Answer::NoSession,
                        ContactsAuthStandIn::Answer::NotJson}) {
        user->setNimbraLoginState(true);
        toasts.clear();
        platform::ToastCenter::defaultCenter().reset();
        auth->scriptAnswers({answer});
        auto home = openHome();
        const auto before = auth->logins().size();
        ASSERT_TRUE(driver.tapText(localized("label_contact")));
        EXPECT_TRUE(failedWithToast());
        EXPECT_EQ(auth->logins().size(), before + 1);
        EXPECT_EQ(nav->topViewController(), home);
        EXPECT_FALSE(loadingShown(*home));
    }
    EXPECT_TRUE(contacts->calls("auth/session").empty());
    EXPECT_FALSE(user->quendraLoginState());
}

TEST_F(SpaceHomeTest, ALoginAnsweredTooLateIsSentThreeTimesInAll) {
    platform::Settings::shared().set("space.contacts_auth_timeout_ms", 200);
    auth->setLateDelay(std::chrono::milliseconds(1500));
    auth->scriptAnswers({ContactsAuthStandIn::Answer::Late, ContactsAuthStandIn::Answer::Late,
                         ContactsAuthStandIn::Answer::Late});
    auto user = UserContext::getInstance();
    user->setNimbraLoginState(true);
    user->setUserSession(sessionToken());
    openHome();
    ASSERT_TRUE(driver.tapText(localized("label_contact")));
    EXPECT_TRUE(failedWithToast());
    EXPECT_EQ(auth->logins().size(), 3u);
    EXPECT_TRUE(contacts->calls("auth/session").empty());
}

TEST_F(SpaceHomeTest, FailedStepsLeaveTheFlagsAndSendNothingFurther) {
    // The sign-on refused: no contacts login.
    state->scriptThirdLoginCodes({sandbox::LoginServerState::kBadCredential});
    openHome();
    ASSERT_TRUE(driver.tapText(localized("label_contact")));
    EXPECT_TRUE(failedWithToast());
    EXPECT_FALSE(UserContext::getInstance()->nimbraLoginState());
    EXPECT_TRUE(auth->logins().empty());

    // A session check without a user id: no session for the contacts client.
    contacts->setReply("auth/session", platform::Value{{"result", platform::Value::object()}});
    toasts.clear();
    platform::ToastCenter::defaultCenter().reset();
    driver.settle();
    ASSERT_TRUE(driver.tapText(localized("label_contact")));
    EXPECT_TRUE(failedWithToast());
    EXPECT_EQ(contacts->calls("auth/session").size(), 1u);
    EXPECT_FALSE(UserContext::getInstance()->quendraLoginState());
    contacts->clearReply("auth/session");
}

TEST_F(SpaceHomeTest, WithoutAddressBookAccessTheContactsRowSignsInToNothing) {
    platform::ABAddressBook::setAuthorizationStatus(platform::kABAuthorizationStatusDenied);
    auto home = openHome();
    ASSERT_TRUE(driver.tapText(localized("label_contact")));
    platform::RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(signOns(), 0u);
    EXPECT_TRUE(auth->logins().empty());
    EXPECT_FALSE(std::dynamic_pointer_cast<NimbraContactViewController>(nav->topViewController()));
}

TEST_F(SpaceHomeTest, ASignOnSuccessWithAnEmptyTokenIsAFailure) {
    // Run the sign-on, then hear it again as if the token had come back empty.
    auto home = openHome();
    ProvisionSDKManager::shareInstance()->configInfo()->setToken(std::string());
    auto operation = ProvisionSDKOperation::operationWithTypeAndSequence(23, 1);
    operation->isSuccess = true;
    operation->resultCode = std::string("0");
    auto dictionary = FXDictionary::dictionary();
    dictionary->setObjectForKey(FXWrap(operation), PROVISION_SDK_KEY_OPERATION_INFO);
    home->selectIndex = 0;
    home->nimbraLoginCallbackSelector(FXWrap(dictionary));
    EXPECT_TRUE(failedWithToast());
    EXPECT_FALSE(UserContext::getInstance()->nimbraLoginState());
    EXPECT_TRUE(auth->logins().empty());
}

TEST_F(SpaceHomeTest, TheMineTabRowPushesTheHomeWithoutTheTabBar) {
    auto mine = platform::ClassRegistry::shared().makeViewController("WoNewViewController");
    ASSERT_TRUE(mine);
    show(mine);
    ASSERT_TRUE(driver.tapText(localized("mine_space")));
    ASSERT_TRUE(waitForTop<SpaceViewController>());
    EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
}

TEST_F(SpaceHomeTest, TheMineTabsSizeRowOpensTheSpaceSize) {
    ASSERT_TRUE(signOnToCloud());
    auto mine = platform::ClassRegistry::shared().makeViewController("WoNewViewController");
    ASSERT_TRUE(mine);
    show(mine);
    ASSERT_TRUE(driver.tapText(localized("label_space_usage")));
    ASSERT_TRUE(waitForTop<NimbraSpaceEnlargeController>());
    EXPECT_TRUE(nav->topViewController()->hidesBottomBarWhenPushed());
    EXPECT_TRUE(waitForText("20.0 GB"));
}

}  // namespace
