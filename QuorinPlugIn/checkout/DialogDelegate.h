#pragma once
// What a dialog that takes the pay dialog's place asks of it on its way out:
// show its panel again, or leave the screen.
class DialogDelegate {
public:
    virtual ~DialogDelegate() = default;
    virtual void dismiss() = 0;
    virtual void remove() = 0;
};
