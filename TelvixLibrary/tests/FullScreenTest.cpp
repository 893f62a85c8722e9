/*
 * Checks which orientations the full-screen controller accepts before and after portrait is
 * allowed, and that its view and its registered class name lead to the expected types.
 */
#include <gtest/gtest.h>

#include "TelvixLibrary/screens/FullScreenView.h"
#include "TelvixLibrary/screens/FullScreenViewController.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Device.h"

using namespace platform;

TEST(TelvixFullScreenTest, LandscapeOnlyUnlessPortraitIsAllowed) {
    auto container = std::make_shared<FullScreenViewController>();
    EXPECT_EQ(container->modalTransitionStyle(), ModalTransitionStyle::CrossDissolve);
    // The mask holds one bit per orientation: 24 is 8 + 16 for the two landscape sides, and 30
    // below adds 2 + 4 for the two portrait ones.
    EXPECT_EQ(container->supportedInterfaceOrientations(), 24u);
    EXPECT_TRUE(container->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
    EXPECT_TRUE(container->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeRight));
    EXPECT_FALSE(container->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    container->setAllowPortraitFullscreen(true);
    EXPECT_EQ(container->supportedInterfaceOrientations(), 30u);
    EXPECT_TRUE(container->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::PortraitUpsideDown));

    auto view = std::dynamic_pointer_cast<FullScreenView>(container->view());
    ASSERT_TRUE(view);
    EXPECT_EQ(container->fullScreenView(), view);
    EXPECT_EQ(view->backgroundColor(), Color::black());
    // The registry finds the class by this text, so renaming the class must keep the two in step.
    EXPECT_TRUE(std::dynamic_pointer_cast<FullScreenViewController>(
        ClassRegistry::shared().makeViewController("FullScreenViewController")));
}
