/*
 * Installs one set of rotation answers for the navigation controller class as a whole. Each answer
 * asks the stack's last screen at the time of the call, so it follows pushes and pops.
 */
#include "shell/NavigationControllerRotation.h"

#include "platform/ui/NavigationController.h"

using namespace platform;

void NavigationControllerRotation::install() {
    NavigationController::RotationAnswers answers;
    answers.shouldAutorotate = [](const NavigationController&) { return false; };
    answers.supportedInterfaceOrientations = [](const NavigationController& nav) {
        auto last = nav.lastViewController();
        // For an empty stack the qualified call skips virtual dispatch and takes the plain view
        // controller's answer.
        return last ? last->supportedInterfaceOrientations() : nav.ViewController::supportedInterfaceOrientations();
    };
    answers.preferredInterfaceOrientationForPresentation = [](const NavigationController& nav) {
        auto last = nav.lastViewController();
        return last ? last->preferredInterfaceOrientationForPresentation()
                    : nav.ViewController::preferredInterfaceOrientationForPresentation();
    };
    NavigationController::setRotationAnswers(std::move(answers));
}
