/*
 * Covers the service notice that pops up over the violations entry page: when it shows, how the
 * user's choice and the last timestamp are remembered, and which links it follows. The memory
 * lives in UserContext and outlasts a page, so each test opens the entry page several times and
 * the order of those openings matters. Every opening sets the reply to 8.24.1 first and then takes
 * the dialog from the entry page's car manager.
 */
#include <gtest/gtest.h>

#include "shell/MyWebViewController.h"
#include "features/vehicles/tests/VehicleTestSupport.h"
#include "features/vehicles/violations/CarManagerViewController.h"
#include "features/vehicles/violations/WeizhangNewViewController.h"
#include "features/vehicles/violations/WeizhangNotify.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"

using namespace platform;
using namespace vehicletest;

namespace {

class NoticeTest : public VehicleTest {
protected:
    std::shared_ptr<WeizhangNotify> openWith(const Value& notice) {
        server.setReply("8.24.1", ok(notice));
        auto entry = std::make_shared<WeizhangNewViewController>();
        show(entry);
        // The count grows with each opening, so the wait is for this page's own request and cannot
        // be met by an earlier one.
        EXPECT_TRUE(waitForSent("8.24.1", ++opened));
        driver.settle();
        return entry->carManager()->weizhangNotify();
    }
    // A missing dialog and one taken off its parent view both count as not showing.
    static bool showing(const std::shared_ptr<WeizhangNotify>& n) { return n && n->keyNotifyDialogView()->superview(); }
    void tapTag(const std::shared_ptr<WeizhangNotify>& n, long tag) { driver.tap(n->box()->viewWithTag(tag)); }
    std::size_t opened = 0;
};

const Value kNotice{{"timestamp", "T1"}, {"isbomb", "1"}, {"content", "服务升级通知"}, {"link", ""}};

TEST_F(NoticeTest, ANoticeShowsUntilTheUserTicksItOffAndANewOneShowsAgain) {
    auto user = UserContext::getInstance();
    auto notice = openWith(kNotice);
    ASSERT_TRUE(showing(notice));
    EXPECT_EQ(user->weizhangNotifyShow(), "yes");
    EXPECT_EQ(user->weizhangNotifyTimestamp(), "T1");
    // The empty link in kNotice means that no link button is made.
    EXPECT_FALSE(notice->linkButton());
    EXPECT_GE(notice->textView()->frame().height(), 110);
    tapTag(notice, WeizhangNotify::kCloseTag);  // closed unticked: shown next time
    EXPECT_FALSE(showing(notice));
    ASSERT_TRUE(showing(notice = openWith(kNotice)));

    tapTag(notice, WeizhangNotify::kCheckTag);
    tapTag(notice, WeizhangNotify::kCloseTag);
    EXPECT_EQ(user->weizhangNotifyShow(), "no");
    // The timestamp is still T1, so the "no" stored by the ticked box keeps the notice away.
    EXPECT_FALSE(showing(openWith(kNotice)));

    Value next = kNotice;
    // A changed timestamp makes this a new notice, which shows despite the stored "no" and sets
    // the stored choice back to "yes".
    next["timestamp"] = "T2";
    notice = openWith(next);
    ASSERT_TRUE(showing(notice));
    EXPECT_EQ(notice->shouldShowKeyNotifyAlert(), "no");  // the box starts from the previous choice
    EXPECT_EQ(user->weizhangNotifyShow(), "yes");
    tapTag(notice, WeizhangNotify::kCloseTag);

    Value noTime = kNotice;
    noTime.erase("timestamp");
    // A notice without a timestamp still shows, and it must leave the remembered T2 as it is.
    EXPECT_TRUE(showing(openWith(noTime)));
    EXPECT_EQ(user->weizhangNotifyTimestamp(), "T2");
}

TEST_F(NoticeTest, TheLinkOpensOnlyTheOperatorsHttpsPages) {
    EXPECT_TRUE(WeizhangNotify::isAllowedLink("https://127.0.0.1/notice.html"));
    EXPECT_TRUE(WeizhangNotify::isAllowedLink("https://www.dovra.com.cn/a?b=1"));
    // Refused in turn: the right host over plain http, another host, another scheme, an empty
    // string and a text that is no address.
    for (const char* link : {"http://127.0.0.1/notice.html", "https://evil.example/n", "javascript:alert(1)", "", "x"})
        EXPECT_FALSE(WeizhangNotify::isAllowedLink(link)) << link;

    Value linked = kNotice;
    linked["link"] = "http://127.0.0.1/notice.html";
    auto notice = openWith(linked);
    // The button appears even for a link that is not allowed. The check comes with the tap, which
    // closes the dialog and opens no web page.
    ASSERT_TRUE(notice->linkButton());
    driver.tap(notice->linkButton());
    EXPECT_FALSE(showing(notice));
    EXPECT_FALSE(top<MyWebViewController>());

    linked["link"] = "https://127.0.0.1/notice.html";
    linked["timestamp"] = "T3";
    notice = openWith(linked);
    driver.tap(notice->linkButton());
    auto web = top<MyWebViewController>();
    ASSERT_TRUE(web);
    // The web page receives its title and address as one JSON string, compared here with the
    // output of the helper that builds it.
    EXPECT_EQ(web->exchangeJsonString(), WeizhangNotify::toJsonWithTitleAndUrl("详情", "https://127.0.0.1/notice.html"));
}

}  // namespace
