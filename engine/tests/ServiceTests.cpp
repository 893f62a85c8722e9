/*
 * Exercises the engine's key-value store, screen capture, effect player, notification centre and
 * random numbers through their public calls. Several of these are single shared objects, so what
 * one test leaves in them can reach the next; tests here delete their keys, reset the player or
 * remove their observers for that reason. Only the screenshot test runs a scene, because it needs
 * a picture with a known colour, and it gets its answer through a callback that it waits for.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/2d/LayerColor.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RandomHelper.h"
#include "engine/base/UserDefault.h"
#include "engine/base/Utils.h"
#include "engine/tests/EngineTestSupport.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Image.h"
#include "platform/testing/TestSupport.h"

using namespace cocos2d;
using cocos2d::testing::EngineTest;

namespace {
class ServiceTest : public EngineTest {};
}  // namespace

TEST_F(ServiceTest, TheKeyValueStoreReadsDefaultsUntilSet) {
    auto* store = UserDefault::getInstance();
    // The keys this test sets, gone again afterwards: the shared store as the test found it.
    struct Forget {
        UserDefault* store;
        // Runs when the test's scope ends, whichever way it ends. A key newly set in the test has
        // to be added to this list too, or its value stays in the store.
        ~Forget() {
            for (const char* key : {"sound_key", "flowCoinLimit", "showMessageButton", "prizeCount", "d"})
                store->deleteValueForKey(key);
        }
    } forget{store};
    // A value left under this key would hide the default that the next line expects.
    store->deleteValueForKey("sound_key");
    EXPECT_TRUE(store->getBoolForKey("sound_key", true));
    store->setBoolForKey("sound_key", false);
    EXPECT_FALSE(store->getBoolForKey("sound_key", true));
    EXPECT_EQ(store->getIntegerForKey("flowCoinLimit", 20000), 20000);
    store->setIntegerForKey("flowCoinLimit", 30000);
    EXPECT_EQ(store->getIntegerForKey("flowCoinLimit", 20000), 30000);
    EXPECT_EQ(store->getStringForKey("showMessageButton", "no"), "no");
    store->setStringForKey("showMessageButton", "yes");
    EXPECT_EQ(store->getStringForKey("showMessageButton"), "yes");
    store->setStringForKey("prizeCount", "5");
    // Stored as text and read as a number: the string "5" comes back as the integer 5.
    EXPECT_EQ(store->getIntegerForKey("prizeCount"), 5);
    store->setDoubleForKey("d", 0.25);
    EXPECT_FLOAT_EQ(store->getFloatForKey("d"), 0.25f);
}

TEST_F(ServiceTest, AScreenshotLandsInTheWritableFolderOnly) {
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    run(scene);
    // Empty means the callback has not run yet, which a plain bool could not tell apart from a
    // capture that failed.
    std::optional<std::pair<bool, std::string>> result;
    utils::captureScreen([&](bool ok, const std::string& path) { result = {ok, path}; }, "ScreenShot.png");
    // Has to be an assertion that ends the test, as the lines below dereference the result.
    ASSERT_TRUE(platform::testing::waitFor([&] { return result.has_value(); }));
    EXPECT_TRUE(result->first);
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), platform::Files::documentsDir().string() + "/");
    EXPECT_EQ(result->second, FileUtils::getInstance()->getWritablePath() + "ScreenShot.png");
    auto image = platform::Image::imageWithContentsOfFile(result->second);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 750);
    // The layer is pure red, and 375 is half of the 750 pixel width, so the sample lies well
    // inside the picture.
    EXPECT_GT(image->colorAtPixel(375, 618).red, 0.99);

    // Without this the next wait would be satisfied at once by the first capture's answer.
    result.reset();
    // A name that climbs out of the writable folder still gets its callback, with false, and no
    // file appears.
    utils::captureScreen([&](bool ok, const std::string& path) { result = {ok, path}; }, "../escape.png");
    ASSERT_TRUE(platform::testing::waitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(result->first);
    EXPECT_FALSE(std::filesystem::exists(platform::Files::sandboxRoot() / "escape.png"));

    auto other = platform::Files::tmpDir() / "shots";
    std::filesystem::create_directories(other);
    FileUtils::getInstance()->setWritablePath(other.string());
    // The path was given without a closing slash and is returned with one, so a file name can be
    // appended directly, as done above.
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), other.string() + "/");
}

TEST_F(ServiceTest, PlayedEffectsAreListedAndMissingOnesRefused) {
    auto* audio = SimpleAudioEngine::getInstance();
    // Empties the list of played effects, which the last check compares in full.
    audio->reset();
    audio->preloadEffect("music/buttonSound.mp3");
    EXPECT_TRUE(audio->isPreloaded("music/buttonSound.mp3"));
    EXPECT_NE(audio->playEffect("music/buttonSound.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
    // Zero is the id of an effect that could not be played; the missing file also stays out of the
    // played list below.
    EXPECT_EQ(audio->playEffect("music/missing.mp3"), 0u);
    audio->playEffect("music/buttonSound.mp3", true);
    EXPECT_EQ(audio->playingEffectCount(), 1u);
    audio->stopAllEffects();
    EXPECT_EQ(audio->playingEffectCount(), 0u);
    // The list is a history, one entry for each successful play, so the same file appears twice
    // and stopping the effects does not clear it.
    EXPECT_EQ(audio->playedEffects(), (std::vector<std::string>{"music/buttonSound.mp3", "music/buttonSound.mp3"}));
}

TEST_F(ServiceTest, NotificationsReachEachObserverOnceAndStopWhenRemoved) {
    auto* center = NotificationCenter::getInstance();
    auto* target = Node::create();
    // The node is in no scene, so this reference keeps it alive until the matching release at the
    // end.
    target->retain();
    int calls = 0;
    Ref* seen = nullptr;
    center->addObserver(target, [&](Ref* o) { ++calls, seen = o; }, "getResult");
    center->addObserver(target, [&](Ref*) { calls += 100; }, "getResult");  // the same observer again: nothing
    center->postNotification("getResult", target);
    // Had the second registration counted, its 100 would show here.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, target);
    center->removeObserver(target, "getResult");
    center->postNotification("getResult");
    EXPECT_EQ(calls, 1);
    // An observer that removes itself while the notice goes round.
    center->addObserver(target, [&](Ref*) { ++calls, center->removeAllObservers(target); }, "once");
    center->postNotification("once");
    center->postNotification("once");
    // The first post raises the count from 1 to 2 and removes the observer; the second finds
    // nobody.
    EXPECT_EQ(calls, 2);
    target->release();
}

TEST_F(ServiceTest, RandomWholeNumbersStayInTheirRange) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int v = RandomHelper::random_int(8, 10);
        EXPECT_GE(v, 8);
        EXPECT_LE(v, 10);
        seen.insert(v);
    }
    // Both ends belong to the range, so 8, 9 and 10 must all turn up; with even odds, 200 draws
    // practically never miss one.
    EXPECT_EQ(seen.size(), 3u);
    // Compares addresses: each call hands out the same engine, so a seed set through it governs
    // later draws from it.
    EXPECT_EQ(&RandomHelper::getEngine(), &RandomHelper::getEngine());
}
