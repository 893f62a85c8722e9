#include "FXCore/X/Common/NimbraConfig.h"
#include "FXCore/X/Common/NimbraConfigDictionary.h"
#include "shell/AppManager.h"
#include "shell/UserContactsViewController.h"
#include "platform/device/camera/AVCaptureDevice.h"
#include "platform/device/camera/AVCaptureSession.h"
#include "platform/device/camera/SimulatedCamera.h"
#include "platform/foundation/Timer.h"
#include "space/ScanTovixViewController.h"
#include "space/TovixAddPersonViewController.h"
#include "space/TovixAuthInfo.h"
#include "space/TovixShareWebViewController.h"
#include "space/tests/SpaceTestSupport.h"

namespace {

using spacetest::localized;

class SpaceTovixTest : public spacetest::SpaceTest {
protected:
    void SetUp() override {
        SpaceTest::SetUp();
        platform::AVCaptureDevice::setAuthorizationStatus(platform::AVAuthorizationStatusAuthorized);
        auto items = NimbraConfig::shareInstance()->itemsDic();
        items->setStringForKey("cloud-token", "user_token");
        items->setStringForKey("sys-1", "user_sysid");
        items->setStringForKey("login-1", "Info_loginid");
        ProvisionSDKManager::shareInstance()->setExpiretime(1700000000.9);
    }
    void TearDown() override {
        platform::SimulatedCamera::shared().removeCode();
        ProvisionSDKManager::shareInstance()->setExpiretime(0);
        SpaceTest::TearDown();
    }
    std::shared_ptr<TovixShareWebViewController> openSharePage() {
        auto page = std::make_shared<TovixShareWebViewController>();
        page->setWebTitle("家庭相册");
        page->setWebUrl(TovixAuthInfo::albumShareUrl(kPhone));
        show(page);
        waitFor([&] { return !tovix->visits().empty(); });
        return page;
    }
    std::shared_ptr<ScanTovixViewController> openScanner() {
        if (!driver.tapText(localized("登陆Tovix"))) return nullptr;
        waitFor([&] { return std::dynamic_pointer_cast<ScanTovixViewController>(nav->topViewController()) != nullptr; });
        driver.settle();
        return std::dynamic_pointer_cast<ScanTovixViewController>(nav->topViewController());
    }
};

TEST_F(SpaceTovixTest, AScannedBoxCodeLoadsItsAddressWithTheWholeToken) {
    auto page = openSharePage();
    ASSERT_EQ(tovix->visits().size(), 1u);
    auto scanner = openScanner();
    ASSERT_TRUE(scanner);
    EXPECT_EQ(scanner->title(), "扫码登陆");
    auto timer = scanner->timer;
    ASSERT_TRUE(timer && timer->isValid());
    platform::SimulatedCamera::shared().showCode(platform::AVMetadataObjectTypeQRCode, tovix->loginCodeAddress("TV42"));
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == page; }));
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(scanner->session->isRunning());
    ASSERT_TRUE(waitFor([&] { return tovix->visits().size() == 2; }));
    auto visit = tovix->visits().back();
    EXPECT_EQ(visit.code, "TV42");
    EXPECT_EQ(visit.fields, (std::vector<std::string>{kPhone, "", "cloud-token", "sys-1", "1700000000", "login-1"}));
}

TEST_F(SpaceTovixTest, ACodeOfAnotherHostOrPlainTextLoadsNothing) {
    auto page = openSharePage();
    for (const char* text : {"https://evil.example.cn/yuntvwap/yuntv/tvlogin.jsp?code=1&", "hello"}) {
        page->scannerTovixResultWithString(std::string(text));
        page->scannerTovixResultWithString(std::nullopt);
    }
    // The service over plain HTTP gets no token either.
    auto plain = "http://" + tovix->host() + ":" + std::to_string(tovix->port()) + "/yuntvwap/yuntv/tvlogin.jsp?code=1&";
    page->scannerTovixResultWithString(plain);
    platform::RunLoop::main().runFor(std::chrono::milliseconds(300));
    EXPECT_EQ(tovix->visits().size(), 1u);
}

TEST_F(SpaceTovixTest, AScannedCodeThatIsNotTheBoxsTellsTheUserWhatToScan) {
    auto page = openSharePage();
    auto scanner = openScanner();
    ASSERT_TRUE(scanner);
    platform::SimulatedCamera::shared().showCode(platform::AVMetadataObjectTypeQRCode, "https://127.0.0.1:18446/pay");
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == page; }));
    EXPECT_TRUE(waitForToast("请扫描Tovix中“Nimbra相册”App的登陆二维码"));
    platform::RunLoop::main().runFor(std::chrono::milliseconds(200));
    EXPECT_EQ(tovix->visits().size(), 1u);
}

TEST_F(SpaceTovixTest, TheBackButtonStopsTheScanner) {
    openSharePage();
    auto scanner = openScanner();
    ASSERT_TRUE(scanner);
    auto timer = scanner->timer;
    ASSERT_TRUE(scanner->session && scanner->session->isRunning());
    ASSERT_TRUE(driver.tap(scanner->backButton()));
    driver.settle();
    EXPECT_FALSE(timer->isValid());
    EXPECT_FALSE(scanner->session->isRunning());
}

TEST_F(SpaceTovixTest, WithoutCameraAccessTheScannerOnlyAlerts) {
    platform::AVCaptureDevice::setAuthorizationStatus(platform::AVAuthorizationStatusDenied);
    openSharePage();
    auto scanner = openScanner();
    ASSERT_TRUE(scanner);
    ASSERT_TRUE(waitForText(localized("business_camera_auth")));
    EXPECT_FALSE(scanner->session);
}

TEST_F(SpaceTovixTest, TheMemberScreenIsMadeByNameWithItsButton) {
    auto screen = std::dynamic_pointer_cast<TovixAddPersonViewController>(
        AppManager::defaultManager()->getInstanceWithClassName("TovixAddPersonViewController"));
    ASSERT_TRUE(screen);
    show(screen);
    EXPECT_EQ(screen->title(), "添加成员");
    EXPECT_TRUE(driver.findByText("添加成员"));
    EXPECT_TRUE(screen->noneView->isHidden());
    EXPECT_TRUE(screen->personArray.empty());
    ASSERT_TRUE(driver.tap(screen->addButton));
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<UserContactsViewController>(nav->topViewController()) != nullptr; }));
    EXPECT_EQ(std::dynamic_pointer_cast<UserContactsViewController>(nav->topViewController())->MAX_SELECT_NUM(), 20);
}

}  // namespace
