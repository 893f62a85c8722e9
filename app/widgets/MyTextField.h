#pragma once
// A text field whose text and editing areas are inset from its sides.
#include "platform/ui/TextField.h"

class MyTextField : public platform::TextField {
public:
    static constexpr double kInset = 10;
    using platform::TextField::TextField;
    const char* className() const override { return "MyTextField"; }
    platform::Rect textRectForBounds(const platform::Rect& bounds) const override;
};
