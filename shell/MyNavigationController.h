#pragma once
// The navigation stack of every tab and of the login screen: a blue opaque
// bar without a shadow line, portrait only, and the swipe-back gesture kept
// for pushed screens that replace their back button.
#include <memory>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

class MyNavigationController : public platform::NavigationController, public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* kClassName = "MyNavigationController";
    static constexpr const char* kBarColour = "0091ea";

    using NavigationController::NavigationController;
    static std::shared_ptr<MyNavigationController> create(std::shared_ptr<platform::ViewController> root) {
        return std::make_shared<MyNavigationController>(std::move(root));
    }
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    bool shouldAutorotate() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(platform::InterfaceOrientation o) const override;
};
