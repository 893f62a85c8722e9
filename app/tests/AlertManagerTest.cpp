/*
 * Tests how the alert manager replaces, hides and updates its loading views, and what happens when
 * a worker thread calls it. Each test puts its own screen view on the window and starts with a new
 * manager. Where a result comes from animation or queued work, settle() runs before it is checked.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/MyAlertManager.h"
#include "app/widgets/PelixProgressView.h"
#include "platform/ui/kit/ToastCenter.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/testing/TestSupport.h"

using namespace platform;

class AlertManagerTest : public platform::testing::UiTest {
protected:
    // The toast center is shared by the whole process, so messages left in it would reach the next
    // test.
    void TearDown() override {
        ToastCenter::defaultCenter().reset();
        UiTest::TearDown();
    }
    std::shared_ptr<MyAlertManager> manager = MyAlertManager::create();
};

TEST_F(AlertManagerTest, OneLoadingViewAtATime) {
    auto screen = std::make_shared<View>(window->bounds());
    window->addSubview(screen);
    manager->hideLoadingViewOnMainThread();  // nothing shown: nothing happens
    manager->showLoadingMessageOnView("加载中", screen);
    auto first = manager->rotateProgress();
    manager->showLoadingMessageOnView("再次加载", screen);
    // The second message made a new view and took the first off the screen. The pointer held here
    // keeps the first alive, so its superview can still be asked for.
    EXPECT_FALSE(first->superview());
    ASSERT_EQ(screen->subviews().size(), 1u);
    EXPECT_EQ(screen->subviews()[0], manager->rotateProgress());
    EXPECT_EQ(manager->rotateProgress()->hudProgress()->yOffset(), -32);

    manager->updateProgressOnMainThread(0.5);  // no circular view: nothing changes
    manager->showLoadingMessageIsShowProgressOnView("上传中", true, screen);
    EXPECT_FALSE(manager->rotateProgress()->superview());  // the plain view made way
    manager->updateProgressOnMainThread(0.5);
    EXPECT_DOUBLE_EQ(manager->circularProgress()->circularProgress(), 0.5);
    manager->showLoadingMessageOnView(std::string("x"), nullptr);  // no view: nothing
    EXPECT_TRUE(manager->circularProgress()->superview());

    // The subviews are checked straight after this call without settle(), so the removal must be
    // complete when it returns.
    manager->hideLoadingViewNow();
    EXPECT_TRUE(screen->subviews().empty());
    EXPECT_TRUE(manager->circularProgress());  // the reference stays
}

TEST_F(AlertManagerTest, AnimatedHideWaitsForTheHud) {
    auto screen = std::make_shared<View>(window->bounds());
    window->addSubview(screen);
    manager->showLoadingMessageOnView("加载中", screen);
    manager->hideLoadingViewOnMainThread();
    settle();
    EXPECT_FALSE(manager->rotateProgress()->superview());
}

TEST_F(AlertManagerTest, WorkersWaitForTheMainThread) {
    auto screen = std::make_shared<View>(window->bounds());
    window->addSubview(screen);
    manager->showLoadingMessageIsShowProgressOnView("上传中", true, screen);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        manager->updateTitle("上传 50%");
        manager->updateProgress(0.5);
        manager->showAlertMessageInstance("上传完成");
        done = true;
    });
    // The worker's calls wait for the main thread, so joining at once could leave both threads
    // waiting for each other. The join comes only after the worker has set its flag.
    platform::testing::waitFor([&] { return done.load(); });
    worker.join();
    settle();
    EXPECT_EQ(manager->circularProgress()->contentLabel()->text(), "上传 50%");
    EXPECT_DOUBLE_EQ(manager->circularProgress()->circularProgress(), 0.5);
    EXPECT_EQ(ToastCenter::defaultCenter().messages().front(), "上传完成");
}
