/*
 * Pins down how server records become the vehicle, violation and licence objects, and the small
 * text helpers the pages build on. Most tests feed records straight into an object and read its
 * fields, without a server. The exception uses the fixture, because the shared holder belongs to
 * the current user and must start empty when that user is replaced.
 */
#include <gtest/gtest.h>

#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/tests/VehicleTestSupport.h"

using platform::Value;
using vehicletest::CarItem;
using vehicletest::LicenceItem;
using vehicletest::record;
using vehicletest::VehicleTest;
using vehicletest::ViolationItem;

TEST(CarBeanTest, StatusTextCountsOnlyTheFirstLetter) {
    // "GH" is judged by its G alone. Letters outside the list, lower case, blanks and an unset
    // status all end in the same fallback text.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"GH", "违法未处理"}, {"Q", "逾期未年检"}, {"A", "正常"},   {"O", "锁定"},
        {"F", "未知"},         {"P", "未知"},       {"a", "未知"},   {"   ", "未知"}, {std::nullopt, "未知"}};
    for (const auto& c : cases) {
        CarBean car;
        car.carStatus = c.first;
        EXPECT_EQ(car.getCarStatusStr(), c.second) << c.first.value_or("(unset)");
    }
}

TEST(CarBeanTest, ASecondItemClearsWhatItLacksAndKeepsTheScreensFields) {
    CarBean car;
    // Mixes the forms a value can arrive in. JSON null and the literal text "(null)" both leave
    // the field unset.
    car.updateWidthDict(record<CarItem>({{"id", "B1"}, {"carNum", 12345}, {"carOwner", nullptr}, {"stationName", "站"},
                                         {"ownerPhone", "(null)"}, {"status", "A"}}));
    EXPECT_EQ(car.carNum, "12345");  // a number reads as its decimal text
    EXPECT_FALSE(car.carOwner);
    EXPECT_FALSE(car.ownerPhone);
    EXPECT_EQ(car.checkStation, "站");
    car.carType = "02";
    car.isBinding = true;
    car.yearCheckState = 2;
    // The second item lacks id, stationName and status, so these fields are cleared. carType,
    // isBinding and yearCheckState were set from outside the item and must survive the update.
    car.updateWidthDict(record<CarItem>({{"carNum", "A1"}, {"isself", true}}));
    EXPECT_EQ(car.carNum, "A1");
    EXPECT_FALSE(car.bindid);
    EXPECT_FALSE(car.checkStation);
    EXPECT_FALSE(car.carStatus);
    EXPECT_FALSE(car.isself);  // neither text nor number
    EXPECT_EQ(car.carType, "02");
    EXPECT_TRUE(car.isBinding);
    EXPECT_EQ(car.yearCheckState, 2u);
}

TEST(RecordsTest, ViolationAndLicenceReadTheirKeys) {
    WeiZhang w;
    w.updateWith(record<ViolationItem>({{"reserve5", 2.5}, {"illegalHandle", "100.4"}, {"status", "2"}}));
    EXPECT_EQ(w.plusMoney, "2.5");
    EXPECT_EQ(w.status, "2");
    // An update replaces the record as a whole: without reserve5 the earlier surcharge of 2.5
    // disappears.
    w.updateWith(record<ViolationItem>({{"status", "1"}}));
    EXPECT_FALSE(w.plusMoney);
    DriverLicense l;
    l.updateWith(record<LicenceItem>({{"id", "3601"}, {"bindid", "LB1"}, {"idStatus", "Z"}}));
    EXPECT_EQ(l.licenseId, "3601");
    EXPECT_EQ(l.bindId, "LB1");
    // The two readers differ. decimal() needs the whole text to be a number, so "12元" gives 0,
    // while leadingInteger() stops at the first character that does not fit, so " -5天" gives -5.
    EXPECT_EQ(VehicleReply::decimal(std::string("100.4")), 100.4);
    EXPECT_EQ(VehicleReply::decimal(std::string("12元")), 0);
    EXPECT_EQ(VehicleReply::decimal(std::string("nan")), 0);
    EXPECT_EQ(VehicleReply::leadingInteger(" -5天"), -5);
    EXPECT_EQ(VehicleReply::leadingInteger("x4"), 0);
}

TEST_F(VehicleTest, AnotherUserGetsAnEmptyHolder) {
    auto m = manager();
    m->selectedCar = car();
    m->selectedWeizhang = violation("0");
    m->license = std::make_shared<DriverLicense>();
    // Every flag is raised so that one carried over to the next user would be noticed.
    m->serviceDisabled = m->needRefreshWeizhangList = m->needRefreshCarDetailInfo = m->needUpdateLicense = true;
    UserContext::resetInstance();
    auto fresh = manager();
    EXPECT_NE(fresh, m);
    EXPECT_FALSE(fresh->selectedCar || fresh->selectedWeizhang || fresh->license);
    EXPECT_FALSE(fresh->serviceDisabled || fresh->needRefreshWeizhangList || fresh->needRefreshCarDetailInfo ||
                 fresh->needUpdateLicense);
}

TEST(WeizhangSupportTest, FormatsTakeTheirArgumentsInTurnOrByNumber) {
    // "%@" takes the next argument, "%2$@" the second one, and "%%" prints a percent sign. A
    // placeholder without an argument leaves nothing behind.
    EXPECT_EQ(WeizhangSupport::format("%@在%@", {"甲", "乙"}), "甲在乙");
    EXPECT_EQ(WeizhangSupport::format("%2$@-%1$@ 100%%", {"a", "b"}), "b-a 100%");
    EXPECT_EQ(WeizhangSupport::format("%@%@", {"x"}), "x");
    EXPECT_EQ(WeizhangSupport::wholeNumber(150.4), "150");
}
