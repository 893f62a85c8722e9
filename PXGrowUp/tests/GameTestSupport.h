/*
 * Builds each test a GameData on an emptied store and notice cache, and lets it hear what the game
 * posts. GameTest drops the singletons, clears the stored keys and the cached notices, and then
 * creates the instance that tests reach through data; its teardown also undoes a stopped clock and
 * overridden settings. The recorders register when constructed and unregister when destroyed, so
 * one must exist before the action whose posts it is to hear.
 */
#pragma once
// What the game's tests share: a fresh state record and gateway, an empty
// key-value store and notice cache, and recorders of both notification centres.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "shell/tests/ShellScreenTest.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Ref.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

namespace gametest {

// Everything the engine's notification centre posts under the names asked for.
class GameEars : public cocos2d::Ref {
public:
    explicit GameEars(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // The handler owns a copy of the name, which it pushes on each post; a name posted
            // twice is therefore heard twice.
            std::string n = name;
            cocos2d::NotificationCenter::getInstance()->addObserver(this, [this, n](cocos2d::Ref*) { heard.push_back(n); },
                                                                    n);
        }
    }
    // The handlers hold a bare this, so one left registered would write into a destroyed vector at
    // the next post.
    ~GameEars() override { cocos2d::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::vector<std::string> heard;
};

// Everything the application's notification centre posts under the names asked for.
class AppEars {
public:
    explicit AppEars(std::initializer_list<const char*> names) {
        for (const char* name : names)
            platform::NotificationCenter::defaultCenter().addObserver(
                name, [this](const platform::Notification& n) { heard.push_back(n); }, this);
    }
    ~AppEars() { platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }
    std::vector<platform::Notification> heard;
};

// A fresh key window for a test that is a game test first.
struct TestWindow : shelltest::ShellScreenTest {
    // Lets a fixture with another base hold this one as a member. gtest does not run it then, so
    // set and clear must be paired by hand.
    void set() { SetUp(); }
    void clear() { TearDown(); }
    void TestBody() override {}
    using UiTest::nav;
    using UiTest::settle;
    using UiTest::show;
    using UiTest::window;
};

// Removes just the keys listed: a newly saved key has to be added here, or its value carries over
// from one test to the next.
inline void clearGameStore() {
    auto& store = platform::UserDefaults::standard();
    for (const char* key : {"balance", "flowCoinLimit", "userLevel", "experience", "levelPoint", "nextLevelExp",
                            "insectNum", "careTime", "maxSunTimes", "sunExperience", "insectExperience",
                            "nextGainFlowCoinPoint", "coinSize", "Tianqi1", "Wendu1", "PMinfo1", "Tianqi2", "Wendu2",
                            "PMinfo2", "Tianqi3", "Wendu3", "PMinfo3", "p_i_160111", "a_b_160427", "a_w_160111",
                            "a_f_160111", "a_g_160111", "b_t_160111", "a_ws_160111", "btIsShow_vec0", "btIsShow_vec1",
                            "btIsShow_vec2", "btIsShow_vec3", "isGetSharePrize", "prizeCount", "showMessageButton",
                            "isNewbieguide", "isNewBieGuideFriend", "sound_key"})
        store.removeObjectForKey(key);
}

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        CallToJava::destroyInstance();
        GameData::destroyInstance();
        clearGameStore();
        std::filesystem::remove(GameData::msgInfoPath());
        // Created last, so nothing an earlier test stored is left for the new instance to load.
        data = GameData::getInstance();
    }
    void TearDown() override {
        platform::Clock::release();
        platform::Settings::shared().clearOverrides();
        // The fixture's share goes before destroyInstance, as a shared_ptr still held here would
        // keep the old instance alive.
        data.reset();
        CallToJava::destroyInstance();
        GameData::destroyInstance();
    }
    // Stops the wall clock at a local date and time ("2026-03-05 10:00:00").
    static void setNow(int year, int month, int day, int hour, int minute = 0) {
        platform::DateComponents c;
        c.year = year;
        c.month = month;
        c.day = day;
        c.hour = hour;
        c.minute = minute;
        c.second = 0;
        // The clock is global and stays at this moment until TearDown releases it.
        platform::Clock::setNow(platform::Calendar::current().dateFromComponents(c).value());
    }

    std::shared_ptr<GameData> data;
};

}  // namespace gametest
