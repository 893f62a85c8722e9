#include <gtest/gtest.h>

#include "app/PXDateUtil.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/tests/ScopedOverrides.h"

using namespace platform;

namespace {

Date at(const std::string& text) { return DateFormatter(PXDateUtil::kServerTimeFormat).dateFromString(text).value(); }

class DateUtil : public ::testing::Test {
protected:
    void SetUp() override { Clock::setNow(at("2016-03-10 15:00:00")); }
    void TearDown() override { Clock::release(); }
    platform::testing::ScopedSetting zone_{"device.time_zone", "Asia/Shanghai"};
};

TEST_F(DateUtil, ShortListForms) {
    struct Case {
        const char* time;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {"2016-03-09 23:59:00", "昨天"},
        {"2016-03-09 00:00:00", "昨天"},
        {"2016-03-10 00:00:00", "00:00"},
        {"2016-03-08 23:59:59", "03-08"},
        {"2016-01-01 00:00:00", "01-01"},
        {"2015-12-31 23:59:59", "2015-12-31"},
        {"2017-05-01 08:05:00", "08:05"},
        {"", std::nullopt},
        {"2016/03/09 10:00", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PXDateUtil::getSimpleStyleTimeWithDateStr(c.time), c.shown) << c.time;
    EXPECT_EQ(PXDateUtil::getNowDateStr(), "2016-03-10 15:00:00");
    EXPECT_EQ(PXDateUtil::getNowDateStrByFormateString("yyyyMMdd"), "20160310");
}

TEST_F(DateUtil, CompareTreatsEmptyAndMalformedAsLater) {
    EXPECT_FALSE(PXDateUtil::compareFirstDateGreaterThanSecondDate("2016-03-10 15:00:00", "2016-03-10 15:00:00"));
    EXPECT_TRUE(PXDateUtil::compareFirstDateGreaterThanSecondDate("2016-03-10 15:00:01", "2016-03-10 15:00:00"));
    EXPECT_FALSE(PXDateUtil::compareFirstDateGreaterThanSecondDate("2016-03-10 14:59:59", "2016-03-10 15:00:00"));
    EXPECT_TRUE(PXDateUtil::compareFirstDateGreaterThanSecondDate("  ", "2016-03-10 15:00:00"));
    EXPECT_TRUE(PXDateUtil::compareFirstDateGreaterThanSecondDate("2016-03-10 14:00:00", "soon"));
}

}  // namespace
