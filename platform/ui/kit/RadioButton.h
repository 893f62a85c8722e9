#pragma once
// Radio buttons: buttons with a circular ring, a dot when selected, grouped
// so that one of a group is selected at a time. A touch up inside selects the
// button (the others of its group clear) before the button's own
// touch-up-inside actions run; the group hears the change.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Button.h"

namespace platform {

class RadioButton;

class RadioButtonGroup : public std::enable_shared_from_this<RadioButtonGroup> {
public:
    void addButton(const std::shared_ptr<RadioButton>& b);
    std::vector<std::shared_ptr<RadioButton>> buttons() const;
    std::shared_ptr<RadioButton> selectedButton() const;
    // -1 when none is selected.
    long selectedIndex() const;
    void selectButtonAtIndex(long index);
    void deselectAll();
    // Called after the selection changed by a touch or by selectButtonAtIndex.
    std::function<void(RadioButton& selected, long index)> onChange;

private:
    friend class RadioButton;
    void select(RadioButton* b, bool notify);
    std::vector<std::weak_ptr<RadioButton>> buttons_;
};

class RadioButton : public Button {
public:
    RadioButton();
    explicit RadioButton(const Rect& frame);
    const char* className() const override { return "RadioButton"; }

    std::shared_ptr<RadioButtonGroup> group() const { return group_.lock(); }
    // Selecting clears the others of the group.
    void setSelected(bool s) override;
    // The ring's colour and the dot's.
    void setIconColor(const Color& c);

    void touchesEndedWithEvent(const TouchSet& touches, const Event& event) override;

private:
    friend class RadioButtonGroup;
    void makeIcons();
    void setSelectedQuietly(bool s) { Button::setSelected(s); }
    std::weak_ptr<RadioButtonGroup> group_;
    Color iconColor_ = Color::systemBlue();
};

}  // namespace platform
