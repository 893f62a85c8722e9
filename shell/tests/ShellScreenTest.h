#pragma once
// The screen tests of the shell and of the features above it: the screen
// harness with the shell's navigation controller, as the application shows
// a screen (its back button, its bar).
#include <memory>

#include "shell/MyNavigationController.h"
#include "platform/ui/testing/UiTest.h"

namespace shelltest {

class ShellScreenTest : public platform::testing::UiTest {
protected:
    std::shared_ptr<platform::NavigationController> makeNavigation(std::shared_ptr<platform::ViewController> root) override {
        return MyNavigationController::create(std::move(root));
    }
};

}  // namespace shelltest
