#pragma once
// How an SMS code button shows a count-down tick: the seconds left, greyed
// and not tappable, or, at 0, "重新获取" ready to tap.
#include <memory>

namespace platform {
class Button;
}

class SMSCountDown {
public:
    static void showTick(const std::shared_ptr<platform::Button>& button, long secondsLeft);
};
