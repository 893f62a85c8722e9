#include "app/widgets/CapacityView.h"
#include "platform/ui/Label.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "shell/ThirdPartySDKManager.h"
#include "space/NimbraSpaceEnlargeController.h"
#include "space/tests/SpaceTestSupport.h"

namespace {

using spacetest::localized;

class SpaceSizeTest : public spacetest::SpaceTest {
protected:
    void SetUp() override {
        SpaceTest::SetUp();
        ASSERT_TRUE(signOnToCloud());
    }
    std::shared_ptr<NimbraSpaceEnlargeController> open() {
        auto screen = AppManager::defaultManager()->getInstanceWithClassName("NimbraSpaceEnlargeController");
        auto size = std::dynamic_pointer_cast<NimbraSpaceEnlargeController>(screen);
        EXPECT_TRUE(size);
        return show(size);
    }
    std::size_t sizeRequests() const {
        std::size_t n = 0;
        for (const auto& r : cloud().requests()) n += sandbox::CloudStandIn::rootOf(r.body) == "getDiskInfo";
        return n;
    }
    static std::vector<std::string> values(const NimbraSpaceEnlargeController& s) {
        std::vector<std::string> out;
        for (const auto& l : s.infoLabelArray) out.push_back(l->text());
        return out;
    }
};

TEST_F(SpaceSizeTest, TheRingShowsTheFreeShareAndTheRowsTheSizes) {
    cloud().disk().setDiskSize(3072, 2048);
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->totalDiskSize() == 3072; }));
    EXPECT_FLOAT_EQ(float(screen->capacityView->circleProgress()->progress()), 2048.0f / 3072.0f);
    EXPECT_EQ(values(*screen), (std::vector<std::string>{"3.0 GB", "1.0 GB", "2.0 GB"}));
    EXPECT_EQ(screen->capacityView->totoalLabel()->text(), localized("label_totoal_capacity") + "3.0 GB");
    EXPECT_EQ(screen->capacityView->freeLabel()->text(), localized("label_free_capacity") + "2.0 GB");
}

// After a change of user the home's cloud sign-on may still be on its way
// when the screen opens: the size is asked once it ends, so it goes with the
// new account, and the screen starts no sign-on of its own.
TEST_F(SpaceSizeTest, OpenedWhileTheSignOnIsOnItsWayItAsksOnceItEnds) {
    cloud().disk().setDiskSize(3072, 2048);
    UserContext::getInstance()->setNimbraLoginState(false);
    auto isSignOn = [](const httplib::Request& r) { return r.path == "/tarnis/thirdlogin.do"; };
    auto heldPlain = loginPlain->holdNext(isSignOn), heldSecure = loginSecure->holdNext(isSignOn);
    const auto signOns = ThirdPartySDKManager::defaultManager()->signOnsStarted();
    ThirdPartySDKManager::defaultManager()->nimbraSDKLogin();
    ASSERT_TRUE(waitFor([&] { return heldPlain->caught() || heldSecure->caught(); }));
    const auto asked = sizeRequests();
    auto screen = open();
    waitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(sizeRequests(), asked);
    heldPlain->release();
    heldSecure->release();
    ASSERT_TRUE(waitFor([&] { return screen->totalDiskSize() == 3072; }));
    EXPECT_EQ(sizeRequests(), asked + 1);
    EXPECT_EQ(ThirdPartySDKManager::defaultManager()->signOnsStarted(), signOns + 1);
    EXPECT_EQ(values(*screen), (std::vector<std::string>{"3.0 GB", "1.0 GB", "2.0 GB"}));
}

// With no sign-on on its way the screen signs on itself, then asks; a
// refused sign-on leaves the figures blank with a way to try again.
TEST_F(SpaceSizeTest, NotSignedOnItSignsOnFirstAndARefusalCanBeTriedAgain) {
    cloud().disk().setDiskSize(1024, 512);
    UserContext::getInstance()->setNimbraLoginState(false);
    state->scriptThirdLoginCodes({"9999"});
    const auto asked = sizeRequests();
    auto screen = open();
    ASSERT_TRUE(waitForToast(localized("msg_nimbra_login_failed")));
    EXPECT_EQ(sizeRequests(), asked);
    ASSERT_TRUE(driver.findByText(localized("msg_space_usage_request_failed")));
    state->scriptThirdLoginCodes({});
    ASSERT_TRUE(driver.tapText("重新加载"));
    ASSERT_TRUE(waitFor([&] { return screen->totalDiskSize() == 1024; }));
    EXPECT_EQ(sizeRequests(), asked + 1);
}

TEST_F(SpaceSizeTest, SizeTexts) {
    const struct {
        std::int64_t mb;
        const char* text;
    } cases[] = {{512, "512 MB"}, {1023, "1023 MB"}, {1024, "1.0 GB"}, {2560, "2.5 GB"}, {10240, "10.0 GB"}};
    for (const auto& c : cases) EXPECT_EQ(NimbraSpaceEnlargeController::getSizeString(c.mb), c.text) << c.mb;
}

TEST_F(SpaceSizeTest, ADiskOfNoSizeDrawsAnEmptyRing) {
    cloud().disk().setDiskSize(0, 0);
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return values(*screen).front() == "0 MB"; }));
    EXPECT_EQ(screen->capacityView->circleProgress()->progress(), 0);
}

TEST_F(SpaceSizeTest, ARefusedSizeSaysSoUntilARetryBringsTheFigures) {
    cloud().disk().setDiskSize(3072, 2048);
    cloud().script("getDiskInfo", sandbox::CloudStandIn::Scripted::code("9000"));
    auto screen = open();
    ASSERT_TRUE(waitForToast(localized("msg_space_usage_request_failed")));
    EXPECT_EQ(values(*screen), (std::vector<std::string>{"", "", ""}));
    // The toast passes; the blank figures keep saying why, with a way to ask again.
    ASSERT_TRUE(driver.findByText(localized("msg_space_usage_request_failed")));
    ASSERT_TRUE(driver.tapText("重新加载"));
    ASSERT_TRUE(waitFor([&] { return screen->totalDiskSize() == 3072; }));
    EXPECT_EQ(values(*screen), (std::vector<std::string>{"3.0 GB", "1.0 GB", "2.0 GB"}));
    driver.settle();
    EXPECT_FALSE(driver.findByText("重新加载"));
}

TEST_F(SpaceSizeTest, AnAcceptedEnlargementShowsTheMessageAndAsksTheSizeAgain) {
    cloud().disk().setDiskSize(1024, 512);
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->totalDiskSize() == 1024; }));
    const auto asked = sizeRequests();
    cloud().disk().setDiskSize(2048, 1536);
    driver.settle();
    ASSERT_TRUE(driver.tapText(localized("btn_free_enlarge_space")));
    ASSERT_TRUE(driver.findByText(localized("msg_free_enlarge_space")));
    ASSERT_TRUE(tapInDialog(localized("dialog_ok")));
    ASSERT_TRUE(waitForText("扩容成功，已为您增加1GB空间"));
    ASSERT_TRUE(waitFor([&] { return screen->totalDiskSize() == 2048; }));
    EXPECT_EQ(sizeRequests(), asked + 1);
    auto sent = server.plainJsonDecoded();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().msgType, "enlargeSpace");
    EXPECT_EQ(sent.back().content.all(), (platform::Value{{"cellphone", kPhone}, {"accessToken", "sandbox-token-0001"}}));
}

TEST_F(SpaceSizeTest, ARefusedEnlargementShowsOnlyTheMessage) {
    server.setReply("enlargeSpace", platform::Value{{"msgType", "enlargeSpaceRsp"},
                                                    {"content", {{"resultCode", "5"}, {"resultMsg", "本月已领取过免费扩容"}}}});
    cloud().disk().setDiskSize(1024, 512);
    auto screen = open();
    ASSERT_TRUE(waitFor([&] { return screen->totalDiskSize() == 1024; }));
    const auto asked = sizeRequests();
    driver.settle();
    ASSERT_TRUE(driver.tapText(localized("btn_free_enlarge_space")));
    ASSERT_TRUE(tapInDialog(localized("dialog_ok")));
    ASSERT_TRUE(waitForText("本月已领取过免费扩容"));
    EXPECT_FALSE(loadingShown(*screen));
    EXPECT_EQ(sizeRequests(), asked);
    EXPECT_EQ(values(*screen), (std::vector<std::string>{"1.0 GB", "512 MB", "512 MB"}));
}

}  // namespace
