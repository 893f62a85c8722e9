#pragma once
// The pay-limit hint of the paying screens: a dimmed cover of the screen
// with the limit text over the limits' picture and a close button.
#include <functional>
#include <memory>

namespace platform {
class View;
}

class PayLimitHint {
public:
    static std::shared_ptr<platform::View> make(double screenWidth, double screenHeight, std::function<void()> close);
};
