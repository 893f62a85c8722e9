/*
 * Checks how the rules screen turns the server's HTML into plain text, lays it out in a scrolling
 * label and treats replies it cannot use. The conversion is tested directly through plainText, the
 * rest by setting a reply, showing the screen and waiting for its query. The reply must be set
 * before the screen is shown, because showing it sends the query.
 */
#include <gtest/gtest.h>

#include "features/coins/HuodongguizeViewController.h"
#include "features/coins/tests/CoinTestSupport.h"
#include "app/UIColorExtend.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using cointest::localized;

namespace {

using RulesScreen = HuodongguizeViewController;

Value rules(const Value& content) {
    Value c = content;
    if (!c.contains("resultCode")) c["resultCode"] = "0";
    return {{"msgType", "getActivityListInfoRsp"}, {"content", c}};
}

class CoinRulesTest : public cointest::CoinTest {
protected:
    std::shared_ptr<RulesScreen> open() {
        auto screen = show(std::make_shared<RulesScreen>());
        EXPECT_TRUE(waitForSent(RulesScreen::kActivityType));
        return screen;
    }
};

TEST_F(CoinRulesTest, TheSixTagsGoAndNothingElseIsTouched) {
    struct Case {
        const char* html;
        // Each closing p becomes two line breaks and the other handled tags vanish, so nested
        // empty paragraphs leave four breaks. Matching is case-sensitive, and entities and br stay
        // as written.
        const char* shown;
    } cases[] = {{"<html><p>每天三次</p><p><b>限时</b></p></html>", "每天三次\n\n限时\n\n"},
                 {"没有标签", "没有标签"},
                 {"<P>大写</P><B>粗</B>", "<P>大写</P><B>粗</B>"},
                 {"<p>a&amp;b<br/></p>", "a&amp;b<br/>\n\n"},
                 {"<p><p></p></p>", "\n\n\n\n"}};
    for (const auto& c : cases) EXPECT_EQ(RulesScreen::plainText(c.html), c.shown) << c.html;
}

TEST_F(CoinRulesTest, TheServersRulesShowAsPlainTextUnderTheTitle) {
    EXPECT_TRUE(ClassRegistry::shared().hasViewController(RulesScreen::kClassName));
    server.setReply(RulesScreen::kActivityType, rules({{"stealCoinDetail", "<html><p>每天三次</p><p><b>限时</b></p></html>"}}));
    auto screen = open();
    EXPECT_EQ(screen->title(), localized("title_gold_coin_rule"));
    EXPECT_EQ(messages(RulesScreen::kActivityType)[0].fields["cellphone"], "13800000000");
    auto label = screen->label();
    EXPECT_EQ(label->text(), "每天三次\n\n限时\n\n");
    EXPECT_TRUE(driver.findByText("每天三次\n\n限时\n\n"));
    const double W = screen->view()->bounds().width();
    EXPECT_EQ(label->frame().x(), 20);
    // A margin of 20 on both sides: a view 320 wide leaves 280 for the text.
    EXPECT_EQ(label->frame().width(), W - 40);
    EXPECT_EQ(label->font().pointSize(), 14);
    EXPECT_EQ(label->textColor(), UIColorExtend::getColor("888888"));
    EXPECT_EQ(screen->scrollView()->contentSize().height, screen->view()->bounds().height() + 20);
}

TEST_F(CoinRulesTest, ALongTextCanBeScrolledToItsEnd) {
    std::string html;
    for (int i = 0; i < 80; ++i) html += "<p>第" + std::to_string(i) + "条规则</p>";
    server.setReply(RulesScreen::kActivityType, rules({{"stealCoinDetail", html}}));
    auto screen = open();
    const auto& label = screen->label();
    // Makes sure the 80 paragraphs really are taller than the view, since a short text gets its
    // content height from the view instead.
    ASSERT_GT(label->frame().height(), screen->view()->bounds().height());
    EXPECT_EQ(screen->scrollView()->contentSize().height, label->frame().y() + label->frame().height() + 20);
}

TEST_F(CoinRulesTest, FailuresLeaveThePageEmpty) {
    // In turn: success without the text, a failing resultCode with a text, and a text under
    // another msgType.
    const Value replies[] = {rules(Value::object()), rules({{"resultCode", "9"}, {"stealCoinDetail", "规则"}}),
                             Value{{"msgType", "otherRsp"}, {"content", {{"resultCode", "0"}, {"stealCoinDetail", "规则"}}}}};
    std::size_t n = 0;
    for (const auto& r : replies) {
        server.setReply(RulesScreen::kActivityType, r);
        auto screen = show(std::make_shared<RulesScreen>());
        // Every turn shows a new screen while the message count runs on, so the expected total
        // grows by one.
        ASSERT_TRUE(waitForSent(RulesScreen::kActivityType, ++n));
        EXPECT_EQ(screen->label()->text(), "") << r.dump();
    }
}

}  // namespace
