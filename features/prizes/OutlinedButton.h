/*
 * Builds a white button whose title and border share one blue; the caller still has to add the
 * tag, the tap target and the parent view, none of which is set here.
 */
#pragma once
// The payment account's secondary buttons: blue title and border on white.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Layer.h"

inline std::shared_ptr<platform::Button> outlinedButton(const platform::Rect& frame, const std::string& title) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setTitleForState(title);
    button->setBackgroundColor(platform::Color::white());
    button->setTitleColorForState(platform::Color::rgb(2, 163, 254));
    button->layer()->setBorderColor(platform::Color::rgb(2, 163, 254));
    button->layer()->setBorderWidth(1);
    return button;
}
