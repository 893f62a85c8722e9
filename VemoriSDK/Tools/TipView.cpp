#include "VemoriSDK/Tools/TipView.h"

#include "VemoriSDK/Tools/ResolutionMatchingUtil.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

std::shared_ptr<TipView> TipView::make(const Rect& frame) { return std::make_shared<TipView>(frame); }

TipView::TipView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::clear());
    bgImageView_ = std::make_shared<ImageView>(Rect{});
    bgImageView_->setBackgroundColor(Color::clear());
    tipLabel_ = std::make_shared<Label>(Rect{});
    tipLabel_->setTextColor(Color::white());
    tipLabel_->setFont(ResolutionMatchingUtil::autoFontSize(11));
    addSubview(bgImageView_);
    addSubview(tipLabel_);
}

void TipView::setContent(const std::string& text) {
    using R = ResolutionMatchingUtil;
    const double w = R::getSizeOfLabelLabelFontBaseWidthBaseHeigh(text, 11, 0, R::autoSizeScaleY(15)).width;
    auto bubble = VMFrameUtil::imageWithName("main_mic_bubbles");
    if (bubble)
        bubble = bubble->resizableImageWithCapInsets(
            {R::autoSizeScaleY(8), R::autoSizeScaleX(20), R::autoSizeScaleY(22), R::autoSizeScaleX(21)});
    const Point middle{bounds().size.width / 2, bounds().size.height / 2};
    bgImageView_->setImage(bubble);
    bgImageView_->setFrame({0, 0, w + 20, R::autoSizeScaleY(31)});
    bgImageView_->setCenter(middle);
    tipLabel_->setText(text);
    tipLabel_->setFrame({0, 0, w, R::autoSizeScaleY(15)});
    tipLabel_->setCenter({middle.x, middle.y - 3});
}
