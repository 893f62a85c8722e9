#pragma once
// The name-and-icon button that fills a module tile: a 30 x 30 image in the
// middle of a 53-point block (icon, 10-point gap, 13-point title) centred in
// the button, the title at the foot of the block.
#include "platform/ui/Button.h"

class SDHomeGridViewListItemViewButton : public platform::Button {
public:
    explicit SDHomeGridViewListItemViewButton(const platform::Rect& frame);
    const char* className() const override { return "SDHomeGridViewListItemViewButton"; }
    void layoutSubviews() override;
};
