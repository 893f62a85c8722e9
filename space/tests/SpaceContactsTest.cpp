#include "SyncLibary/CVSyncLibraryManager.h"
#include "SyncLibary/tests/AddressBookSupport.h"
#include "app/widgets/PelixProgressView.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Label.h"
#include "space/NimbraContactViewController.h"
#include "space/tests/SpaceTestSupport.h"

namespace {

using spacetest::localized;

constexpr const char* kSession = sandbox::ContactsAuthStandIn::kSession;
constexpr const char* kUser = "975";

class SpaceContactsTest : public spacetest::SpaceTest {
protected:
    void SetUp() override {
        SpaceTest::SetUp();
        synctest::wipeAddressBook();
        contacts->cloud().with(kUser, [](sandbox::ContactsCloud::User& user) { user = {}; });  // what a backup left
        UserContext::getInstance()->setUserSession(sessionToken());
    }
    void signedInToContacts() {
        auto user = UserContext::getInstance();
        user->setNimbraLoginState(true);
        user->setQuendraLoginState(true);
        CVSyncLibraryManager::setSessionUserID(std::string(kSession), std::string(kUser));
    }
    std::shared_ptr<NimbraContactViewController> open() { return show(std::make_shared<NimbraContactViewController>()); }
    // Taps a wide button and confirms its question.
    bool confirm(const std::string& button, const std::string& question) {
        if (!driver.tapText(button)) return false;
        if (!waitFor([&] { return driver.findByText(question) != nullptr; })) return false;
        return driver.answerAlert(localized("dialog_ok"));
    }
    static std::string text(const std::shared_ptr<platform::Label>& l) { return l ? l->text() : "<none>"; }
    // A merge on the open screen, and whether `notice` showed beside its result.
    void syncAndSee(const std::string& notice, bool told) {
        // The toasts of the sync before have gone, and so has its engine.
        ASSERT_TRUE(waitFor([] {
            return platform::ToastCenter::defaultCenter().messages().empty() &&
                   !CVSyncNetworkEngine::runningSyncNetworkEngine();
        }));
        toasts.clear();
        ASSERT_TRUE(confirm("同步通讯录", "本地通讯录将与云端合并更新，保持一致"));
        ASSERT_TRUE(waitForToast("通讯录同步完成"));
        EXPECT_EQ(toasted(notice), told) << ::testing::PrintToString(toasts);
    }
};

TEST_F(SpaceContactsTest, TheCountsReadZeroThenTheLocalAndTheCloudCount) {
    synctest::addPerson("甲");
    synctest::addPerson("乙");
    contacts->cloud().addElsewhere(kUser, platform::Value{{"name", "丙"}});
    signedInToContacts();
    auto screen = std::make_shared<NimbraContactViewController>();
    screen->view();
    EXPECT_EQ(text(screen->localNumLabel), "0");
    EXPECT_EQ(text(screen->webNumLabel), "0");
    show(screen);
    EXPECT_EQ(text(screen->localNumLabel), "2");
    ASSERT_TRUE(waitFor([&] { return text(screen->webNumLabel) == "1"; }))
        << text(screen->webNumLabel) << ", count requests: " << contacts->calls("contact/count").size();
    EXPECT_EQ(contacts->calls("contact/count").size(), 1u);
}

TEST_F(SpaceContactsTest, ABackupAsksFirstShowsItsProgressAndEndsWithItsText) {
    synctest::addPerson("甲");
    signedInToContacts();
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return text(screen->webNumLabel) == "0" && !contacts->calls("contact/count").empty(); }));
    // One contact backs up faster than a loaded machine looks: the backup's
    // first answer waits until its progress has been seen.
    auto held = contacts->holdNext([](const httplib::Request&) { return true; });
    ASSERT_TRUE(confirm("一键备份", "本地通讯录将全部覆盖到云端"));
    ASSERT_TRUE(waitFor([&] { return held->caught(); }));
    ASSERT_TRUE(waitForText("通讯录备份中..."));
    EXPECT_FALSE(screen->backButton()->isEnabled());
    held->release();
    ASSERT_TRUE(waitForToast("通讯录备份完成"));
    EXPECT_TRUE(screen->backButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return text(screen->webNumLabel) == "1"; }));
}

TEST_F(SpaceContactsTest, ABackupConfirmedDuringARestoreIsRefusedAndTheRestoreKeepsItsText) {
    contacts->cloud().addElsewhere(kUser, platform::Value{{"name", "丙"}});
    signedInToContacts();
    auto screen = open();
    // Confirmed one after the other, before the restore can have ended.
    screen->coverDowload();
    auto restore = screen->curSync;
    ASSERT_TRUE(restore);
    screen->coverUpload();
    EXPECT_EQ(screen->curSync, restore);
    ASSERT_TRUE(waitForText("正在处理联系人数据\n请稍候..."));
    ASSERT_TRUE(driver.answerAlert(localized("ok")));
    ASSERT_TRUE(waitForToast("通讯录恢复完成"));
    EXPECT_EQ(screen->curSync->syncAction, 2);
}

TEST_F(SpaceContactsTest, OpenedWithoutASessionItSignsInFirst) {
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->localNumLabel != nullptr; }));
    EXPECT_TRUE(UserContext::getInstance()->quendraLoginState());
    EXPECT_EQ(auth->logins().size(), 1u);
    EXPECT_EQ(contacts->calls("auth/session").size(), 1u);
}

// The contacts cloud signs each subscriber in as their own contacts user:
// the cloud count is theirs, and what one backed up is not another's.
TEST_F(SpaceContactsTest, EachSubscriberSeesTheirOwnCloudContacts) {
    struct Case {
        const char* number;
        const char* user;
        const char* session;
        const char* count;
    };
    const std::vector<Case> cases = {{"13800000000", "975", "S7x2kQ9mPdemo0001", "1"},
                                     {"13900000000", "976", "S7x2kQ9mPdemo0002", "3"},
                                     {"13600000000", "977", "S7x2kQ9mPdemo0003", "0"}};
    contacts->cloud().addElsewhere("975", platform::Value{{"name", "甲"}});
    contacts->cloud().with("976", [](sandbox::ContactsCloud::User& user) { user = {}; });
    for (const char* name : {"乙", "丙", "丁"}) contacts->cloud().addElsewhere("976", platform::Value{{"name", name}});
    contacts->cloud().with("977", [](sandbox::ContactsCloud::User& user) { user = {}; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        signIn(c.number, std::string(c.number) == "13600000000" ? "1" : "0");
        state->setSsoToken(c.number, "sandbox-token-0001");
        cloudPlain->setUser(cloudUser(c.number, "device-1"));
        cloudSecure->setUser(cloudUser(c.number, "device-1"));
        auto user = UserContext::getInstance();
        user->setNimbraLoginState(false);
        user->setQuendraLoginState(false);
        ASSERT_TRUE(signOnToCloud());
        auto screen = open();
        ASSERT_TRUE(waitFor([&] { return screen->webNumLabel && text(screen->webNumLabel) == c.count &&
                                         !contacts->calls("contact/count").empty(); }))
            << text(screen->webNumLabel);
        EXPECT_EQ(contacts->calls("auth/session").back().params["session"], c.session);
        EXPECT_EQ(contacts->calls("contact/count").back().params["session"], c.session);
        contacts->clearCalls();
    }
    EXPECT_EQ(contacts->cloud().snapshot("975").contacts.size(), 1u);
    EXPECT_EQ(contacts->cloud().snapshot("976").contacts.size(), 3u);
}

TEST_F(SpaceContactsTest, SignInFailuresShowTheirTexts) {
    auth->scriptAnswers({sandbox::ContactsAuthStandIn::Answer::NotJson});
    auto screen = open();
    EXPECT_TRUE(waitForToast("Token获取失败"));
    EXPECT_FALSE(screen->localNumLabel);

    // A session check without a user id does not leave the sign-in text up.
    contacts->setReply("auth/session", platform::Value{{"result", {{"user_id", nullptr}}}});
    toasts.clear();
    platform::ToastCenter::defaultCenter().reset();
    auto again = open();
    EXPECT_TRUE(waitForToast("Token获取失败"));
    EXPECT_FALSE(loadingShown(*again));
    EXPECT_FALSE(UserContext::getInstance()->quendraLoginState());
    contacts->clearReply("auth/session");
}

TEST_F(SpaceContactsTest, AnUnknownDeviceIsRegisteredAndSignedInAgainAFewTimesAtMost) {
    contacts->setReply("auth/session",
                       platform::Value{{"error", sandbox::ContactsSyncStandIn::error("-32074", "设备未注册")}});
    open();
    ASSERT_TRUE(waitFor([&] {
        noteToasts();
        return contacts->calls("auth/session").size() >= std::size_t(NimbraContactViewController::kMaxRegistrations + 1);
    }));
    platform::RunLoop::main().runFor(std::chrono::milliseconds(200));
    noteToasts();
    EXPECT_TRUE(toasted("设备未注册"));
    EXPECT_EQ(contacts->calls("device/reg").size(), std::size_t(NimbraContactViewController::kMaxRegistrations));
    EXPECT_EQ(auth->logins().size(), std::size_t(NimbraContactViewController::kMaxRegistrations + 1));
    contacts->clearReply("auth/session");
}

TEST_F(SpaceContactsTest, AMergeBeyondTheLimitAsksWithTheCount) {
    signedInToContacts();
    auto screen = open();
    screen->quickSyncAction = CVQuickSyncContactEngine::sharedEngine();
    screen->contactChangedOutOfRangeChangedCount(*screen->quickSyncAction, 120);
    ASSERT_TRUE(waitForText("本次同步将修改120个联系人，是否继续？"));
    EXPECT_TRUE(driver.findByText("继续"));
}

TEST_F(SpaceContactsTest, WithoutAddressBookAccessEveryAppearanceAlertsAndItsButtonLeaves) {
    signedInToContacts();
    platform::ABAddressBook::setAuthorizationStatus(platform::kABAuthorizationStatusDenied);
    auto root = std::make_shared<PelixBaseViewController>();
    show(root);
    nav->pushViewControllerAnimated(std::make_shared<NimbraContactViewController>(), false);
    driver.settle();
    ASSERT_TRUE(waitForText("请到设置>隐私>通讯录打开本应用的权限设置才能正常使用本功能"));
    ASSERT_TRUE(driver.answerAlert(localized("ok")));
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == root; }));
}

// A sync map that no longer reads is set aside and the sync takes every
// contact for a new one: the screen says so beside the sync's result, once.
TEST_F(SpaceContactsTest, ASyncMapFoundDamagedIsToldOnceBesideTheSyncsResult) {
    const std::string notice = "通讯录同步记录已损坏，已重新建立，手机联系人都按新联系人同步";
    synctest::addPerson("甲");
    signedInToContacts();
    CVSyncLibraryManager::takeSyncMapSetAside();  // what another test's damage left
    open();
    syncAndSee(notice, false);
    const auto map = std::filesystem::path(CVSyncLibraryManager::documentPath()) / kUser / "CVSyncMap";
    ASSERT_TRUE(std::filesystem::is_regular_file(map));
    ASSERT_TRUE(platform::Files::writeAtomically(map, std::string_view("bplist00 cut short")));
    syncAndSee(notice, true);
    syncAndSee(notice, false);
}

// A service that lost the user's sync refuses the token the phone holds: the
// sync starts over with every phone contact, and the screen says so, once.
TEST_F(SpaceContactsTest, ASyncThatStartedOverIsToldBesideItsResult) {
    synctest::addPerson("甲");
    signedInToContacts();
    open();
    syncAndSee(NimbraContactViewController::kSyncStartedOverText, false);
    contacts->cloud().with(kUser, [](sandbox::ContactsCloud::User& user) { user = {}; });
    syncAndSee(NimbraContactViewController::kSyncStartedOverText, true);
    EXPECT_EQ(contacts->cloud().snapshot(kUser).contacts.size(), 1u) << "the phone's contact is in the cloud again";
    syncAndSee(NimbraContactViewController::kSyncStartedOverText, false);
}

}  // namespace
