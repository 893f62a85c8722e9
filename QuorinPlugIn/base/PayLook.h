#pragma once
// The colours the payment screens share, and the width they lay out to.
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"

namespace PayLook {

// An action button that can be touched, and one that cannot yet.
inline const platform::Color kBlue = platform::Color::rgb(1, 133, 208);
inline const platform::Color kGrey = platform::Color::rgb(219, 219, 219);
// Typed text, dark captions, grey-blue captions and a field's hint.
inline const platform::Color kInk = platform::Color::rgb(19, 37, 46);
inline const platform::Color kDark = platform::Color::rgb(20, 37, 46);
inline const platform::Color kGreyBlue = platform::Color::rgb(90, 97, 100);
inline const platform::Color kHint = platform::Color::rgb(136, 136, 136);
// The bank lists' chosen tab and the others.
inline const platform::Color kChosenTab = platform::Color::rgb(2, 163, 254);
inline const platform::Color kOtherTab = platform::Color::rgb(174, 175, 175);

inline double screenWidth() { return platform::Screen::mainScreen().bounds().width(); }

}  // namespace PayLook
