#include "QuorinPlugIn/base/SMSCountDown.h"

#include <string>

#include "platform/ui/Button.h"

void SMSCountDown::showTick(const std::shared_ptr<platform::Button>& button, long secondsLeft) {
    if (!button) return;
    if (secondsLeft <= 0) {
        button->setTitleForState("重新获取");
        button->setTitleColorForState(platform::Color::rgb(2, 163, 254));
        button->setUserInteractionEnabled(true);
    } else {
        button->setTitleForState("(" + std::to_string(secondsLeft) + ")重新获取");
        button->setTitleColorForState(platform::Color::rgb(174, 175, 175));
        button->setUserInteractionEnabled(false);
    }
    button->setBackgroundColor(platform::Color::white());
}
