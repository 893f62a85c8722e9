/*
 * Drives UserLocation against a simulated location manager and checks what it reports, keeps in
 * memory and stores in the user defaults. A request runs in two stages, the position fix and then
 * the reverse geocoding into a city, and each can fail separately. The selected city is kept apart
 * from the located one and falls back to the capital. Each test starts from cleared defaults,
 * because UserLocation reads them when it is created.
 */
#include <gtest/gtest.h>

#include "app/UserLocation.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

namespace {

// Keeps the last report and counts them all. The count lets a test wait for one particular report,
// since an error or flag may be left from an earlier one.
struct Listener : UserLocationDelegate {
    int calls = 0;
    bool updated = false;
    std::optional<Error> error;
    void onUserLocationUpdatedError(bool u, const std::optional<Error>& e) override {
        ++calls;
        updated = u;
        error = e;
    }
};

Location fixAt(double latitude, double longitude) {
    Location fix;
    fix.latitude = latitude;
    fix.longitude = longitude;
    // Three decimals, so that rounding shows: the altitude reads back as "7.26".
    fix.altitude = 7.256;
    return fix;
}

std::optional<std::string> stored(const char* key) { return UserDefaults::standard().stringForKey(key); }

class UserLocationTest : public ::testing::Test {
protected:
    // The keys are cleared before create(), otherwise the object would pick up the city and
    // position of the test before.
    void SetUp() override {
        for (const char* key : {kLocProvince, kLocCityCode, kLocCityName, kLocLatitude, kLocLongitude, kLocAddress,
                                kSelCityCode, kSelCityName})
            UserDefaults::standard().removeObjectForKey(key);
        simulate(fixAt(30.5, 117.5));
        location = UserLocation::create();
    }
    // The simulation is set for the whole process, not per object, and would reach the tests that
    // follow.
    void TearDown() override { LocationManager::setSimulation(std::nullopt); }

    void simulate(std::optional<Location> position, LocationManager::Simulation s = {}) {
        // The position argument always replaces the one in the passed simulation, so callers only
        // fill in the other settings.
        s.position = position;
        LocationManager::setSimulation(s);
    }
    // Runs one request to its report.
    void locate() {
        location->setDelegate(listener);
        // Taken before the request starts, so only a new report ends the wait. A failed wait
        // leaves this helper, not the calling test.
        int before = listener->calls;
        location->updateUserLocation();
        ASSERT_TRUE(platform::testing::waitFor([&] { return listener->calls > before; }));
    }

    std::shared_ptr<UserLocation> location;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(UserLocationTest, FirstRunSelectsTheCapitalAndKnowsNoPlace) {
    ASSERT_EQ(location->cityCodeList().size(), 11u);
    EXPECT_EQ(location->selectedCityCode(), "0571");
    EXPECT_EQ(location->selectedCityName(), "维莫");
    EXPECT_EQ(location->cityName(), "");
    EXPECT_EQ(location->latitude(), "");
    EXPECT_EQ(location->altitude(), "0");
    EXPECT_FALSE(location->checkLocInKestal());
    EXPECT_EQ(location->getCityCodeByName("恩博"), "0576");
    // An unknown name gives the capital's code and no error, so the result alone does not show
    // whether the name was found.
    EXPECT_EQ(location->getCityCodeByName("nowhere"), "0571");
    // A stored value of only spaces reads as empty.
    UserDefaults::standard().setObjectForKey("   ", kLocCityName);
    EXPECT_EQ(UserLocation::getUserDefaultValueWithKey(kLocCityName), "");
}

TEST_F(UserLocationTest, ACityOfTheTableIsSelectedStoredAndReadByTheNextRun) {
    simulate(fixAt(31.1, 118.7));  // the city at index 6
    locate();
    EXPECT_TRUE(listener->updated);
    EXPECT_FALSE(listener->error);
    EXPECT_EQ(location->cityName(), "恩博");
    EXPECT_EQ(location->cityCode(), "0576");
    EXPECT_EQ(location->selectedCityName(), "恩博");
    // Coordinates are kept as texts with six decimals, and the next run reads them back in the
    // same form.
    EXPECT_EQ(location->latitude(), "31.100000");
    EXPECT_EQ(location->altitude(), "7.26");
    EXPECT_TRUE(location->checkLocInKestal());
    EXPECT_EQ(stored(kSelCityCode), "0576");
    EXPECT_EQ(stored(kLocCityCode), "0576");
    EXPECT_EQ(stored(kLocCityName), "恩博");
    EXPECT_FALSE(location->locationManager()->isUpdatingLocation());
    ASSERT_TRUE(location->amapLM());
    EXPECT_EQ(location->amapLM()->reGeocodeTimeout(), 3);

    // A second object stands for the next run and knows only what was stored. The altitude is not
    // among that, so it returns to "0".
    auto next = UserLocation::create();
    EXPECT_EQ(next->selectedCityCode(), "0576");
    EXPECT_EQ(next->address(), location->address());
    EXPECT_EQ(next->longitude(), "118.700000");
    EXPECT_EQ(next->altitude(), "0");
}

TEST_F(UserLocationTest, ACityOutsideTheProvinceKeepsItsCodeButSelectsTheCapital) {
    simulate(fixAt(40.0, 110.0));
    locate();
    EXPECT_TRUE(listener->updated);
    // The located code is stored although the city is not in the table; only the selection falls
    // back to 0571.
    EXPECT_EQ(stored(kLocCityCode), "0990");
    EXPECT_EQ(stored(kSelCityCode), "0571");
    EXPECT_EQ(location->selectedCityName(), "维莫");
    EXPECT_EQ(location->cityName(), "远山");
    EXPECT_FALSE(location->checkLocInKestal());
}

TEST_F(UserLocationTest, FailuresReportTheServiceErrorAndKeepTheLastGoodValues) {
    locate();
    ASSERT_TRUE(listener->updated);
    const std::string address = location->address();

    LocationManager::Simulation refused;
    refused.authorization = AuthorizationStatus::Denied;
    // The simulated position is valid, so the refused permission alone causes the error.
    simulate(fixAt(31.1, 118.7), refused);
    locate();
    EXPECT_FALSE(listener->updated);
    ASSERT_TRUE(listener->error);
    EXPECT_EQ(listener->error->code, kLocationErrorDenied);
    EXPECT_EQ(listener->error->domain, kLocationErrorDomain);
    EXPECT_TRUE(location->locationManager()->isUpdatingLocation());  // the failure path does not stop updates

    simulate(fixAt(-33.9, 151.2));  // southern hemisphere: not saved, and no place there
    locate();
    EXPECT_FALSE(listener->updated);
    EXPECT_EQ(listener->error->code, kLocationServiceReGeocodeFailed);
    // Neither failed request replaced the first fix, so latitude 30.5 is still there.
    EXPECT_EQ(location->latitude(), "30.500000");

    LocationManager::Simulation offline;
    offline.geocoderReachable = false;
    simulate(fixAt(31.1, 118.7), offline);
    locate();
    EXPECT_FALSE(listener->updated);
    // The fix succeeds and only the geocoding fails, so the position moves on while address and
    // selected city stay.
    EXPECT_EQ(listener->error->code, kLocationServiceCannotConnectToHost);
    EXPECT_EQ(location->latitude(), "31.100000");  // the position of this request stays
    EXPECT_EQ(location->address(), address);
    EXPECT_EQ(stored(kSelCityCode), "0571");
}

TEST_F(UserLocationTest, ReverseGeocodingTimesOutAfterThreeSeconds) {
    LocationManager::Simulation slow;
    slow.reGeocodeDelay = 10s;
    simulate(fixAt(31.1, 118.7), slow);
    // Does not use locate(), because the clock has to be moved by hand between the start and the
    // report.
    location->setDelegate(listener);
    location->updateUserLocation();
    ASSERT_TRUE(platform::testing::waitFor([&] { return location->amapLM() != nullptr; }));
    RunLoop::main().advanceClock(0ms);  // the map service's fix: geocoding starts
    // Just short of the limit of 3 seconds; the further 200 ms below bring the total to 3100 ms
    // and cross it.
    RunLoop::main().advanceClock(2900ms);
    RunLoop::main().runOnce();
    EXPECT_EQ(listener->calls, 0);
    RunLoop::main().advanceClock(200ms);
    ASSERT_TRUE(platform::testing::waitFor([&] { return listener->calls == 1; }));
    EXPECT_FALSE(listener->updated);
    EXPECT_EQ(listener->error->code, kLocationServiceTimeOut);
    EXPECT_EQ(location->cityCode(), "");
    // The position was stored before geocoding began, so the timeout costs only the city.
    EXPECT_EQ(stored(kLocLatitude), "31.100000");
}

}  // namespace
