/*
 * Draws one character key and the balloon above it. The text and the shift state are kept apart:
 * updateChar, updateCharShift and shift change them and then let updateTitleState work out the
 * title. The balloon is built afresh by addPopup from the same two values and dropped by
 * removePopup.
 */
#include "QuorinPlugIn/base/NHChar.h"

#include "QuorinPlugIn/base/UIImagePBHelper.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

const platform::Color kKeyText = platform::Color::rgb(247, 247, 247);
const platform::Color kKeyFace = platform::Color::rgb(64, 66, 68);

}  // namespace

NHChar::NHChar(const platform::Rect& frame) : platform::Button(frame) {
    setUserInteractionEnabled(false);
    setExclusiveTouch(true);
    titleLabel()->setFont(platform::Font::fontWithNameSize("HelveticaNeue-Light", 20));
    setTitleColorForState(kKeyText, platform::ControlStateNormal);
    // Needs the frame set already, because the face is drawn at the size of the current bounds.
    addRoundCornerBackdround();
}

void NHChar::updateChar(const std::string& text) {
    if (text.empty()) return;
    chars_ = text;
    updateTitleState();
}

void NHChar::updateCharShift(const std::string& text, bool shift) {
    if (text.empty()) return;
    chars_ = text;
    isShift_ = shift;
    updateTitleState();
}

void NHChar::shift(bool value) {
    if (value == isShift_) return;
    isShift_ = value;
    updateTitleState();
}

void NHChar::updateTitleState() {
    // chars_ keeps the text as given and the case is applied just for the title, so shifting back
    // and forth loses nothing.
    const std::string title = isShift_ ? platform::Text::uppercase(chars_) : platform::Text::lowercase(chars_);
    if (platform::RunLoop::isMainThread()) {
        setTitleForState(title, platform::ControlStateNormal);
        return;
    }
    // Off the main thread the title is worked out now and set later on the main queue. The weak
    // pointer lets a key that was removed meanwhile go away.
    std::weak_ptr<NHChar> weak = std::static_pointer_cast<NHChar>(sharedView());
    platform::Dispatch::main().async([weak, title] {
        if (auto key = weak.lock()) key->setTitleForState(title, platform::ControlStateNormal);
    });
}

int NHChar::popupKind() const {
    // Compares the stored text, not the title, so "q" gets the same balloon when it shows as a
    // capital.
    if (chars_ == "q" || chars_ == "a") return 2;
    if (chars_ == "p" || chars_ == "l") return 0;
    return 1;
}

void NHChar::addPopup() {
    // A balloon that is already up stays, with the character it was made with.
    if (popup_) return;
    const int kind = popupKind();
    // The offset makes up for the lean, so the balloon's lower box stays over the key: its left
    // edge at 15, 25 or 35 less 16, 27 or 38 gives -1, -2 or -3 in the key's coordinates.
    const double offset = kind == 2 ? -16 : kind == 0 ? -38 : -27;
    popup_ = std::make_shared<platform::ImageView>(createKeytopImageWithKind(kind));
    // With the top at -71 the upper box stands above the key, and the lower box, which ends at 112
    // in the image, reaches down to 41, just past a key 39.25 high.
    popup_->setFrame({offset, -71, kBalloonWidth, kBalloonHeight});
    popup_->layer()->setShadowColor(platform::Color::white(0.1, 1));
    popup_->layer()->setShadowOffset({0, 3});
    popup_->layer()->setShadowOpacity(1);
    popup_->layer()->setShadowRadius(5);
    popup_->setClipsToBounds(false);
    auto label = std::make_shared<platform::Label>(platform::Rect{15, 11, 50, 60});
    label->setText(isShift_ ? platform::Text::uppercase(chars_) : platform::Text::lowercase(chars_));
    label->setFont(platform::Font::fontWithNameSize("HelveticaNeue-Light", 44));
    label->setTextColor(kKeyText);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setBackgroundColor(platform::Color::clear());
    label->setShadowColor(platform::Color::white());
    popup_->addSubview(label);
    addSubview(popup_);
}

void NHChar::removePopup() {
    if (!popup_) return;
    popup_->removeFromSuperview();
    popup_.reset();
}

std::shared_ptr<platform::Image> NHChar::createKeytopImageWithKind(int kind) {
    // Drawn as it shows: an upper box, a neck of two curves and a lower box
    // that leans towards the middle of the keyboard for the edge keys.
    auto ctx = platform::GraphicsContext::makeBitmap({kBalloonWidth, kBalloonHeight}, 0);
    // The lower box is 30 wide under an upper box from 15 to 65: kind 2 is flush left (15 to 45),
    // kind 1 centred (25 to 55) and kind 0 flush right (35 to 65).
    const double left = kind == 0 ? 35 : kind == 1 ? 25 : 15;
    const double right = left + 30;
    constexpr double pi = 3.14159265358979323846;
    ctx->beginPath();
    ctx->moveToPoint(15, 18);
    ctx->addArc(22, 18, 7, pi, 1.5 * pi, 0);
    ctx->addLineToPoint(58, 11);
    ctx->addArc(58, 18, 7, 1.5 * pi, 2 * pi, 0);
    ctx->addLineToPoint(65, 64);
    ctx->addCurveToPoint(65, 71, right, 82, right, 89);
    ctx->addLineToPoint(right, 105);
    ctx->addArc(right - 7, 105, 7, 0, 0.5 * pi, 0);
    ctx->addLineToPoint(left + 7, 112);
    ctx->addArc(left + 7, 105, 7, 0.5 * pi, pi, 0);
    ctx->addLineToPoint(left, 89);
    ctx->addCurveToPoint(left, 82, 15, 71, 15, 64);
    ctx->closePath();
    // The outline must be closed and made the clip before the gradient is drawn, or the gradient
    // would fill the image outside the balloon too.
    ctx->clip();
    ctx->drawLinearGradient({{platform::Color::white(0.25, 0.258), platform::Color::white(0.266, 1.0),
                              platform::Color::white(0.48, 0.48), platform::Color::white(0.48, 1.0)},
                             {}},
                            {0, 11}, {0, 112});
    return ctx->makeImage();
}

void NHChar::addRoundCornerBackdround() {
    auto face = UIImagePBHelper::pb_imageFromColor(kKeyFace);
    setBackgroundImageForState(UIImagePBHelper::pb_drawRectWithRoundCornerToSize(*face, 8, bounds().size),
                               platform::ControlStateNormal);
}
