/*
 * Exercises the module's shared helpers, from day names, layout scale and timestamps to network
 * type, stored keys, JSON models and the tip shown when locating is switched off. Much of what the
 * helpers read is state of the whole process, so the tests replace it through settings, overrides
 * and simulations, and put it back before they end. The plain tests compare return values
 * directly. The locating tests run on a UI fixture and let it settle before they look at alerts,
 * or wait until the city has arrived.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "TelvixLibrary/NSUserDefaultsManager.h"
#include "TelvixLibrary/TelvixConstants.h"
#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/models/CoinHistoryEntity.h"
#include "TelvixLibrary/models/CoinInfoEntity.h"
#include "TelvixLibrary/models/JSONModel.h"
#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/foundation/NSDateCategories.h"
#include "platform/device/location/LocationManager.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Files.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Screen.h"

using namespace platform;

TEST(TelvixGlobalsTest, WeekDayNames) {
    EXPECT_EQ(TelvixConstants::weekDayName(1), "周日");
    EXPECT_EQ(TelvixConstants::weekDayName(7), "周六");
    // Days count from 1 for Sunday to 7 for Saturday; 8 lies outside the week and gives the word
    // for today.
    EXPECT_EQ(TelvixConstants::weekDayName(8), "今天");
}

TEST(TelvixGlobalsTest, TheLayoutScaleFollowsTheScreenWidth) {
    // The scale is the width divided by 360: 375 / 360 = 1.0416…, 320 / 360 = 0.888…, and 360
    // itself gives 1.
    for (auto [width, scale] : {std::pair{375, 1.0416666666666667}, {320, 0.8888888888888888}, {360, 1.0}}) {
        Settings::shared().set("ui.screen_width", width);
        Screen::mainScreen().reload();
        EXPECT_DOUBLE_EQ(TelvixGlobals::getDPScale(), scale) << width;
    }
    Settings::shared().clearOverrides();
    // Clearing the setting is followed by a reload, as setting it was, so that the main screen
    // does not keep the last width of the loop for later tests.
    Screen::mainScreen().reload();
}

TEST(TelvixGlobalsTest, TimestampsAreFourteenLocalDigits) {
    auto date = TelvixGlobals::dateFromString("20170305081502");
    ASSERT_TRUE(date);
    // The parts are taken with the current calendar, so the check does not depend on the time zone
    // of the machine.
    auto c = Calendar::current().componentsFromDate(
        CalendarUnit::Year | CalendarUnit::Month | CalendarUnit::Day | CalendarUnit::Hour | CalendarUnit::Minute |
            CalendarUnit::Second,
        *date);
    EXPECT_EQ(std::tuple(*c.year, *c.month, *c.day, *c.hour, *c.minute, *c.second), std::tuple(2017, 3, 5, 8, 15, 2));
    // Separators are refused outright: the result is no date, not one read from part of the text.
    EXPECT_FALSE(TelvixGlobals::dateFromString("2017-03-05 08:15:02"));
    // The text carries whole seconds only, hence the floor on the present time.
    EXPECT_EQ(TelvixGlobals::dateFromString(TelvixGlobals::locationTimeString())->timeIntervalSince1970(),
              std::floor(Date::now().timeIntervalSince1970()));
}

TEST(TelvixGlobalsTest, NetworkTypeFromTheRouteAndTheRadio) {
    struct Case {
        ReachabilityStatus status;
        std::optional<std::string> radio;
        const char* type;
    };
    // The first two rows keep LTE as the radio to show that the route decides first; the radio
    // counts only on a cellular route. Cellular without a known radio gives an empty text, which
    // differs from the text for no network.
    for (const auto& c : {Case{ReachabilityStatus::None, CTRadioAccessTechnologyLTE, "无网络"},
                          Case{ReachabilityStatus::WiFi, CTRadioAccessTechnologyLTE, "WIFI"},
                          Case{ReachabilityStatus::Cellular, CTRadioAccessTechnologyLTE, "4G"},
                          Case{ReachabilityStatus::Cellular, CTRadioAccessTechnologyEdge, "2G"},
                          Case{ReachabilityStatus::Cellular, CTRadioAccessTechnologyGPRS, "2G"},
                          Case{ReachabilityStatus::Cellular, CTRadioAccessTechnologyCDMA1x, "2G"},
                          Case{ReachabilityStatus::Cellular, CTRadioAccessTechnologyHSDPA, "3G"},
                          Case{ReachabilityStatus::Cellular, std::nullopt, ""}}) {
        Reachability::setStatusOverride(c.status);
        CTTelephonyNetworkInfo::setRadioAccessTechnology(c.radio);
        EXPECT_EQ(TelvixGlobals::getNetWorkStates(), c.type) << c.radio.value_or("none");
    }
    // Both overrides are static and would otherwise outlive this test.
    Reachability::setStatusOverride(std::nullopt);
    CTTelephonyNetworkInfo::reset();
}

TEST(TelvixGlobalsTest, TheCarrierTestReadsTheNetworkCodeSetting) {
    CTCarrier carrier;
    carrier.mobileNetworkCode = "02";
    CTTelephonyNetworkInfo::setCarrier(carrier);
    EXPECT_TRUE(TelvixGlobals::checkDovra());
    // The carrier stays "02" while the expected code changes, so the answer must come from
    // comparing it with the setting at the time of the call.
    Settings::shared().set("telvix.dovra_network_code", "07");
    EXPECT_FALSE(TelvixGlobals::checkDovra());
    // Cleared before the last check, so that its false comes from the absent carrier and not from
    // the code "07".
    Settings::shared().clearOverrides();
    CTTelephonyNetworkInfo::setCarrier(std::nullopt);
    EXPECT_FALSE(TelvixGlobals::checkDovra());
    CTTelephonyNetworkInfo::reset();
}

TEST(TelvixGlobalsTest, TheWordFileEndingInALineBreakGivesALastEmptyEntry) {
    const auto& words = TelvixGlobals::sharedInstance().wordfilterArray();
    // Guards front() and back(), which are undefined on an empty vector. Two is the least that
    // holds a word and the empty entry; code looping over the list must expect that entry, since
    // searching any text for an empty one succeeds.
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words.front(), "赌博");
    EXPECT_EQ(words.back(), "");
}

TEST(TelvixGlobalsTest, StoredKeysAndTheCacheFolder) {
    NSUserDefaultsManager::saveObjectForKey(Value("13800000000"), "phonenumber");
    EXPECT_EQ(NSUserDefaultsManager::getObjectForKey("phonenumber"), Value("13800000000"));
    // Saving a null value removes the key: reading it gives no value, not a stored null.
    NSUserDefaultsManager::saveObjectForKey(Value(), "phonenumber");
    EXPECT_FALSE(NSUserDefaultsManager::getObjectForKey("phonenumber"));

    EXPECT_EQ(TelvixConstants::cacheFolder(), Files::cachesDir().string());
    EXPECT_TRUE(std::filesystem::is_directory(TelvixConstants::cacheFolder()));
}

TEST(TelvixGlobalsTest, UidTexts) {
    // The number needs 64 bits and must keep each digit. A double with a whole value loses its
    // fraction, so 1234.0 reads "1234", and null gives no text instead of an empty one.
    EXPECT_EQ(TelvixGlobals::uidText(Value(1000000000000731LL)), "1000000000000731");
    EXPECT_EQ(TelvixGlobals::uidText(Value(1234.0)), "1234");
    EXPECT_EQ(TelvixGlobals::uidText(Value("abc")), "abc");
    EXPECT_FALSE(TelvixGlobals::uidText(Value()));
}

TEST(TelvixGlobalsTest, DateHelpersOfTheModule) {
    // The module's date helpers are the application's calendar categories.
    auto feb15 = platform::NSDateCategories::dateWithYearMonthDayHourMinuteSecond(2016, 2, 15, 13, 30, 0);
    // The month's end is midnight of its last day: 13:30 is dropped, and the leap year 2016 gives
    // the 29th.
    EXPECT_EQ(platform::NSDateCategories::dateMonthEnd(feb15), platform::NSDateCategories::dateWithYearMonthDay(2016, 2, 29));
    auto sunday = platform::NSDateCategories::dateWithYearMonthDay(2017, 3, 5);
    ASSERT_EQ(platform::NSDateCategories::weekday(sunday), 1);
    // The phone's zh_CN calendar begins its weeks on Monday.
    ASSERT_EQ(Calendar::current().firstWeekday(), 2);
    // With weeks beginning on Monday, a Sunday is the seventh day. Six days back from 5 March 2017
    // is 27 February, and the week ends on that Sunday itself.
    EXPECT_EQ(platform::NSDateCategories::dateWeekStart(sunday), platform::NSDateCategories::dateWithYearMonthDay(2017, 2, 27));
    EXPECT_EQ(platform::NSDateCategories::dateWeekEnd(sunday), sunday);
}

TEST(TelvixGlobalsTest, ACoinHistoryRowNeedsBothMembers) {
    Value rows = Value::parse(R"([{"count":"2","level":"1"},{"count":"1"},{"count":3,"level":2}])");
    Error error;
    auto history = JSONModel<CoinHistoryEntity>::arrayOfModelsFromDictionaries(rows, &error);
    // The middle row lacks its level and is left out while the others stay, so history[1] is the
    // third row, its numbers turned into text.
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].count, "2");
    EXPECT_EQ(history[1].level, "2");
    // An error can accompany a result that is not empty; it names the member that was missing.
    EXPECT_NE(error.message.find("level"), std::string::npos);

    auto info = JSONModel<CoinInfoEntity>::fromDictionary(Value::parse(R"({"exchangeCoin":"30","totalTime":120})"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->totalTime, "120");
    // A member absent from the input does not always refuse the model: here uid stays empty.
    EXPECT_EQ(info->uid, "");
    // Whole numbers lose fraction and exponent, so -4e3 becomes "-4000". 1e60 and -1e19 lie beyond
    // the 64-bit integers, whose lowest is about -9.2e18, and keep the exponent.
    for (auto [number, text] : {std::pair{"3.0", "3"}, {"2.5", "2.5"}, {"-4e3", "-4000"}, {"1e60", "1e+60"}, {"-1e19", "-1e+19"}})
        EXPECT_EQ(JSONModelText(Value::parse(number)), text) << number;
}

// Starts each locating test without open alerts and takes back the simulated location service
// afterwards. The base class is set up first and torn down last, so the alerts are handled while
// its UI is still there.
class TelvixLocateTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The tests count the alerts: none that an earlier screen test left open.
        for (auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
        settle();
    }
    void TearDown() override {
        for (auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndexAnimated(0, false);
        LocationManager::setSimulation(std::nullopt);
        // The tip's test compares the whole list of opened addresses, so none may stay behind for
        // the next test.
        Application::sharedApplication().clearOpenedURLs();
        UiTest::TearDown();
    }
    // The phone's own switch and the application's permission are set separately, because the tip
    // depends on which of the two is off.
    static void simulate(bool servicesOn, AuthorizationStatus status) {
        LocationManager::Simulation s;
        s.servicesEnabled = servicesOn;
        s.authorization = status;
        s.position = Location{30.5, 117.5, 0, 50, 50, Date::now()};
        LocationManager::setSimulation(s);
    }
};

TEST_F(TelvixLocateTest, TheTipFollowsWhatIsSwitchedOff) {
    simulate(true, AuthorizationStatus::Denied);
    TelvixGlobals::sharedInstance().locate();
    settle();
    // The application may not locate: from system 8 the picture and two buttons.
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    EXPECT_TRUE(driver.findByText("立即开启"));
    ASSERT_TRUE(driver.answerAlert("立即开启"));
    EXPECT_EQ(Application::sharedApplication().openedURLs(), std::vector<std::string>{"app-settings:"});

    simulate(false, AuthorizationStatus::AuthorizedWhenInUse);
    TelvixGlobals::sharedInstance().locate();
    settle();
    // The phone's switch is off and "prefs:" cannot be opened here: only "确定".
    EXPECT_TRUE(driver.findByText("无法定位"));
    EXPECT_FALSE(driver.findByText("立即开启"));
    // The alert must be answered before the next case, which expects none on the screen.
    ASSERT_TRUE(driver.answerAlert("确定"));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());

    // With both switched off, locate() shows no tip at all.
    simulate(false, AuthorizationStatus::Denied);
    TelvixGlobals::sharedInstance().locate();
    settle();
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(TelvixLocateTest, AFixBecomesTheCity) {
    simulate(true, AuthorizationStatus::AuthorizedWhenInUse);
    // The shared instance may still hold a city from earlier; the wait below would then end at
    // once without a new fix.
    TelvixGlobals::sharedInstance().setCurrentCity(std::nullopt);
    TelvixGlobals::sharedInstance().locate();
    ASSERT_TRUE(telvixtest::waitFor([] { return TelvixGlobals::sharedInstance().currentCity().has_value(); }));
    EXPECT_EQ(TelvixGlobals::sharedInstance().currentCity(), "维莫市");
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}
