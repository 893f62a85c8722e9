#pragma once
// The look the wallet-mode screens share: the blue and grey of an action
// button, and the labels and buttons the code-built screens place.
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

namespace VesquinLook {

inline const platform::Color kBlue = platform::Color::rgb(1, 133, 208);
inline const platform::Color kGrey = platform::Color::rgb(219, 219, 219);

double screenWidth();
// The small phone's width, where the screens use smaller type.
bool isNarrowScreen();
// Blue and touchable, or grey and not.
void light(platform::Button& button, bool on);
// A centred label.
std::shared_ptr<platform::Label> centredLabel(const platform::Rect& frame, const std::string& text,
                                              const platform::Color& colour, const platform::Font& font);
// A custom button with a white title on the blue, rounded and clipped.
std::shared_ptr<platform::Button> blueButton(const platform::Rect& frame, const std::string& title, double radius);

}  // namespace VesquinLook
