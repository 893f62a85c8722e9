/*
 * Checks the toast queue by moving the run loop's clock by hand and looking at what the shared
 * toast centre shows. The centre is one object for the whole process, so the fixture resets it
 * before and after each test; a message left over would otherwise show up in the next one. The
 * queue tests add messages, then take turns between `advance` and a look at the current toast
 * view. The last test checks the `toasted` helper, which also finds toasts that have already gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/kit/ToastCenter.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

namespace {

using platform::testing::advance;

// Gives an empty text both when no toast shows and when the toast's first subview is not a Label.
// The toast view needs at least one subview, since `front` is taken without a check.
std::string shownText() {
    auto v = ToastCenter::defaultCenter().toastView();
    if (!v) return {};
    auto label = std::dynamic_pointer_cast<Label>(v->subviews().front());
    return label ? label->text() : std::string();
}

class Toasts : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ToastCenter::defaultCenter().reset();
    }
    void TearDown() override {
        ToastCenter::defaultCenter().reset();
        // The orientation lives in the shared application, so a test that turned the status bar
        // would otherwise leave it turned for the next one.
        Application::sharedApplication().setStatusBarOrientation(InterfaceOrientation::Portrait);
        UiTest::TearDown();
    }
    ToastCenter& center = ToastCenter::defaultCenter();
};

// The time is 0.3 s a word, but never under 1 s. Two characters make 0.6 and are raised to 1, four
// make 1.2, and three Latin words make 0.9, so 1 again. A run of digits or Latin letters between
// CJK characters is one word: 7 characters and "11" are 8 words, 2.4 s.
TEST(ToastReadingTime, ThreeTenthsOfASecondPerWordEachCjkCharacterAWordAtLeastOne) {
    struct Case {
        const char* text;
        double seconds;
    } cases[] = {
        {"", 1},
        {"完成", 1},
        {"请输入号", 1.2},                                                   // 4 characters
        {"账户余额不足请及时充值以免影响", 4.5},                             // 15 characters
        {"网络连接失败，请稍后再试", 3.3},                                   // 11; the comma is no word
        {"未查询到该用户编号的账单请核对后重新输入未查询到该用户编号的", 9},  // 30 characters
        {"请输入11位手机号", 2.4},                                           // 7 characters and 11
        {"Kestal手机号码 is ready", 2.1},                                    // Kestal, 4 characters, is, ready
        {"abc😀 ｶﾀｶﾅ와 한국어", 2.7},                                        // abc😀, 4 kana, 4 hangul
        {"one two three", 1},
        {"one two three four", 1.2},
        {"a b c d e f g h i j", 3},
        {"  spaced   out\ttext\n", 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(ToastCenter::readingTime(c.text), c.seconds, 1e-9) << c.text;
}

TEST_F(Toasts, QueuedMessagesShowOneAtATimeThreeQuartersDownTheKeyWindow) {
    center.addMessage("第一条");
    center.addMessage("second one");
    center.addMessage("third");
    EXPECT_TRUE(center.isActive());
    EXPECT_EQ(center.messages().size(), 3u);

    std::vector<std::string> seen;
    // 400 steps of 0.05 s are 20 s of loop clock, a bound that ends the loop even if the queue
    // never empties.
    for (int step = 0; step < 400 && center.isActive(); ++step) {
        auto shown = window->subviews();
        long toasts = std::count_if(shown.begin(), shown.end(), [&](auto& v) { return v == center.toastView(); });
        EXPECT_LE(toasts, 1);
        std::string text = shownText();
        // A toast is looked at over many steps and is written down when its text differs from the
        // last one. Neighbouring messages must therefore differ for the count to come out right.
        if (!text.empty() && (seen.empty() || seen.back() != text)) {
            seen.push_back(text);
            auto v = center.toastView();
            EXPECT_NEAR(v->center().x, 160, 0.5);
            EXPECT_NEAR(v->center().y, 568 * 0.75, 0.5);
            EXPECT_FALSE(v->isUserInteractionEnabled());
        }
        advance(0.05);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"第一条", "second one", "third"}));
    EXPECT_FALSE(center.toastView());
    EXPECT_TRUE(center.messages().empty());
}

// A worker's completion that tells the user something: the queue and its views stay the main thread's.
TEST_F(Toasts, AMessageFromAnotherThreadShowsFromTheMainLoop) {
    std::thread([&] { center.addMessage("图片已保存"); }).join();
    // The thread has been joined, yet the queue is still empty: the call only hands the message
    // over, and the main loop has to turn before it is queued.
    EXPECT_TRUE(center.messages().empty());
    EXPECT_FALSE(center.isActive());
    EXPECT_TRUE(waitForToast("图片已保存"));
}

TEST_F(Toasts, GrowsInStaysItsReadingTimeThenShrinksOut) {
    center.addMessage("a b c d e f g h i j");  // three seconds
    auto v = center.toastView();
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(v->alpha(), 1);  // the model value; the fade runs on the clock
    advance(ToastCenter::kFadeSeconds + 0.01);
    EXPECT_EQ(v->transform(), AffineTransform::identity());
    // 2.91 s past the growing in is still within the three seconds; the next step of 0.2 s makes
    // it 3.11 and passes their end.
    advance(2.9);
    EXPECT_EQ(center.toastView(), v);
    EXPECT_DOUBLE_EQ(v->alpha(), 1);
    advance(0.2);  // the fade out begins
    EXPECT_DOUBLE_EQ(v->alpha(), 0);
    EXPECT_NEAR(v->transform().a, 0.5, 1e-9);
    advance(ToastCenter::kFadeSeconds + 0.01);
    advance(0);
    EXPECT_FALSE(center.toastView());
    EXPECT_FALSE(center.isActive());
}

TEST_F(Toasts, TurnsWithTheStatusBarAndKeepsTheUsersBottom) {
    Application::sharedApplication().setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
    center.addMessage("sideways");
    auto v = center.toastView();
    ASSERT_TRUE(v);
    settle();
    // A quarter turn, and three quarters down the user's 320-point height: along x.
    EXPECT_NEAR(v->transform().b, 1, 1e-9);
    // The user's top edge lies at x 320 and the bottom at x 0, so 0.75 * 320 = 240 points down is
    // x 80. Across, the middle of 568 is y 284.
    EXPECT_NEAR(v->center().x, 160 - 80, 0.5);
    EXPECT_NEAR(v->center().y, 284, 0.5);
}

TEST_F(Toasts, WithoutAKeyWindowTheMessageIsDroppedAndTheQueueGoesOn) {
    Application::sharedApplication().removeAllWindows();
    center.addMessage("nowhere");
    EXPECT_FALSE(center.isActive());
    EXPECT_TRUE(center.messages().empty());
    window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    center.addMessage("here");
    EXPECT_EQ(shownText(), "here");
}

}  // namespace

namespace {

// The tests' look at toasts: one that came and went between two looks still
// counts, once, and in the order shown.
TEST_F(Toasts, ATestFindsAToastThatHasGoneOnceEach) {
    using platform::testing::toasted;
    center.addMessage("第一条");
    center.addMessage("第二条");
    center.addMessage("第一条");
    for (int i = 0; i < 100 && center.isActive(); ++i) advance(0.1);
    ASSERT_FALSE(center.isActive());
    // Finding the second message moves the mark past it, and so past the first toast as well; what
    // is left to find is the third.
    EXPECT_TRUE(toasted("第二条"));
    EXPECT_TRUE(toasted("第一条"));   // the one after the second
    EXPECT_FALSE(toasted("第一条"));  // each counts once
    EXPECT_FALSE(toasted("第二条"));
    EXPECT_FALSE(toasted("第三条"));
    center.addMessage("第三条");
    EXPECT_TRUE(toasted("第三条"));  // on screen
}

}  // namespace
