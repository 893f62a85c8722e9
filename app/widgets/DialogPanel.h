#pragma once
// What the dialogs of the widgets share: the dialog view becomes a dim
// cover of the key window holding a white panel, built from the top down.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

namespace platform {
class Label;
}

class DialogPanel {
public:
    static constexpr double kWidth = 270;
    static constexpr double kKeyboardHeight = 216;
    DialogPanel(platform::View& cover, const std::string& title);
    double width() const { return kWidth; }
    // A view at the next place, `gap` points below the last one.
    void add(const std::shared_ptr<platform::View>& view, double gap = 0);
    // Nothing for an empty text.
    std::shared_ptr<platform::Label> addText(const std::string& text,
                                             platform::TextAlignment alignment = platform::TextAlignment::Center);
    // Cancel (index 0) and confirm (index 1) side by side at the foot; without
    // a confirm text the cancel button takes the whole foot.
    void addButtons(const std::string& cancel, const std::string& confirm, std::function<void(long)> tapped,
                    const char* confirmColour = "0091ea");
    // On the key window, over everything.
    void present(bool aboveKeyboard = false);
    // The cover over `bounds` with the panel centred in it, left where it is.
    void fitTo(const platform::Rect& bounds, bool aboveKeyboard = false);

private:
    platform::View& cover_;
    std::shared_ptr<platform::View> panel_;
    double y_ = 0;
};
