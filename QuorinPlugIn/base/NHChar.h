#pragma once
// A character key of the secure keyboard's letter layout. It takes no
// touches itself (the keyboard tracks the finger) and shows a balloon with
// its character while the finger is on it.
#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace platform {
class Image;
class ImageView;
}  // namespace platform

class NHChar : public platform::Button {
public:
    static constexpr double kBalloonWidth = 80, kBalloonHeight = 123;
    explicit NHChar(const platform::Rect& frame);
    const char* className() const override { return "NHChar"; }

    bool isShift() const { return isShift_; }
    const std::string& chars() const { return chars_; }
    // An empty text changes nothing.
    void updateChar(const std::string& text);
    void updateCharShift(const std::string& text, bool shift);
    void shift(bool shift);
    // The title: the text in capitals while shifted, else in small letters.
    void updateTitleState();

    void addPopup();
    void removePopup();
    bool hasPopup() const { return popup_ != nullptr; }
    const std::shared_ptr<platform::ImageView>& popup() const { return popup_; }
    // Balloon kind by character: 2 leans right (left edge keys), 0 leans left, 1 centred.
    int popupKind() const;
    static std::shared_ptr<platform::Image> createKeytopImageWithKind(int kind);
    void addRoundCornerBackdround();

private:
    bool isShift_ = false;
    std::string chars_;
    std::shared_ptr<platform::ImageView> popup_;
};
