#include <gtest/gtest.h>

#include "shell/UserContactsViewController.h"
#include "features/coins/RenqingzhangViewController.h"
#include "features/coins/SongjinbinewViewController.h"
#include "features/coins/tests/CoinTestSupport.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/kit/CountingLabel.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "sandbox/ServiceDay.h"

using namespace platform;
using cointest::localized;

namespace {

using DonationScreen = SongjinbinewViewController;
constexpr const char* kDonate = "2.13.1";
constexpr const char* kBalance = "2.10.1";

Value ok(const std::optional<std::string>& message = std::nullopt) {
    Value content{{"resultCode", "0"}};
    if (message) content["resultMsg"] = *message;
    return {{"msgType", "donateMyFreeDataFlowRsp"}, {"content", content}};
}

Value failed(const std::optional<std::string>& message) {
    Value content{{"resultCode", "3"}};
    if (message) content["resultMsg"] = *message;
    return {{"msgType", "donateMyFreeDataFlowRsp"}, {"content", content}};
}

// Answers each recipient by its number; others get a bare success.
Value byRecipient(const Value& cases) { return {{"byField", "donatarius"}, {"cases", cases}, {"default", ok()}}; }

std::string topAlertMessage() {
    auto alerts = AlertView::visibleAlerts();
    return alerts.empty() ? std::string("<none>") : alerts.back()->message();
}

class CoinDonationTest : public cointest::CoinTest {
protected:
    void SetUp() override {
        CoinTest::SetUp();
        UserContext::getInstance()->userContactsAll = std::make_shared<Value>(Value::array({
            Value{{"name", "张三"}, {"cellphone", "13900000001"}},
            Value{{"name", "欧阳一二三四五六"}, {"cellphone", "13900000002"}},
            Value{{"name", "13900000003"}, {"cellphone", "13900000003"}},
        }));
    }
    void TearDown() override {
        ABAddressBook::setAuthorizationStatus(kABAuthorizationStatusNotDetermined);
        UserContext::getInstance()->userContactsAll.reset();
        CoinTest::TearDown();
    }
    std::shared_ptr<DonationScreen> open(const std::string& balance = "100.00") {
        auto screen = std::make_shared<DonationScreen>();
        screen->setCoinCountString(balance);
        return show(screen);
    }
    // The keyboard covers the lower rows: a tap on the page puts it away first.
    // A toast is gone at a touch: it goes by itself first.
    void tapBelow(const std::shared_ptr<DonationScreen>& screen, const std::shared_ptr<View>& target) {
        screen->backgroundTap();
        driver.wait(3.1);
        driver.settle();
        ASSERT_TRUE(driver.tap(target));
    }
    void typeNumber(const std::shared_ptr<DonationScreen>& screen, const std::string& number) {
        ASSERT_TRUE(driver.tap(screen->telField()));
        driver.type(number);
    }
    void typeAmount(const std::shared_ptr<DonationScreen>& screen, const std::string& amount) {
        tapBelow(screen, screen->countField());
        screen->countField()->setText("");
        driver.type(amount);
    }
    // Adds recipients by typing their numbers.
    void add(const std::shared_ptr<DonationScreen>& screen, std::initializer_list<const char*> numbers) {
        for (const char* n : numbers) typeNumber(screen, n);
    }
    void donate(const std::shared_ptr<DonationScreen>& screen) {
        tapBelow(screen, screen->view()->viewWithTag(DonationScreen::kDonateTag));
        ASSERT_TRUE(screen->zengsongAlert());
        ASSERT_TRUE(driver.answerAlert(localized("dialog_ok")));
    }
    bool runEnded(const std::shared_ptr<DonationScreen>& screen) {
        return waitFor([&] { return !screen->isRunning(); }) && (driver.settle(), true);
    }
};

TEST_F(CoinDonationTest, TypedNumbersBecomeRecipientsOnlyWhenTheyAreOtherValidNewNumbers) {
    EXPECT_TRUE(ClassRegistry::shared().hasViewController(DonationScreen::kClassName));
    auto screen = open();
    EXPECT_EQ(screen->title(), localized("text_gold_coin_park_donate"));
    EXPECT_EQ(screen->zongrengshuLabel()->text(), localized("text_donate_gold_coin_sum_people_0"));

    typeNumber(screen, "139a0");  // a letter is refused whole
    EXPECT_EQ(screen->telField()->text(), "1390");
    screen->telField()->setText("");

    typeNumber(screen, "23900000001");
    EXPECT_EQ(topAlertMessage(), localized("toast_right_phone_donate_gold_coin"));
    EXPECT_EQ(screen->telField()->text(), "23900000001");
    driver.answerAlert(localized("dialog_ok"));
    screen->telField()->setText("");

    typeNumber(screen, "13800000000");  // the user's own number
    EXPECT_EQ(topAlertMessage(), localized("toast_cannot_add_self_phone_donate_gold_coin"));
    EXPECT_EQ(screen->telField()->text(), "");
    driver.answerAlert(localized("dialog_ok"));

    add(screen, {"13900000001", "13900000002", "13900000003", "13700000000"});
    ASSERT_EQ(screen->mArray()->size(), 4u);
    EXPECT_EQ((*screen->mArray())[0].name, "张三");
    EXPECT_EQ((*screen->mArray())[3].name, "13700000000");
    EXPECT_EQ(screen->zongrengshuLabel()->text(), "共4人");
    EXPECT_EQ(screen->telField()->text(), "");
    // A long name is cut to six characters; a number-like name shows whole.
    EXPECT_TRUE(driver.findByText("欧阳一二三四"));
    EXPECT_FALSE(driver.findByText("欧阳一二三四五六"));
    EXPECT_TRUE(driver.findByText("13900000003"));

    typeNumber(screen, "13900000001");
    EXPECT_EQ(topAlertMessage(), localized("toast_has_add_phone_donate_gold_coin"));
    EXPECT_EQ(screen->telField()->text(), "");
    driver.answerAlert(localized("dialog_ok"));
    EXPECT_EQ(screen->mArray()->size(), 4u);

    // A chip's delete button takes its recipient out.
    auto chip = screen->zongrenshumainScrollView()->viewWithTag(2);
    ASSERT_TRUE(chip);
    std::shared_ptr<View> remove;
    for (const auto& v : chip->subviews())
        if (std::dynamic_pointer_cast<Button>(v)) remove = v;
    ASSERT_TRUE(remove);
    tapBelow(screen, remove);
    ASSERT_EQ(screen->mArray()->size(), 3u);
    EXPECT_EQ((*screen->mArray())[1].cellphone, "13900000003");
    EXPECT_EQ(screen->zongrengshuLabel()->text(), "共3人");
    // With every chip taken out the count reads as it did before any was added.
    for (int left = 3; left > 0; --left) {
        auto first = screen->zongrenshumainScrollView()->viewWithTag(1);
        ASSERT_TRUE(first) << left;
        std::shared_ptr<View> button;
        for (const auto& v : first->subviews())
            if (std::dynamic_pointer_cast<Button>(v)) button = v;
        ASSERT_TRUE(button);
        tapBelow(screen, button);
    }
    EXPECT_TRUE(screen->mArray()->empty());
    EXPECT_EQ(screen->zongrengshuLabel()->text(), localized("text_donate_gold_coin_sum_people_0"));
}

TEST_F(CoinDonationTest, ChipsFlowIntoRowsAndTheTwentyFirstNumberIsRefused) {
    auto screen = open();
    for (int i = 0; i < 20; ++i) typeNumber(screen, "137000000" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    ASSERT_EQ(screen->mArray()->size(), 20u);
    const auto frames = screen->chipFrames();
    const double areaWidth = screen->zongrenshumainScrollView()->frame().width();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].height(), 25);
        EXPECT_LE(frames[i].x() + frames[i].width() - 3, areaWidth) << i;
        if (i > 0 && frames[i].y() == frames[i - 1].y()) {
            EXPECT_EQ(frames[i].x() - frames[i - 1].x(), frames[i - 1].width() + 15);
        }
        if (i > 0 && frames[i].y() != frames[i - 1].y()) {
            EXPECT_EQ(frames[i].x(), 0);
            EXPECT_EQ(frames[i].y() - frames[i - 1].y(), 31);
        }
    }
    EXPECT_EQ(screen->zongrenshumainScrollView()->contentSize().height, frames.back().maxY() + 15);

    typeNumber(screen, "13600000000");
    EXPECT_EQ(topAlertMessage(), cointest::localized("toast_contactlist_most_select_linkman").replace(
                                     localized("toast_contactlist_most_select_linkman").find("%d"), 2, "20"));
    EXPECT_EQ(screen->mArray()->size(), 20u);
}

TEST_F(CoinDonationTest, TheAmountTakesSixDigitsAndTheBalanceBoundsTheTotal) {
    auto screen = open("100.00");
    add(screen, {"13900000001", "13900000002", "13900000003"});
    typeAmount(screen, "1234567");
    EXPECT_EQ(screen->countField()->text(), "123456");
    typeAmount(screen, "3x4");
    EXPECT_EQ(screen->countField()->text(), "34");
    EXPECT_EQ(screen->hejinumLabel()->text(), "102MB");
    EXPECT_NEAR(screen->hejinumLabel()->frame().maxX(), screen->width() - 15, 0.5);

    tapBelow(screen, screen->view()->viewWithTag(DonationScreen::kDonateTag));
    EXPECT_TRUE(driver.findByText(localized("toast_exchange_gold_coin_ye_not_enough")));
    EXPECT_FALSE(screen->zengsongAlert());

    typeAmount(screen, "0");
    tapBelow(screen, screen->view()->viewWithTag(DonationScreen::kDonateTag));
    EXPECT_TRUE(driver.findByText(localized("toast_input_flow_num_donate_gold_coin")));

    typeAmount(screen, "33");
    EXPECT_EQ(screen->hejinumLabel()->text(), "99MB");
    tapBelow(screen, screen->view()->viewWithTag(DonationScreen::kDonateTag));
    ASSERT_TRUE(screen->zengsongAlert());
    EXPECT_EQ(screen->zengsongAlert()->message(), localized("dialog_donate_gold_coin_message"));
    driver.answerAlert(localized("dialog_cancel"));
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent(kDonate), 0u);

    // With no balance every donation is refused.
    screen->setCoinCountString("");
    typeAmount(screen, "1");
    tapBelow(screen, screen->view()->viewWithTag(DonationScreen::kDonateTag));
    EXPECT_TRUE(driver.findByText(localized("toast_exchange_gold_coin_ye_not_enough")));
}

TEST_F(CoinDonationTest, ThreeRecipientsGetOneRequestEachInTurnAndOneSummary) {
    server.setReply(kDonate, byRecipient({{"13900000002", failed(std::string("超出上限"))}}));
    auto screen = open();
    add(screen, {"13900000001", "13900000002", "13700000000"});
    typeAmount(screen, "007");
    donate(screen);
    ASSERT_TRUE(runEnded(screen));

    const auto sentMessages = messages(kDonate);
    ASSERT_EQ(sentMessages.size(), 3u);
    const char* numbers[] = {"13900000001", "13900000002", "13700000000"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(sentMessages[i].fields["donatarius"], numbers[i]);
        EXPECT_EQ(sentMessages[i].fields["donateCount"], "007");
    }
    ASSERT_TRUE(screen->resultAlert());
    const std::string expected =
        cointext::format(localized("dialog_donate_gold_coin_success_donate_every"), {"张三,13700000000", "007"}) + "\n" +
        cointext::format(localized("dialog_donate_gold_coin_fail_donate"), {"欧阳一二三四五六"}) + "（超出上限）\n";
    EXPECT_EQ(screen->resultAlert()->message(), expected);
    EXPECT_FALSE(screen->HUD());
    // Each success asks for the balance again, which reaches the user context.
    ASSERT_TRUE(waitForSent(kBalance, 2));
    driver.settle();
    EXPECT_EQ(UserContext::getInstance()->flowCoin(), "12.50");
    EXPECT_EQ(screen->coinCountString(), "12.50");
}

TEST_F(CoinDonationTest, OneRecipientAndFailuresEndTheRunAsTheyShould) {
    struct Case {
        const char* name;
        Value reply;
        std::size_t recipients;
        std::string summary;     // the message of the result alert; "<none>" for no alert
        std::size_t requests;
        bool networkToast;
    };
    auto failLine = [](const std::string& name) {
        return cointext::format(localized("dialog_donate_gold_coin_fail_donate"), {name}) + "\n";
    };
    const std::string single = cointext::format(localized("dialog_donate_gold_coin_success_donate"), {"张三", "1"}) + "\n";
    const Case cases[] = {
        {"one recipient, a success with a message", ok(std::string("赠送成功")), 1, "赠送成功", 1, false},
        {"one recipient, a success without a message", ok(), 1, single, 1, false},
        {"every failure without a message", failed(std::nullopt), 2, failLine("张三") + failLine("欧阳一二三四五六"), 2, false},
        {"no usable reply for the second", byRecipient({{"13900000002", "no reply"}}), 3, single, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearReplies();
        server.setReply(kDonate, c.reply);
        const std::size_t before = sent(kDonate);
        auto screen = open();
        const char* numbers[] = {"13900000001", "13900000002", "13700000000"};
        for (std::size_t i = 0; i < c.recipients; ++i) typeNumber(screen, numbers[i]);
        typeAmount(screen, "1");
        donate(screen);
        ASSERT_TRUE(runEnded(screen));
        RunLoop::main().runFor(std::chrono::milliseconds(100));
        EXPECT_EQ(sent(kDonate) - before, c.requests);
        EXPECT_EQ(screen->resultAlert() ? screen->resultAlert()->message() : std::string("<none>"), c.summary);
        EXPECT_EQ(bool(driver.findByText(localized("network_fail"))), c.networkToast);
        for (auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
        ProgressHUD::hideAllHUDsForViewAnimated(screen->view(), false);
    }
}

TEST_F(CoinDonationTest, ThePickerChoosesContactsForTheListAndTheRecordsLinkOpensItsScreen) {
    ABAddressBook::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
    auto screen = open();
    typeNumber(screen, "13700000000");
    tapBelow(screen, screen->view()->viewWithTag(DonationScreen::kContactsTag));
    auto picker = std::dynamic_pointer_cast<UserContactsViewController>(nav->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->MAX_SELECT_NUM(), 20);
    ASSERT_EQ(picker->shown().size(), 3u);
    ASSERT_TRUE(driver.tapRow(picker->tableView(), IndexPath{0, 0}));
    ASSERT_TRUE(driver.tapRow(picker->tableView(), IndexPath{0, 1}));
    EXPECT_EQ(picker->confirmButton()->titleForState(ControlStateNormal).value_or(""), localized("confirm") + "(2)");
    ASSERT_TRUE(driver.tap(picker->confirmButton()));
    EXPECT_EQ(nav->topViewController(), screen);
    // The picker's choice replaces the list; a typed number not in the book goes.
    ASSERT_EQ(screen->mArray()->size(), 2u);
    EXPECT_EQ((*screen->mArray())[1].name, "欧阳一二三四五六");
    EXPECT_EQ(screen->zongrengshuLabel()->text(), "共2人");

    // Leaving the screen for another asks for the balance.
    const std::size_t balances = sent(kBalance);
    screen->backgroundTap();
    auto page = screen->mainScrollView();
    page->setContentOffset(Point{0, std::max(0.0, page->contentSize().height - page->frame().height())});
    ASSERT_TRUE(driver.tapText(localized("text_donate_record")));
    EXPECT_TRUE(std::dynamic_pointer_cast<RenqingzhangViewController>(nav->topViewController()));
    ASSERT_TRUE(waitForSent(kBalance, balances + 1));

    // The records of every month: the month is sent empty, and what comes back is listed.
    ASSERT_TRUE(waitForSent(RenqingzhangViewController::kRecordType));
    const auto asked = messages(RenqingzhangViewController::kRecordType);
    EXPECT_EQ(asked[0].fields["month"], "");
    EXPECT_EQ(asked[0].fields["page"], "1");
    ASSERT_TRUE(waitFor([&] { return driver.findByText("送 13912345678") != nullptr; }));
    // The sample records are of the service's month.
    const std::string month = sandbox::serviceToday().substr(0, 7);
    EXPECT_TRUE(driver.findByText(month + "-01 09:15:00"));
    EXPECT_TRUE(driver.findByText("-10.00MB"));
    EXPECT_TRUE(driver.findByText("收 13912345678"));
    EXPECT_TRUE(driver.findByText(month + "-01 08:40:00"));
    EXPECT_TRUE(driver.findByText("+4.00MB"));
}

TEST_F(CoinDonationTest, ThePickerRefusesTheOwnNumberAndMoreThanItsMostAndItsCancelKeepsTheList) {
    UserContext::getInstance()->userContactsAll->push_back(Value{{"name", "我"}, {"cellphone", "13800000000"}});
    auto list = std::make_shared<std::vector<People>>(std::vector<People>{People{"张三", "13900000001"}});
    struct Listener : UserContactsDelegate {
        int calls = 0;
        void userContacts(const std::shared_ptr<std::vector<People>>&) override { ++calls; }
    };
    auto listener = std::make_shared<Listener>();
    auto root = std::make_shared<PelixBaseViewController>();
    show(root);
    auto picker = std::make_shared<UserContactsViewController>();
    EXPECT_EQ(picker->MAX_SELECT_NUM(), 6);
    picker->setMAX_SELECT_NUM(2);
    picker->setDelegate(listener);
    picker->setSelectArray(list);
    nav->pushViewControllerAnimated(picker, false);
    driver.settle();
    EXPECT_EQ(picker->selected().size(), 1u);  // what the list held is marked
    ASSERT_TRUE(driver.tapRow(picker->tableView(), IndexPath{0, 3}));
    EXPECT_TRUE(driver.findByText(localized("toast_cannot_add_self_phone_donate_gold_coin")));
    driver.wait(3.1);
    ASSERT_TRUE(driver.tapRow(picker->tableView(), IndexPath{0, 1}));
    ASSERT_TRUE(driver.tapRow(picker->tableView(), IndexPath{0, 2}));
    EXPECT_EQ(picker->selected().size(), 2u);
    EXPECT_TRUE(driver.findByText(cointest::localized("toast_contactlist_most_select_linkman").replace(
        localized("toast_contactlist_most_select_linkman").find("%d"), 2, "2")));
    driver.wait(3.1);
    ASSERT_TRUE(driver.tap(picker->view()->viewWithTag(UserContactsViewController::kCancelTag)));
    EXPECT_EQ(listener->calls, 1);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].cellphone, "13900000001");
}

}  // namespace
