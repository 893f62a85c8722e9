/*
 * Checks the host view that stands between the UI and a drawing engine. Frames and size changes
 * flow from the host to a recording delegate, touches go the same way in the host's own
 * coordinates, and the elements the engine reports flow back through the host to the driver. Each
 * test attaches the delegate first, then acts on the host or through the driver, and compares what
 * was recorded. The frame test moves the main run loop's clock by hand, so no real time has to
 * pass.
 */
#include <gtest/gtest.h>

#include "platform/ui/Driver.h"
#include "platform/ui/EngineHostView.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

namespace {

EngineHostDelegate::Element element(int depth, std::string kind, std::string text, std::string name,
                                    std::optional<long> tag, Rect frame, bool touchable) {
    EngineHostDelegate::Element e;
    e.depth = depth;
    e.kind = std::move(kind);
    e.text = std::move(text);
    e.name = std::move(name);
    e.tag = tag;
    e.frame = frame;
    e.touchable = touchable;
    return e;
}

// Keeps what the host sends so that a test can compare it afterwards; `elements` is filled by the
// test and handed back as it stands.
class RecordingEngine : public EngineHostDelegate {
public:
    int frames = 0;
    std::vector<std::pair<Phase, Point>> touches;
    // Empty until the host reports a size, so a missing report also fails the comparison.
    std::optional<Size> size;
    void drawFrame(double) override { ++frames; }
    void handleTouches(Phase phase, const std::vector<TouchPoint>& points) override {
        // One entry for each point, so an event with two fingers adds two entries of the same
        // phase.
        for (const auto& p : points) touches.emplace_back(phase, p.location);
    }
    void hostSizeChanged(Size s) override { size = s; }
    std::vector<Element> elements;
    std::vector<Element> shownElements() override { return elements; }
};

class EngineHostTest : public platform::testing::UiTest {};

TEST_F(EngineHostTest, TheDisplayLinkDrivesFramesUntilStoppedAlsoWhileTracking) {
    auto engine = std::make_shared<RecordingEngine>();
    auto host = std::make_shared<EngineHostView>(Rect{{0, 0}, {320, 480}});
    host->setDelegate(engine);
    host->startAnimation();
    // Integer division gives 16, plus 1 makes 17 ms: just over a sixtieth of a second, so one
    // advance is enough for one frame.
    RunLoop::main().advanceClock(std::chrono::milliseconds(1000 / 60 + 1));
    RunLoop::main().advanceClock(std::chrono::milliseconds(1000 / 60 + 1));
    EXPECT_EQ(engine->frames, 2);
    RunLoop::main().setMode(RunLoopMode::Tracking);
    RunLoop::main().advanceClock(std::chrono::milliseconds(1000 / 60 + 1));
    EXPECT_EQ(engine->frames, 3);
    // The main run loop is shared, so the mode is put back before going on.
    RunLoop::main().setMode(RunLoopMode::Default);
    host->displayLink().setFrameInterval(2);  // 30 frames a second
    // Four ticks at an interval of two give two frames: 3 + 2 = 5.
    for (int i = 0; i < 4; ++i) RunLoop::main().advanceClock(std::chrono::milliseconds(1000 / 60 + 1));
    EXPECT_EQ(engine->frames, 5);
    host->displayLink().setPaused(true);
    RunLoop::main().advanceClock(std::chrono::milliseconds(100));
    EXPECT_EQ(engine->frames, 5);
    host->stopAnimation();
    EXPECT_FALSE(host->isAnimating());
    // The animation has stopped by now: a new size has to arrive without a running display link.
    host->setFrame(Rect{{0, 0}, {320, 400}});
    EXPECT_EQ(engine->size, (Size{320, 400}));
}

TEST_F(EngineHostTest, TouchesReachTheEngineInTheHostsCoordinates) {
    auto engine = std::make_shared<RecordingEngine>();
    auto host = std::make_shared<EngineHostView>(Rect{{0, 64}, {320, 400}});
    host->setDelegate(engine);
    host->setAccessibilityLabel("game");
    window->addSubview(host);
    Driver driver;
    ASSERT_TRUE(driver.tap(host));
    // Began and Ended at least; moves in between are allowed, hence the checks on front and back.
    ASSERT_GE(engine->touches.size(), 2u);
    EXPECT_EQ(engine->touches.front().first, EngineHostDelegate::Phase::Began);
    EXPECT_EQ(engine->touches.back().first, EngineHostDelegate::Phase::Ended);
    // The middle of a 320 by 400 host. In the window the same point is (160, 264), as the host
    // starts at y = 64.
    EXPECT_EQ(engine->touches.front().second, (Point{160, 200}));
}

// The driver reads what the engine shows through the host: its outline lists
// the elements under the host, a text finds the host, and a tap by text lands
// in the middle of the element, in the host's coordinates.
TEST_F(EngineHostTest, TheDriverListsAndTapsWhatTheEngineShows) {
    auto engine = std::make_shared<RecordingEngine>();
    // Frames are in the host's coordinates. The outline adds the host's origin, so y = 20 is
    // listed as 84 and y = 300 as 364.
    engine->elements = {element(0, "Label", "花园", "", std::nullopt, Rect{{10, 20}, {100, 30}}, false),
                        element(0, "MenuItemSprite", "", "shop", 4, Rect{{200, 300}, {40, 40}}, true),
                        element(1, "Sprite", "shop.png", "", std::nullopt, Rect{{200, 300}, {40, 40}}, false),
                        element(0, "Label", "外面", "", std::nullopt, Rect{{10, 600}, {100, 30}}, false)};
    auto host = std::make_shared<EngineHostView>(Rect{{0, 64}, {320, 400}});
    host->setDelegate(engine);
    window->addSubview(host);
    Driver driver;
    std::string outline = driver.outline();
    EXPECT_NE(outline.find("\n    engine Label (10,84,100,30) \"花园\"\n"), std::string::npos) << outline;
    EXPECT_NE(outline.find("\n    engine MenuItemSprite (200,364,40,40) [tag 4 name \"shop\" touchable]\n      engine Sprite"),
              std::string::npos)
        << outline;
    EXPECT_EQ(driver.findTappable("花园"), host);
    EXPECT_EQ(driver.findTappable("外面"), nullptr);  // below the host's bottom edge: not on the screen
    // Matches the sprite's name, not its text. The middle of its frame is (200 + 20, 300 + 20).
    ASSERT_TRUE(driver.tapText("shop"));
    EXPECT_EQ(engine->touches.front().second, (Point{220, 320}));
    // Without this, front() would still be the touch of the tap before.
    engine->touches.clear();
    ASSERT_TRUE(driver.tapText("花园"));
    EXPECT_EQ(engine->touches.front().second, (Point{60, 35}));
    EXPECT_FALSE(driver.tapText("外面"));
}

}  // namespace
