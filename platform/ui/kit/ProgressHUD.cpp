/*
 * Shows a centred panel over a view, with rows chosen by the mode and by which texts are filled,
 * and fades it in and out. show and hide flip showing_ and raise generation_, which lets a
 * fade-out that finishes late see that it has been overtaken. Every completed hide ends in done,
 * which hides the view, removes it if asked and then tells the completion block and the delegate.
 * Setters store their value and ask for layout; layoutSubviews measures the visible rows and sizes
 * the panel around them.
 */
#include "platform/ui/kit/ProgressHUD.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Notices.h"

namespace platform {

namespace {
constexpr double kFade = 0.3;
constexpr double kRowGap = 4;  // between the panel's rows
}  // namespace

ProgressHUD::ProgressHUD(const std::shared_ptr<View>& view) : ProgressHUD(view ? view->bounds() : Rect{}) {}

ProgressHUD::ProgressHUD(const Rect& frame) : View(frame) { build(); }

void ProgressHUD::build() {
    setBackgroundColor(Color::clear());
    setOpaque(false);
    // Starts transparent and hidden; nothing is seen until show.
    setAlpha(0);
    setHidden(true);
    setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    panel_ = std::make_shared<View>();
    panel_->setBackgroundColor(Color::black().withAlpha(0.8));
    panel_->layer()->setCornerRadius(10);
    LayoutCheck::allow(panel_, LayoutCheck::MayCover, "a HUD lies over the view it covers while it shows");
    addSubview(panel_);
    indicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    indicator_->startAnimating();
    panel_->addSubview(indicator_);
    progressLabel_ = std::make_shared<Label>();
    progressLabel_->setTextColor(Color::white());
    progressLabel_->setFont(Font::boldSystemFontOfSize(14));
    progressLabel_->setTextAlignment(TextAlignment::Center);
    panel_->addSubview(progressLabel_);
    label_ = std::make_shared<Label>();
    label_->setTextColor(Color::white());
    label_->setFont(Font::boldSystemFontOfSize(16));
    label_->setTextAlignment(TextAlignment::Center);
    panel_->addSubview(label_);
    details_ = std::make_shared<Label>();
    details_->setTextColor(Color::white());
    details_->setFont(Font::boldSystemFontOfSize(12));
    details_->setTextAlignment(TextAlignment::Center);
    details_->setNumberOfLines(0);
    panel_->addSubview(details_);
    // Last, because setMode uses the indicator and the progress label, which must exist by then.
    setMode(ProgressHUDMode::Indeterminate);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedToAnimated(const std::shared_ptr<View>& view, bool animated) {
    if (!view) return nullptr;
    auto hud = std::make_shared<ProgressHUD>(view);
    hud->setRemoveFromSuperViewOnHide(true);
    view->addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(const std::shared_ptr<View>& view) {
    std::vector<std::shared_ptr<ProgressHUD>> out;
    if (!view) return out;
    for (auto& s : view->subviews())
        if (auto h = std::dynamic_pointer_cast<ProgressHUD>(s)) out.push_back(h);
    return out;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const std::shared_ptr<View>& view) {
    auto all = allHUDsForView(view);
    // The last HUD among the subviews is the topmost one.
    return all.empty() ? nullptr : all.back();
}

bool ProgressHUD::hideHUDForViewAnimated(const std::shared_ptr<View>& view, bool animated) {
    auto hud = HUDForView(view);
    if (!hud) return false;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

std::size_t ProgressHUD::hideAllHUDsForViewAnimated(const std::shared_ptr<View>& view, bool animated) {
    // The list is a copy, so a HUD that leaves the view during an unanimated hide does not disturb
    // the loop.
    auto all = allHUDsForView(view);
    for (auto& h : all) {
        h->setRemoveFromSuperViewOnHide(true);
        h->hide(animated);
    }
    return all.size();
}

// An id of 0 means that no delayed hide is pending.
void ProgressHUD::cancelDelayedHide() {
    if (delayedHide_) RunLoop::main().cancel(delayedHide_);
    delayedHide_ = 0;
}

// Cancels a pending delayed hide, so hideAfterDelay must be called after show, not before it. The
// new generation also disarms the completion of a fade-out still under way.
void ProgressHUD::show(bool animated) {
    cancelDelayedHide();
    ++generation_;
    // A HUD of text only is a toast: the user has been told it.
    if (mode_ == ProgressHUDMode::Text && !label_->text().empty()) Notices::told(label_->text());
    showing_ = true;
    setHidden(false);
    setNeedsLayout();
    if (animated) View::animateWithDurationAnimations(kFade, [this] { setAlpha(1); });
    else setAlpha(1);
}

void ProgressHUD::hide(bool animated) {
    cancelDelayedHide();
    // A HUD that is not showing is left alone, so a second hide does not run the completion block
    // and the delegate again.
    if (!showing_) return;
    showing_ = false;
    // If this hide takes generation 2 and a show during the fade makes it 3, the completion finds
    // 2 != 3 and leaves the HUD up.
    auto generation = ++generation_;
    std::weak_ptr<ProgressHUD> weak = std::static_pointer_cast<ProgressHUD>(shared_from_this());
    if (animated) {
        View::animateWithDurationAnimationsCompletion(kFade, [this] { setAlpha(0); }, [weak, generation](bool) {
            auto self = weak.lock();
            // Shown again meanwhile: that showing wins.
            if (self && self->generation_ == generation) self->done();
        });
    } else {
        setAlpha(0);
        done();
    }
}

// Replaces an earlier delayed hide rather than adding to it; a negative delay counts as 0. The
// weak pointer lets the HUD go away before the time comes.
void ProgressHUD::hideAfterDelay(bool animated, double delay) {
    cancelDelayedHide();
    std::weak_ptr<ProgressHUD> weak = std::static_pointer_cast<ProgressHUD>(shared_from_this());
    delayedHide_ = RunLoop::main().schedule(
        std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(std::max(0.0, delay))),
        [weak, animated] {
            if (auto self = weak.lock()) {
                // Cleared first, since hide would otherwise cancel the id of the call that is now
                // running.
                self->delayedHide_ = 0;
                self->hide(animated);
            }
        });
}

void ProgressHUD::done() {
    // Removal from the superview or a callback may drop the last owner, and members are still used
    // afterwards.
    auto keep = shared_from_this();
    setHidden(true);
    if (removeOnHide_) removeFromSuperview();
    if (completion_) completion_();
    if (auto d = delegate_.lock()) d->hudWasHidden(*this);
}

void ProgressHUD::setMode(ProgressHUDMode m) {
    mode_ = m;
    indicator_->setHidden(m != ProgressHUDMode::Indeterminate);
    progressLabel_->setHidden(m != ProgressHUDMode::Determinate);
    if (custom_) custom_->setHidden(m != ProgressHUDMode::CustomView);
    setNeedsLayout();
}

void ProgressHUD::setLabelText(const std::string& t) {
    // Covers a text changed while the toast is up; show reports the text that was set beforehand.
    // An unchanged text is not reported twice.
    if (showing_ && mode_ == ProgressHUDMode::Text && !t.empty() && t != label_->text()) Notices::told(t);
    label_->setText(t);
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(const std::string& t) {
    details_->setText(t);
    setNeedsLayout();
}

void ProgressHUD::setLabelFont(const Font& f) {
    label_->setFont(f);
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelFont(const Font& f) {
    details_->setFont(f);
    setNeedsLayout();
}

void ProgressHUD::setMargin(double m) {
    margin_ = m;
    setNeedsLayout();
}

void ProgressHUD::setXOffset(double x) {
    xOffset_ = x;
    setNeedsLayout();
}

void ProgressHUD::setYOffset(double y) {
    yOffset_ = y;
    setNeedsLayout();
}

void ProgressHUD::setMinSize(Size s) {
    minSize_ = s;
    setNeedsLayout();
}

void ProgressHUD::setProgress(double p) {
    // Out-of-range values are clamped and the figure is rounded: 0.456 reads "46%", 1.7 reads
    // "100%".
    progress_ = std::clamp(p, 0.0, 1.0);
    progressLabel_->setText(std::to_string(static_cast<int>(std::lround(progress_ * 100))) + "%");
    setNeedsLayout();
}

void ProgressHUD::setCustomView(std::shared_ptr<View> v) {
    if (custom_) custom_->removeFromSuperview();
    custom_ = std::move(v);
    if (custom_) panel_->addSubview(custom_);
    // Setting the same mode again gives the new view its right visibility and asks for layout.
    setMode(mode_);
}

void ProgressHUD::setColor(const Color& c) { panel_->setBackgroundColor(c); }

void ProgressHUD::layoutSubviews() {
    Rect b = bounds();
    // Limits text rows: with a view 320 wide and a margin of 20 they get at most 240, so text
    // alone makes the panel no wider than 280.
    double maxWidth = b.width() - 4 * margin_;
    std::vector<std::pair<View*, Size>> rows;
    // Hidden or empty views get no row, so they take neither height nor a gap.
    auto add = [&](View* v, Size s) {
        if (v && !v->isHidden() && s.width > 0 && s.height > 0) rows.emplace_back(v, s);
    };
    switch (mode_) {
        case ProgressHUDMode::Indeterminate: add(indicator_.get(), indicator_->sizeThatFits({})); break;
        case ProgressHUDMode::Determinate: add(progressLabel_.get(), progressLabel_->intrinsicContentSize()); break;
        // A custom view keeps the size it came with; it is not measured or narrowed.
        case ProgressHUDMode::CustomView: if (custom_) add(custom_.get(), custom_->bounds().size); break;
        case ProgressHUDMode::Text: break;
    }
    auto textSize = [&](Label& l) {
        if (l.text().empty()) return Size{};
        // The large height leaves wrapped text free to grow downwards.
        Size s = l.sizeThatFits({std::max(0.0, maxWidth), 10000});
        return Size{std::min(s.width, std::max(0.0, maxWidth)), s.height};
    };
    // Visibility is settled before add looks at it; otherwise a label hidden while empty would
    // stay out of the rows once it has text.
    label_->setHidden(label_->text().empty());
    details_->setHidden(details_->text().empty());
    add(label_.get(), textSize(*label_));
    add(details_.get(), textSize(*details_));

    double width = 0, height = 0;
    // Rows of 37 x 37 and 100 x 20 give a width of 100 and a height of 57, plus one gap of 4. With
    // margins of 20 the panel becomes 140 x 101, unless minSize_ asks for more.
    for (auto& [v, s] : rows) width = std::max(width, s.width), height += s.height;
    if (rows.size() > 1) height += kRowGap * static_cast<double>(rows.size() - 1);
    width = std::max(width + 2 * margin_, minSize_.width);
    height = std::max(height + 2 * margin_, minSize_.height);
    Rect panel(std::round((b.width() - width) / 2 + xOffset_), std::round((b.height() - height) / 2 + yOffset_), width,
               height);
    panel_->setFrame(panel);
    double contentHeight = 0;
    for (auto& [v, s] : rows) contentHeight += s.height;
    if (rows.size() > 1) contentHeight += kRowGap * static_cast<double>(rows.size() - 1);
    // A minimum size can make the panel taller than its rows need, so the rows are centred as a
    // block: 61 of content in a height of 161 starts at 50.
    double y = (height - contentHeight) / 2;
    for (auto& [v, s] : rows) {
        v->setFrame(Rect(std::round((width - s.width) / 2), std::round(y), s.width, s.height));
        y += s.height + kRowGap;
    }
}

// Turns to "hidden" as soon as hide is called, while the fade may still be running.
std::string ProgressHUD::outlineState() const { return showing_ ? "showing" : "hidden"; }

}  // namespace platform
