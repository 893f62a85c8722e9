#include "QuorinPlugIn/Account/Wallet/VesquinLook.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace VesquinLook {

double screenWidth() { return platform::Screen::mainScreen().bounds().width(); }

bool isNarrowScreen() { return screenWidth() == 320; }

void light(platform::Button& button, bool on) {
    button.setBackgroundColor(on ? kBlue : kGrey);
    button.setEnabled(on);
}

std::shared_ptr<platform::Label> centredLabel(const platform::Rect& frame, const std::string& text,
                                              const platform::Color& colour, const platform::Font& font) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setText(text);
    label->setTextColor(colour);
    label->setFont(font);
    label->setTextAlignment(platform::TextAlignment::Center);
    return label;
}

std::shared_ptr<platform::Button> blueButton(const platform::Rect& frame, const std::string& title, double radius) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame(frame);
    button->setTitleForState(title);
    button->setTitleColorForState(platform::Color::white());
    button->setBackgroundColor(kBlue);
    button->layer()->setCornerRadius(radius);
    button->setClipsToBounds(true);
    return button;
}

}  // namespace VesquinLook
