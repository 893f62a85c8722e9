#include <gtest/gtest.h>

#include "shell/tests/ShellTestSupport.h"
#include "features/home/ONetComunicationViewController.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {

using Home = ONetComunicationViewController;

class ONetComunicationTest : public shelltest::ShellTest {
protected:
    // Another screen over the home and back: the home is about to show again.
    void leaveAndComeBack() {
        push(std::make_shared<ViewController>());
        nav->popViewControllerAnimated(false);
        settle();
    }
};

// The home asks for its data each time it is about to show, with the user's
// number and token, and not at all while the user holds no token.
TEST_F(ONetComunicationTest, TheHomeAsksForItsDataEachTimeItIsAboutToShow) {
    signIn("13600000000", "1");
    show(std::make_shared<Home>());
    ASSERT_TRUE(waitForSent(Home::kMainpageType));
    auto first = messages(Home::kMainpageType).at(0);
    EXPECT_EQ(first.fields.field("cellphone"), "13600000000");
    EXPECT_EQ(first.fields.field("accessToken"), "sandbox-token-0001");
    EXPECT_EQ(first.fields.field("type"), "ios");
    EXPECT_TRUE(driver.findByText("您好，13600000000"));

    leaveAndComeBack();
    ASSERT_TRUE(waitForSent(Home::kMainpageType, 2));

    // A refusal leaves the home as it was.
    server.setReplyText(Home::kMainpageType, R"({"msgType": "queryYwMainpageInfoRsp", "content": {"resultCode": "1"}})");
    leaveAndComeBack();
    ASSERT_TRUE(waitForSent(Home::kMainpageType, 3));
    waitForEveryReply();
    EXPECT_TRUE(driver.findByText("您好，13600000000"));

    UserContext::getInstance()->setUserToken(std::string());
    leaveAndComeBack();
    waitForEveryReply();
    EXPECT_EQ(sent(Home::kMainpageType), 3u);
}

}  // namespace
