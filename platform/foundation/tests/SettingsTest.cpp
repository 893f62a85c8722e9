#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/tests/LogCapture.h"

using namespace platform;
using platform::testing::ScopedEnvironment;

class SettingsTest : public ::testing::Test {
protected:
    // A test before may have left an override (a scoped setting puts the old
    // value back as one), which would hide the environment these tests change.
    void SetUp() override { Settings::shared().clearOverrides(); }
    void TearDown() override { Settings::shared().clearOverrides(); }
    Settings& settings = Settings::shared();
};

TEST_F(SettingsTest, AnUndeclaredKeyFailsLoudly) {
    EXPECT_FALSE(settings.has("no.such_key"));
    EXPECT_THROW(settings.value("no.such_key"), Exception);
    EXPECT_THROW(settings.set("no.such_key", 1), Exception);
    EXPECT_TRUE(settings.has("transport.timeout_scale"));
}

// The environment is read as it stands at each call: a variable set, changed
// or cleared while running takes effect at once, and a run-time override wins
// over it until the overrides are cleared.
TEST_F(SettingsTest, EnvironmentAndOverridesApplyAtRunTime) {
    const std::string key = "transport.timeout_scale";
    const std::string env = Settings::environmentName(key);
    EXPECT_EQ(env, "PELIX_TRANSPORT_TIMEOUT_SCALE");
    const double declared = settings.real(key);
    {
        ScopedEnvironment scaled(env, "0.25");
        EXPECT_DOUBLE_EQ(settings.real(key), 0.25);
        ::setenv(env.c_str(), "0.5", 1);
        EXPECT_DOUBLE_EQ(settings.real(key), 0.5);
        settings.set(key, 3.0);
        EXPECT_DOUBLE_EQ(settings.real(key), 3.0);
        settings.clearOverrides();
        EXPECT_DOUBLE_EQ(settings.real(key), 0.5);
        ::setenv(env.c_str(), "not a number", 1);
        platform::testing::LogCapture log;
        EXPECT_DOUBLE_EQ(settings.real(key), declared) << "an unreadable value falls back to the default";
        EXPECT_NE(log.text().find("environment value is not number"), std::string::npos) << log.text();
        ::setenv(env.c_str(), "0.75", 1);
        EXPECT_DOUBLE_EQ(settings.real(key), 0.75);
    }
    EXPECT_DOUBLE_EQ(settings.real(key), declared);

    // A text setting takes the variable's text as it is, JSON-looking or not.
    const std::string zone = "device.time_zone";
    ScopedEnvironment text(Settings::environmentName(zone), "[1]");
    EXPECT_EQ(settings.string(zone), "[1]");
}

// However the environment is changed (setenv, putenv, unsetenv, a variable
// added or removed beside it), each read sees it as it stands, for every key,
// and a key's override still hides its variable.
TEST_F(SettingsTest, EveryEnvironmentChangeAppliesAtTheNextRead) {
    const std::string model = "device.model", zone = "device.time_zone", scale = "transport.timeout_scale";
    const std::string modelEnv = Settings::environmentName(model), zoneEnv = Settings::environmentName(zone),
                      scaleEnv = Settings::environmentName(scale);
    // Restore whatever the run had, then start from none of them set.
    ScopedEnvironment keepModel(modelEnv, ""), keepZone(zoneEnv, ""), keepScale(scaleEnv, "1");
    for (const auto* name : {&modelEnv, &zoneEnv, &scaleEnv}) ::unsetenv(name->c_str());
    const std::string modelDefault = settings.string(model), zoneDefault = settings.string(zone);
    const double scaleDefault = settings.real(scale);
    auto expect = [&](const std::string& m, const std::string& z, double s, const char* step) {
        EXPECT_EQ(settings.string(model), m) << step;
        EXPECT_EQ(settings.string(zone), z) << step;
        EXPECT_DOUBLE_EQ(settings.real(scale), s) << step;
    };

    ::setenv(modelEnv.c_str(), "Alpha", 1);
    expect("Alpha", zoneDefault, scaleDefault, "set");
    ::setenv(modelEnv.c_str(), "Bravo", 1);
    expect("Bravo", zoneDefault, scaleDefault, "changed, same length");
    ::setenv(modelEnv.c_str(), "Charlie Delta", 1);
    ::setenv(zoneEnv.c_str(), "UTC", 1);
    expect("Charlie Delta", "UTC", scaleDefault, "changed, other length, and a second key");
    static char putText[] = "PELIX_DEVICE_MODEL=Putenv";
    ASSERT_EQ(modelEnv + "=Putenv", putText);
    ::putenv(putText);
    expect("Putenv", "UTC", scaleDefault, "replaced with putenv");

    settings.set(model, "Override");
    ::setenv(modelEnv.c_str(), "Echo", 1);
    ::setenv(scaleEnv.c_str(), "0.5", 1);
    expect("Override", "UTC", 0.5, "an override hides its own variable only");
    settings.clearOverrides();
    expect("Echo", "UTC", 0.5, "the override cleared");

    ::unsetenv(modelEnv.c_str());
    expect(modelDefault, "UTC", 0.5, "cleared");
    ::setenv("PELIX_SETTINGS_TEST_UNRELATED", "x", 1);
    expect(modelDefault, "UTC", 0.5, "another variable added");
    ::unsetenv(zoneEnv.c_str());
    ::unsetenv("PELIX_SETTINGS_TEST_UNRELATED");
    expect(modelDefault, zoneDefault, 0.5, "both removed");
    ::setenv(modelEnv.c_str(), "Alpha", 1);
    ::setenv(scaleEnv.c_str(), "0.25", 1);
    expect("Alpha", zoneDefault, 0.25, "set again to an earlier text");
}

// What a cached reading rests on: the number moves with each way a value can
// change, and only then.
TEST_F(SettingsTest, ChangesMoveWithEveryWayAValueCanChange) {
    const std::string env = Settings::environmentName("device.model");
    ScopedEnvironment keep(env, "");
    ::unsetenv(env.c_str());
    auto moved = [this, last = settings.changes()]() mutable {
        const auto now = settings.changes();
        return std::exchange(last, now) != now;
    };
    EXPECT_FALSE(moved()) << "nothing changed";
    settings.string("device.model");
    EXPECT_FALSE(moved()) << "a read changes nothing";
    settings.set("device.model", "Other");
    EXPECT_TRUE(moved()) << "an override";
    settings.clearOverrides();
    EXPECT_TRUE(moved()) << "the overrides cleared";
    ::setenv(env.c_str(), "Alpha", 1);
    EXPECT_TRUE(moved()) << "a variable set";
    ::setenv(env.c_str(), "Bravo", 1);
    EXPECT_TRUE(moved()) << "a variable changed";
    ::unsetenv(env.c_str());
    EXPECT_TRUE(moved()) << "a variable cleared";
    settings.reload();
    EXPECT_TRUE(moved()) << "a reload";
    EXPECT_FALSE(moved());
}

TEST_F(SettingsTest, ReloadKeepsEveryKeyReadable) {
    settings.set("device.model", "Other");
    settings.reload();
    EXPECT_EQ(settings.string("device.model"), "Other") << "overrides outlive a reload";
    settings.clearOverrides();
    EXPECT_EQ(settings.string("device.model"), "Phone");
    EXPECT_THROW(settings.value("no.such_key"), Exception);
}

// Readers on several threads while another sets, clears and reloads.
TEST_F(SettingsTest, ReadsAreSafeFromManyThreads) {
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            while (!stop) {
                const auto model = settings.string("device.model");
                if (model != "Phone" && model != "Other") ++wrong;
                if (settings.real("transport.timeout_scale") <= 0) ++wrong;
            }
        });
    for (int i = 0; i < 200; ++i) {
        settings.set("device.model", "Other");
        settings.clearOverrides();
        if (i % 50 == 0) settings.reload();
    }
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(wrong, 0);
}
