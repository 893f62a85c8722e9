/*
 * Fills one view in one of three ways, each through its own init method: a text toast, a HUD with
 * a turning image, or a panel with a progress ring. Which members are set afterwards tells the
 * kinds apart: hud_ and spinner_ belong to the loading kind, panel_ and the ring layers to the
 * circular one. The update and animation methods test these pointers and do nothing for a kind
 * they do not apply to.
 */
#include "app/widgets/PelixProgressView.h"
#include "platform/ui/Notices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/Animation.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;

namespace {
constexpr double kToastInset = 20;
const Color kToastGrey = Color::rgb(0x31, 0x31, 0x31);
const Color kCover{0, 0, 0, 0.1};
constexpr double kPanelWidth = 220, kPanelHeight = 160, kRingSize = 40, kRingTop = 30, kTitleGap = 12;

// A white three-quarter ring on clear ground: the image that turns.
ImagePtr spinnerImage() {
    // Radius 15 plus half the line width reaches 16.5 from the centre at 18.5, which leaves 2
    // points free at each edge so that the stroke is not cut off.
    auto ctx = GraphicsContext::makeBitmap({37, 37}, 0);
    ctx->setStrokeColor(Color::white());
    ctx->setLineWidth(3);
    ctx->setLineCap(LineCap::Round);
    ctx->addPath(BezierPath::bezierPathWithArcCenterRadiusStartAngleEndAngleClockwise({18.5, 18.5}, 15, 0,
                                                                                      1.5 * std::numbers::pi, true));
    ctx->strokePath();
    return ctx->makeImage();
}

std::shared_ptr<ShapeLayer> ringLayer(const Color& colour) {
    auto layer = ShapeLayer::layer();
    layer->setFrame({0, 0, kRingSize, kRingSize});
    const double half = kRingSize / 2;
    // The full turn starts at the top and runs clockwise, so a strokeEnd of 0.25 ends at three
    // o'clock. The radius is 2 less than half the box, which keeps the 3-point stroke inside it.
    layer->path = BezierPath::bezierPathWithArcCenterRadiusStartAngleEndAngleClockwise(
        {half, half}, half - 2, -std::numbers::pi / 2, 1.5 * std::numbers::pi, true);
    layer->fillColor.reset();
    layer->strokeColor = colour;
    layer->lineWidth = 3;
    layer->lineCap = LineCap::Round;
    return layer;
}

}  // namespace

PelixProgressView::PelixProgressView(const Rect& frame) : View(frame) { setUserInteractionEnabled(true); }

PelixProgressView::~PelixProgressView() = default;

void PelixProgressView::initWithPureContent(const std::string& text) {
    platform::Notices::told(text);
    setBackgroundColor(kToastGrey);
    layer()->setCornerRadius(8);
    const Font font = Font::systemFontOfSize(15);
    const double width = frame().size.width - 2 * kToastInset;
    Size measured = TextLayout::sizeWithFontConstrainedToSize(text, font, {width, 0});
    // A longer text needs the text's height plus 50 points; a frame made
    // higher already (the user context sizes its toasts by lines) stays.
    if (measured.height > font.lineHeight() * 1.5) {
        Rect f = frame();
        // A text measured at 54 points makes a frame of height 60 grow to 104, while one of height
        // 120 stays.
        f.size.height = std::max(f.size.height, std::ceil(measured.height) + 50);
        setFrame(f);
    }
    // Made only now because the label takes the view's final height.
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
    setBackgroundColor(kCover);
    // `frame` is in the parent's coordinates; the HUD lies inside this view and so starts at 0, 0.
    hud_ = std::make_shared<ProgressHUD>(Rect{{0, 0}, frame.size});
    spinner_ = std::make_shared<ImageView>(spinnerImage());
    hud_->setCustomView(spinner_);
    hud_->setMode(ProgressHUDMode::CustomView);
    hud_->setLabelText(title);
    addSubview(hud_);
    hud_->show(true);
    // Has to come after spinner_ is set, as startAnimation() returns at once without it.
    startAnimation();
}

void PelixProgressView::initWithCircularContentFrame(const std::string& title, const Rect& frame) {
    setFrame(frame);
    setBackgroundColor(kCover);
    panel_ = std::make_shared<View>(Rect{0, 0, kPanelWidth, kPanelHeight});
    panel_->setBackgroundColor(kToastGrey);
    panel_->layer()->setCornerRadius(8);
    ring_ = std::make_shared<View>(Rect{(kPanelWidth - kRingSize) / 2, kRingTop, kRingSize, kRingSize});
    ring_->setAccessibilityLabel("progress");
    ringTrack_ = ringLayer(Color::white(1, 0.25));
    ringBar_ = ringLayer(Color::white());
    // The bar starts empty, and it is added after the track so that it is drawn on top of it.
    ringBar_->setStrokeEnd(0);
    ring_->layer()->addSublayer(ringTrack_);
    ring_->layer()->addSublayer(ringBar_);
    panel_->addSubview(ring_);
    label_ = std::make_shared<Label>(Rect{});
    label_->setFont(Font::systemFontOfSize(15));
    label_->setTextColor(Color::white());
    label_->setNumberOfLines(0);
    panel_->addSubview(label_);
    addSubview(panel_);
    // The label has an empty frame until this call, which sets its text and lays out the panel. It
    // relies on panel_ and label_ being set already.
    updateTitle(title);
}

void PelixProgressView::layoutCircularPanel() {
    const Font font = label_->font();
    const double width = kPanelWidth - 2 * kToastInset;
    Size measured = TextLayout::sizeWithFontConstrainedToSize(label_->text(), font, {width, 0});
    // The limit of one and a half lines lies between one line and two, so small differences in
    // measuring do not change the outcome.
    const bool oneLine = measured.height <= font.lineHeight() * 1.5;
    label_->setTextAlignment(oneLine ? TextAlignment::Center : TextAlignment::Left);
    const double top = kRingTop + kRingSize + kTitleGap;
    // An empty title still gets the height of one line.
    const double textHeight = std::max(std::ceil(measured.height), font.lineHeight());
    label_->setFrame({kToastInset, top, width, textHeight});
    // The text begins at 30 + 40 + 12 = 82. A text 18 high needs 82 + 18 + 30 = 130, so the panel
    // stays at 160; one 54 high makes it 166.
    const double height = std::max(kPanelHeight, top + textHeight + kRingTop);
    const Rect b = bounds();
    // In bounds of 320 x 568, a panel 160 high gets x = 50 and y = 284 - 64 - 80 = 140. A higher
    // panel grows equally up and down.
    panel_->setFrame({(b.width() - kPanelWidth) / 2, b.height() / 2 - 64 - height / 2, kPanelWidth, height});
}

void PelixProgressView::updateTitle(const std::string& title) {
    // Tests panel_ and not label_, because a toast has a label too; its text stays as it was.
    if (panel_) {
        label_->setText(title);
        layoutCircularPanel();
    }
    if (hud_) hud_->setLabelText(title);
}

void PelixProgressView::updateProgress(double progress) {
    if (!ringBar_) return;
    progress = std::clamp(progress, 0.0, 1.0);
    auto grow = BasicAnimation::animationWithKeyPath("strokeEnd");
    // Read before the new value is set further down, or the animation would run from the target to
    // itself. A call during a running animation starts from that animation's target, not from the
    // length on screen.
    grow->fromValue = ringBar_->strokeEnd();
    grow->toValue = progress;
    grow->setDuration(0.2);
    // The animation changes only what is shown while it runs; setting the layer's own value keeps
    // the ring at its new length afterwards. circularProgress() therefore returns the target at
    // once.
    ringBar_->setStrokeEnd(progress);
    ringBar_->addAnimationForKey(grow, "strokeEnd");
}

double PelixProgressView::circularProgress() const { return ringBar_ ? ringBar_->strokeEnd() : 0; }

void PelixProgressView::startAnimation() {
    if (!spinner_) return;
    // Clears a spin that is still running, so a repeated call starts one turn afresh.
    spinner_->layer()->removeAllAnimations();
    auto spin = BasicAnimation::animationWithKeyPath("transform.rotation.z");
    spin->fromValue = 0.0;
    spin->toValue = 2 * std::numbers::pi;
    spin->setDuration(1);
    // Constant speed, together with start and end angles that look the same, lets one turn run
    // into the next without a visible jerk.
    spin->setTimingFunction(TimingFunction::Linear);
    spin->setRepeatCount(Animation::RepeatForever);
    spinner_->layer()->addAnimationForKey(spin, kRotateAnimationKey);
}

void PelixProgressView::stopAnimation() {
    if (spinner_ && spinner_->layer()->animationForKey(kRotateAnimationKey))
        spinner_->layer()->removeAnimationForKey(kRotateAnimationKey);
}

bool PelixProgressView::isAnimating() const {
    return spinner_ && spinner_->layer()->animationForKey(kRotateAnimationKey) != nullptr;
}
