#include "app/widgets/PelixProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TextLayout.h"

using namespace platform;

namespace {
constexpr double kToastInset = 20;
const Color kToastGrey = Color::rgb(0x31, 0x31, 0x31);
}  // namespace

PelixProgressView::PelixProgressView(const Rect& frame) : View(frame) { setUserInteractionEnabled(true); }

void PelixProgressView::initWithPureContent(const std::string& text) {
    setBackgroundColor(kToastGrey);
    layer()->setCornerRadius(8);
    const Font font = Font::systemFontOfSize(15);
    const double width = frame().size.width - 2 * kToastInset;
    Size measured = TextLayout::sizeWithFontConstrainedToSize(text, font, {width, 0});
    // A longer text needs the text's height plus 50 points; a frame made
    // higher already (the user context sizes its toasts by lines) stays.
    if (measured.height > font.lineHeight() * 1.5) {
        Rect f = frame();
        f.size.height = std::max(f.size.height, std::ceil(measured.height) + 50);
        setFrame(f);
    }
    label_ = std::make_shared<Label>(Rect{{kToastInset, 0}, {width, frame().size.height}});
    label_->setText(text);
    label_->setFont(font);
    label_->setTextColor(Color::white());
    label_->setTextAlignment(TextAlignment::Center);
    label_->setNumberOfLines(0);
    addSubview(label_);
}

void PelixProgressView::initWithLoadingContentFrame(const std::string& title, const Rect& frame) {
    setFrame(frame);
    setBackgroundColor(Color{0, 0, 0, 0.1});
    indicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    indicator_->setCenter({frame.size.width / 2, frame.size.height / 2 - 20});
    addSubview(indicator_);
    label_ = std::make_shared<Label>(Rect{{0, frame.size.height / 2 + 10}, {frame.size.width, 24}});
    label_->setText(title);
    label_->setFont(Font::systemFontOfSize(15));
    label_->setTextAlignment(TextAlignment::Center);
    addSubview(label_);
    startAnimation();
}

void PelixProgressView::startAnimation() {
    if (indicator_) indicator_->startAnimating();
}

void PelixProgressView::stopAnimation() {
    if (indicator_) indicator_->stopAnimating();
}

bool PelixProgressView::isAnimating() const { return indicator_ && indicator_->isAnimating(); }
