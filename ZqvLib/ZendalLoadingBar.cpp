#include "ZqvLib/ZendalLoadingBar.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

using namespace platform;

namespace {
const RegisterView<ZendalLoadingBar> registeredZendalLoadingBar("ZendalLoadingBar");
}

ZendalLoadingBar::ZendalLoadingBar()
    : indicator_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge)) {}

void ZendalLoadingBar::coverParent(const std::shared_ptr<View>& view) {
    setCenter(view->center());
    setFrame(Rect{0, 0, view->frame().width(), Screen::mainScreen().bounds().height()});
    parentView_ = view;
    ordiInteration_ = view->isUserInteractionEnabled();
    view->setUserInteractionEnabled(false);
}

void ZendalLoadingBar::showWithAlpha(const std::shared_ptr<View>& view, double alpha) {
    if (!view) return;
    Log::system().debug("loading bar over a view {} high on a screen {} high", view->frame().height(),
                        Screen::mainScreen().bounds().height());
    if (showTimes_ == 0) {
        coverParent(view);
        setBackgroundColor(Color::clear());
        setAlpha(1);
        auto dim = std::make_shared<View>(frame());
        dim->setBackgroundColor(Color::black());
        dim->setAlpha(alpha);
        setUserInteractionEnabled(false);
        auto box = std::make_shared<View>(Rect{(frame().width() - 230) / 2, frame().height() / 2 - 30, 230, 60});
        box->setBackgroundColor(Color::black());
        box->setAlpha(0.7);
        box->layer()->setCornerRadius(4);
        box->setClipsToBounds(true);
        if (!gifImageView_) gifImageView_ = std::make_shared<ImageView>(Rect{15, 14, 34, 34});
        if (gifArray_.empty())
            for (int i = 1; i <= 6; ++i) gifArray_.push_back(Image::named("ZqvLib.Bundle/cop0" + std::to_string(i)));
        gifImageView_->setAnimationImages(gifArray_);
        gifImageView_->setAnimationDuration(0.8);
        gifImageView_->startAnimating();
        auto label = std::make_shared<Label>(Rect{gifImageView_->frame().maxX() - 10, 0, 200, 60});
        label->setFont(Font::boldSystemFontOfSize(14));
        label->setTextAlignment(TextAlignment::Center);
        label->setText("正在加载中，请稍候...");
        label->setTextColor(Color::white());
        label->setBackgroundColor(Color::clear());
        box->addSubview(gifImageView_);
        box->addSubview(label);
        addSubview(box);
        addSubview(dim);  // over the box, as the wallet has always drawn it
        view->addSubview(sharedView());
    }
    ++showTimes_;
}

void ZendalLoadingBar::showWithBgColorWithAlpha(const std::shared_ptr<View>& view, const Color& color, double alpha) {
    if (!view) return;
    if (showTimes_ == 0) {
        coverParent(view);
        setBackgroundColor(color);
        setAlpha(alpha);
        indicator_->setCenter(Point{frame().width() / 2, frame().height() / 2});
        indicator_->startAnimating();
        addSubview(indicator_);
        view->addSubview(sharedView());
    }
    ++showTimes_;
}

void ZendalLoadingBar::hide() {
    if (showTimes_ == 1) {
        if (gifImageView_) {
            if (gifImageView_->isAnimating()) gifImageView_->stopAnimating();
            gifImageView_->removeFromSuperview();
        }
        if (indicator_->isAnimating()) indicator_->stopAnimating();
        indicator_->removeFromSuperview();
        removeFromSuperview();
        auto rest = subviews();
        for (auto& v : rest) v->removeFromSuperview();
        if (parentView_) parentView_->setUserInteractionEnabled(ordiInteration_);
        parentView_.reset();
    }
    showTimes_ = std::max(0, showTimes_ - 1);
}

void ZendalLoadingBar::setDisplayStyle(const std::optional<std::string>& style) {
    indicator_->setActivityIndicatorViewStyle(style == std::optional<std::string>("gray") ? ActivityIndicatorViewStyle::Gray
                                                                                         : ActivityIndicatorViewStyle::WhiteLarge);
}
