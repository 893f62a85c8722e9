/*
 * Checks when location fixes, errors and one-shot answers arrive, with position and permission
 * taken from settings or from a scripted simulation. The first test walks one manager through an
 * undecided, a refused and an unknown position and counts what its delegate receives. The second
 * moves the loop clock past a timeout. The simulation is static, so it is cleared around its use.
 */
#include <gtest/gtest.h>

#include "platform/device/location/LocationManager.h"
#include "platform/foundation/tests/ScopedOverrides.h"
#include "platform/testing/TestSupport.h"

using namespace platform;
using platform::testing::ScopedSetting;

namespace {

// Fixes and errors are kept apart but counted together by reports(), so a wait ends on either kind
// and the checks after it show which one came.
struct Recorder : LocationManagerDelegate {
    std::vector<Location> fixes;
    std::vector<Error> errors;
    void locationManagerDidUpdateLocations(LocationManager&, const std::vector<Location>& l) override {
        fixes.insert(fixes.end(), l.begin(), l.end());
    }
    void locationManagerDidFailWithError(LocationManager&, const Error& e) override { errors.push_back(e); }
    std::size_t reports() const { return fixes.size() + errors.size(); }
};

}  // namespace

TEST(LocationManager, PositionAndPermissionComeFromTheSettings) {
    LocationManager::setSimulation(std::nullopt);
    ScopedSetting lat("device.location_latitude", 31.1), lon("device.location_longitude", 118.7);
    auto manager = LocationManager::create();
    auto recorder = std::make_shared<Recorder>();
    manager->setDelegate(recorder);
    {
        ScopedSetting undecided("device.location_authorization", "notDetermined");
        EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::NotDetermined);
        manager->startUpdatingLocation();
        RunLoop::main().runOnce();
        EXPECT_EQ(recorder->reports(), 0u);  // waits for the user's answer
        // The updates started above are still pending, so the user's answer alone releases the
        // first fix. The answer also outranks the setting, which still says notDetermined, and so
        // it has to be forgotten before "denied" can take effect.
        manager->requestWhenInUseAuthorization();
        ASSERT_TRUE(platform::testing::waitFor([&] { return recorder->reports() == 1; }));
        ASSERT_EQ(recorder->fixes.size(), 1u);
        EXPECT_DOUBLE_EQ(recorder->fixes[0].latitude, 31.1);
        EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::AuthorizedWhenInUse);
    }
    LocationManager::setSimulation(std::nullopt);  // forgets the answer
    {
        ScopedSetting refused("device.location_authorization", "denied");
        manager->requestWhenInUseAuthorization();
        manager->startUpdatingLocation();
        ASSERT_TRUE(platform::testing::waitFor([&] { return recorder->reports() == 2; }));
        EXPECT_EQ(recorder->errors.at(0).code, kLocationErrorDenied);
    }
    // The null hides the 31.1 set at the top, which leaves no position to report. The third report
    // is the second error, after one fix and one refusal.
    ScopedSetting nowhere("device.location_latitude", nullptr);
    manager->startUpdatingLocation();
    ASSERT_TRUE(platform::testing::waitFor([&] { return recorder->reports() == 3; }));
    EXPECT_EQ(recorder->errors.at(1).code, kLocationErrorLocationUnknown);
}

TEST(LocationManager, OneShotRequestAnswersOnceAndANewRequestCancelsTheOldOne) {
    LocationManager::Simulation slow;
    slow.position = Location{30.5, 117.5, 3, 65, 65, {}};
    // The position would come after 5 s, well past the timeout of 2 s, so the second request can
    // end in nothing but a timeout.
    slow.positionDelay = 5s;
    LocationManager::setSimulation(slow);
    auto manager = LocationManager::create();
    manager->setLocationTimeout(2);
    std::vector<std::optional<Error>> answers;
    auto record = [&](std::optional<Location>, std::optional<ReGeocode>, std::optional<Error> e) { answers.push_back(e); };
    manager->requestLocationWithReGeocode(true, record);
    manager->requestLocationWithReGeocode(false, record);
    ASSERT_TRUE(platform::testing::waitFor([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0]->code, kLocationServiceCanceled);
    // 2.1 s is just past the timeout. The further 5 s below pass the moment the late position was
    // due and show that it brings no third answer.
    RunLoop::main().advanceClock(2100ms);
    ASSERT_TRUE(platform::testing::waitFor([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1]->code, kLocationServiceTimeOut);
    RunLoop::main().advanceClock(5s);
    RunLoop::main().runOnce();
    EXPECT_EQ(answers.size(), 2u);

    auto place = LocationManager::reverseGeocode(30.6, 117.5);  // about 11 km from the capital's centre
    ASSERT_TRUE(place);
    EXPECT_EQ(place->citycode, "0571");
    EXPECT_FALSE(LocationManager::reverseGeocode(0.0, 0.0));
    LocationManager::setSimulation(std::nullopt);
}
