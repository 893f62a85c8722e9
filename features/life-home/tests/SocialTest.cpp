/*
 * Checks the identity-number rule as a pure function, then drives the screen that uses it. The
 * fixture shows the screen, sets a number, taps the query button and reads the toast, while the
 * sandbox server supplies replies and records what was sent. A refused number must end in a toast
 * with no "3.17.1" message. A number that passes sends one message, and the reply decides between
 * the web page and another toast.
 */
#include <gtest/gtest.h>

#include "shell/MyWebViewController.h"
#include "features/life-home/social/SheBaoMainViewController.h"
#include "features/life-home/tests/BillTestSupport.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"

using namespace platform;
using lifetest::localized;

namespace {

// Worked check character for the first row: the weighted sum of its first 17 digits is 251, and
// 251 mod 11 is 9, which stands for 3. The row ending in 9 therefore fails. The 11010119900307002
// rows sum to 156, remainder 2, which is written X, in either case.
TEST(SocialIdentityNumber, RegionDateAndCheckCharacter) {
    const struct {
        const char* number;
        bool valid;
    } cases[] = {
        {"440301199602290013", true},   // 29 February 1996
        {"440301199602290019", false},  // wrong check character
        {"440301199702290010", false},  // no 29 February in 1997
        {"440304190002290018", true},   // 1900 counts as a leap year here
        {"440304190102290013", false},
        {"11010119900307002X", true},
        {"11010119900307002x", true},
        {"110101199003070021", false},
        {"110101199003070011", true},
        {"110101200001010010", false},  // born outside 1900-1999
        {"110101000229001", true},      // 15 characters: year 00 is divisible by 4
        {"110101010229001", false},
        {"110101900307001", true},
        {"110101901307001", false},  // month 13
        {"730101199003070011", false},
        {"100101199003070011", false},
        {" 110101900307001\n", true},  // trimmed for the check
        {"1101019003070011", false},
        {"1101011990030700111", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SheBaoMainViewController::validateIDCardNumber(std::string(c.number)), c.valid) << c.number;
    // An absent number is refused just like the empty text in the table.
    EXPECT_FALSE(SheBaoMainViewController::validateIDCardNumber(std::nullopt));
}

class SocialTest : public lifetest::BillTest {
protected:
    // The title is set before the screen is shown. Passing nullopt makes the screen fall back to
    // its own localized title.
    std::shared_ptr<SheBaoMainViewController> open(std::optional<std::string> title = "社保") {
        auto screen = std::make_shared<SheBaoMainViewController>();
        screen->setTitleFromLast(std::move(title));
        return show(screen);
    }
    // Sets the whole text at once instead of typing it. A failed ASSERT here ends only this
    // helper, not the calling test.
    void query(SheBaoMainViewController& screen, const std::string& number) {
        screen.numberField()->setText(number);
        ASSERT_TRUE(driver.tap(screen.queryButton()));
    }
    // The toast of the screen, then its three seconds, which hold the screen's touches.
    bool toastShown(const std::string& text) {
        // The result is taken before the wait, because the toast is gone afterwards. Waiting 3.1
        // seconds leaves a small margin, so the caller's next tap reaches the screen.
        const bool shown = driver.waitForText(text, 5);
        driver.wait(3.1);
        return shown;
    }
};

TEST_F(SocialTest, TheFieldTakesIdentityCharactersUpToEighteen) {
    auto screen = open();
    EXPECT_EQ(screen->title(), "社保");
    ASSERT_TRUE(driver.tap(screen->numberField()));
    ASSERT_TRUE(driver.type("4403a0 1-9"));
    EXPECT_EQ(screen->numberField()->text(), "4403019");  // letters, spaces and marks refused
    // Sixteen characters, so the typed 1 and x fill the field to exactly eighteen.
    screen->numberField()->setText("4403011996022900");
    ASSERT_TRUE(driver.type("1"));
    ASSERT_TRUE(driver.type("x"));
    EXPECT_EQ(screen->numberField()->text(), "4403011996022900" "1x");
    ASSERT_TRUE(driver.type("3"));  // a nineteenth character is refused
    EXPECT_EQ(screen->numberField()->text().size(), 18u);
    // Deleting must still work in a full field: the limit refuses additions, not every edit.
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_EQ(screen->numberField()->text().size(), 17u);

    // A paste at 17 characters may go beyond 18; the query then refuses the number.
    ASSERT_TRUE(driver.paste("0123"));
    EXPECT_EQ(screen->numberField()->text().size(), 21u);
    ASSERT_TRUE(driver.tap(screen->queryButton()));
    EXPECT_TRUE(toastShown(localized("life_toast_wrong_identity_card_id")));
    EXPECT_EQ(sent("3.17.1"), 0u);
}

TEST_F(SocialTest, ANumberThatPassesOpensTheServersPageWithEscapedValues) {
    auto screen = open();
    query(*screen, "");
    EXPECT_TRUE(toastShown(localized("life_toast_identity_card_id_not_empty")));
    query(*screen, "440301199602290019");
    EXPECT_TRUE(toastShown(localized("life_toast_wrong_identity_card_id")));
    EXPECT_EQ(sent("3.17.1"), 0u);

    query(*screen, "11010119900307002x");
    ASSERT_TRUE(waitForSent("3.17.1"));
    const auto m = messages("3.17.1");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].fields["idNumber"], "11010119900307002x");  // as typed, lower-case x kept
    EXPECT_EQ(m[0].fields["cellphone"], "13800000000");
    // The sent message only proves that the request went out. The page opens later, once the reply
    // has arrived.
    ASSERT_TRUE(waitFor([&] { return top<MyWebViewController>() != nullptr; }));
    auto web = top<MyWebViewController>();
    EXPECT_EQ(web->webTitle(), localized("life_insurance"));
    // The reply's code Q7+k/2= must be escaped: + becomes %2B, / becomes %2F and = becomes %3D. A
    // bare + could be read as a space.
    EXPECT_EQ(web->webUrl(),
              "https://127.0.0.1:18446/shebao/index.html?cellphone=13800000000&idNumber=11010119900307002x&verifyCode=Q7%2Bk%2F2%3D");
}

TEST_F(SocialTest, RefusalsFailuresAndForeignPagesOpenNothing) {
    auto screen = open(std::nullopt);
    EXPECT_EQ(screen->title(), localized("life_module_sbcx"));
    const std::string valid = "440301199602290013";

    // A result code other than "0" shows the server's own message.
    server.setReply("3.17.1", Value{{"msgType", "getSocialAccountVerifyCodeRsp"},
                                    {"content", {{"resultCode", "7"}, {"resultMsg", "身份证未参保"}}}});
    query(*screen, valid);
    EXPECT_TRUE(toastShown("身份证未参保"));

    server.setRawReply("3.17.1", sandbox::Reply::text(503, "unavailable"));
    query(*screen, valid);
    EXPECT_TRUE(toastShown(localized("network_fail")));

    // A page on a host outside the setting, or over plain HTTP, is not opened.
    for (const char* page : {"https://pages.example.net/shebao", "http://127.0.0.1:18446/shebao"}) {
        // Clears the 503 and the previous page before each round. The second address differs from
        // the accepted one in its scheme, with the same host and port.
        server.clearReplies();
        server.setReply("3.17.1", Value{{"msgType", "getSocialAccountVerifyCodeRsp"},
                                        {"content", {{"resultCode", "0"}, {"verifyCodeUrl", page}, {"verifyCode", "1"}}}});
        query(*screen, valid);
        EXPECT_TRUE(toastShown(localized("msg_pls_try_later"))) << page;
    }
    EXPECT_EQ(top<SheBaoMainViewController>(), screen);
    // One refusal, one 503 and two foreign pages make four requests, so none was retried.
    EXPECT_EQ(sent("3.17.1"), 4u);
    EXPECT_TRUE(ClassRegistry::shared().hasViewController(SheBaoMainViewController::kClassName));
}

}  // namespace
