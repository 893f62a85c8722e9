/*
 * Opens the history screen against prepared replies and checks its rows, its empty picture and its
 * failure toasts. The open helper sets the reply, shows the screen and waits for the request that
 * this opening sends; row then gives the cell to inspect. The dropped connection is set up by
 * hand, because open would put an ordinary reply in its place.
 */
#include <gtest/gtest.h>

#include "app/UIColorExtend.h"
#include "features/speedtest/NetTestHistoryCell.h"
#include "features/speedtest/NetTestRecordViewController.h"
#include "features/speedtest/tests/SpeedTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"

using namespace platform;
using speedtest::SpeedTestTest;

namespace {

class HistoryTest : public SpeedTestTest {
protected:
    std::shared_ptr<NetTestRecordViewController> open(const Value& reply) {
        server.setReply(NetTestService::kHistoryAction, reply);
        // Earlier openings in the same test stay in the server's log, so the wait is for one
        // request more than were there before.
        const auto before = sent(NetTestService::kHistoryAction).size();
        auto history = show(std::make_shared<NetTestRecordViewController>());
        EXPECT_TRUE(waitForRequests(NetTestService::kHistoryAction, before + 1));
        return history;
    }
    // The row's cell on show, or the one the screen makes for it below the fold.
    std::shared_ptr<NetTestHistoryCell> row(const std::shared_ptr<NetTestRecordViewController>& history, long i) {
        auto cell = history->mTableView()->cellForRowAtIndexPath({0, i});
        if (!cell) cell = history->tableViewCellForRowAtIndexPath(*history->mTableView(), {0, i});
        // Gives null for a cell of another type, which is why the loop over the rows asserts the
        // cell before reading it.
        return std::dynamic_pointer_cast<NetTestHistoryCell>(cell);
    }
};

TEST_F(HistoryTest, EntriesShowTheirTimeCouponPlaceAndGrade) {
    struct Entry {
        Value entry;
        const char* grade;
        const char* picture;
        std::string coupon;
        const char* colour;
    };
    // The speeds sit on the edges of the grades: 10 is high, 5 is still middling, 4.99 is low, and
    // a missing speed is low too. Ticket "1" reads as exchanged and "8" shows no text, while "3"
    // and a missing ticket both read as being exchanged. A null colour means that the colour is
    // not checked, as there is no text to see it on.
    const std::vector<Entry> entries = {
        {{{"testtime", "2016-12-14 09:05:03"}, {"httpdown", "10"}, {"goldticket", "1"}, {"position", "和平路"}},
         "network_test_speed_high", "历史_杠杠的", localized("network_test_has_exchange"), "40be01"},
        {{{"testtime", "t2"}, {"httpdown", "5"}, {"goldticket", "8"}, {"position", "和平路"}},
         "network_test_speed_soso", "历史_不错哟", "", nullptr},
        {{{"testtime", "t3"}, {"httpdown", "4.99"}, {"goldticket", "3"}}, "network_test_speed_low", "历史_不给力",
         localized("network_test_exchangeing"), "e64b06"},
        {{{"testtime", "t4"}, {"position", "   "}}, "network_test_speed_low", "历史_不给力", localized("network_test_exchangeing"),
         "e64b06"},
        // Numbers read as their decimal text.
        {{{"testtime", "t5"}, {"httpdown", 12.5}, {"goldticket", 1}}, "network_test_speed_high", "历史_杠杠的",
         localized("network_test_has_exchange"), "40be01"},
    };
    Value list = Value::array();
    for (const auto& e : entries) list.push_back(e.entry);
    auto history = open({{"resultCode", "00"}, {"jobtestlist", list}});
    EXPECT_EQ(history->title(), localized("network_test_history_title"));
    EXPECT_EQ(sent(NetTestService::kHistoryAction)[0].content.all(), (Value{{"userphone", "13800000000"}}));
    ASSERT_EQ(history->mTableView()->numberOfRowsInSection(0), long(entries.size()));
    for (long i = 0; i < long(entries.size()); ++i) {
        auto cell = row(history, i);
        ASSERT_TRUE(cell) << i;
        const auto& e = entries[std::size_t(i)];
        EXPECT_EQ(cell->resultLabel()->attributedText().string(), localized(e.grade)) << i;
        EXPECT_TRUE(pictured(cell->resultImageView(), e.picture)) << i;
        EXPECT_EQ(cell->couponStateLabel()->text(), e.coupon) << i;
        if (e.colour) {
            EXPECT_EQ(cell->couponStateLabel()->textColor(), UIColorExtend::getColor(e.colour)) << i;
        }
    }
    EXPECT_EQ(row(history, 0)->timeLabel()->text(), "2016-12-14 09:05:03");
    // This entry's place is three spaces, so a place of blanks must be treated like none at all.
    EXPECT_EQ(row(history, 3)->addressLabel()->text(), localized("network_test_unknow_address"));
    // The grade's styled text: two characters at 20 points, the next four at 24 in gold.
    auto styled = row(history, 0)->resultLabel()->attributedText();
    EXPECT_EQ(styled.attributesAtIndex(0).font->pointSize(), 20);
    EXPECT_EQ(styled.attributesAtIndex(2).font->pointSize(), 24);
    EXPECT_EQ(styled.attributesAtIndex(2).foregroundColor, UIColorExtend::getColor("ffb637"));
    // A long place wraps and the row grows with it; the parts add up to the row.
    Value longer = entries[0].entry;
    longer["position"] = std::string(120, 'x') + " " + std::string(120, 'y');
    const double oneLine = history->tableViewHeightForRowAtIndexPath(*history->mTableView(), {0, 0});
    // addressHeight measures the address label alone, and the rest of the row takes a fixed 130
    // points. The long place must therefore give a taller row than the short one, and the check on
    // row 0 below holds the same sum to equality on a real cell.
    EXPECT_GT(NetTestHistoryCell::addressHeight(longer["position"], history->width()) + 130, oneLine);
    auto cell = row(history, 0);
    EXPECT_EQ(cell->addressLabel()->frame().height() + 130, oneLine);
}

TEST_F(HistoryTest, AnEmptyListShowsThePictureAndFailuresTheirToasts) {
    auto empty = open({{"resultCode", "00"}, {"jobtestlist", Value::array()}});
    ASSERT_TRUE(empty->emptyView());
    EXPECT_TRUE(pictured(empty->emptyView(), "无历史_03"));

    auto refused = open({{"resultCode", "01"}});
    EXPECT_TRUE(shows(localized("service_busy_plz_try_later")));
    // The empty picture stands for a successful reply with no entries, so a refused request must
    // not show it.
    EXPECT_FALSE(refused->emptyView());
    // The refusal's toast has to be over before the next screen opens, so that the network failure
    // is looked for on its own.
    letToastsGo();

    server.setRawReply(NetTestService::kHistoryAction, sandbox::Reply::drop());
    auto failed = show(std::make_shared<NetTestRecordViewController>());
    ASSERT_TRUE(waitFor([&] { return shows(localized("network_fail")); }));
    EXPECT_FALSE(failed->emptyView());
    EXPECT_EQ(failed->mTableView()->numberOfRowsInSection(0), 0);
}

}  // namespace
