#pragma once
// A single-choice group of round-cornered buttons, two to a row, that grows
// its own frame to hold them. Nothing is picked at first; picking another
// button colours it, restores the previous one and tells the delegate.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Control;
}  // namespace platform

class RVRadioButtonGroup;

class RVRadioButtonGroupDelegate {
public:
    virtual ~RVRadioButtonGroupDelegate() = default;
    virtual void onRVRadioButtonSelected(RVRadioButtonGroup& group) = 0;
};

class RVRadioButtonGroup : public platform::View {
public:
    static constexpr double kButtonHeight = 30;
    static constexpr double kGap = 10;

    // initWithFrame:titleArray: (the frame's height may be 0).
    RVRadioButtonGroup(const platform::Rect& frame, const std::vector<std::string>& titles);
    const char* className() const override { return "RVRadioButtonGroup"; }

    // -1 until the user picks a button.
    long selectedIndex() const { return selectedIndex_; }
    void setDelegate(std::weak_ptr<RVRadioButtonGroupDelegate> d) { delegate_ = std::move(d); }
    const std::vector<std::shared_ptr<platform::Button>>& buttons() const { return buttons_; }

private:
    void picked(platform::Control& sender);
    static void paint(platform::Button& button, bool selected);

    std::vector<std::shared_ptr<platform::Button>> buttons_;
    long selectedIndex_ = -1;
    std::weak_ptr<RVRadioButtonGroupDelegate> delegate_;
};
