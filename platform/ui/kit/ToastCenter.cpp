#include "platform/ui/kit/ToastCenter.h"
#include "platform/ui/Notices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
constexpr double kPadding = 10;
constexpr double kSideMargin = 20;
constexpr double kMaxWidth = 280;

RunLoop::Duration seconds(double s) {
    return std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(s));
}

double angleOf(InterfaceOrientation o) {
    switch (o) {
    case InterfaceOrientation::PortraitUpsideDown: return std::numbers::pi;
    case InterfaceOrientation::LandscapeLeft: return -std::numbers::pi / 2;
    case InterfaceOrientation::LandscapeRight: return std::numbers::pi / 2;
    case InterfaceOrientation::Portrait: break;
    }
    return 0;
}

bool readAsWord(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(c, &status)) {
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_HANGUL: return U_SUCCESS(status);
    default: return false;
    }
}

// The message in a dark rounded panel, sized to the text.
std::shared_ptr<View> makeToast(const std::string& text, double visibleWidth) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(Font::systemFontOfSize(15));
    label->setTextColor(Color::white());
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    double maxText = std::min(kMaxWidth, visibleWidth - 2 * kSideMargin) - 2 * kPadding;
    Size fit = label->sizeThatFits({maxText, 10000});
    fit.width = std::min(std::ceil(fit.width), maxText);
    fit.height = std::ceil(fit.height);
    label->setFrame({kPadding, kPadding, fit.width, fit.height});
    auto panel = std::make_shared<View>(Rect{0, 0, fit.width + 2 * kPadding, fit.height + 2 * kPadding});
    panel->setBackgroundColor(Color::rgb(0, 0, 0, 0.8));
    panel->layer()->setCornerRadius(6);
    // A toast only tells; touches go to what lies below it.
    panel->setUserInteractionEnabled(false);
    LayoutCheck::allow(panel, LayoutCheck::MayCover, "a notice that floats over the page for a moment");
    panel->addSubview(label);
    return panel;
}
}  // namespace

ToastCenter& ToastCenter::defaultCenter() {
    static ToastCenter center;
    return center;
}

double ToastCenter::readingTime(const std::string& text) {
    // Blank-separated words, except that Chinese, Japanese and Korean are read
    // a character at a time: a sentence of them has no blanks and would
    // otherwise count as one word.
    std::size_t words = 0;
    bool inWord = false;
    std::u16string units = Text::utf16(text);
    for (int32_t i = 0; i < int32_t(units.size());) {
        UChar32 c;
        U16_NEXT(units.data(), i, int32_t(units.size()), c);
        if (readAsWord(c)) {
            ++words;
            inWord = false;
            continue;
        }
        // A mark of punctuation belongs to the word beside it.
        if (u_ispunct(c)) continue;
        bool blank = u_isUWhiteSpace(c);
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return std::max(1.0, 0.3 * static_cast<double>(words));
}

std::shared_ptr<View> ToastCenter::toastView() const { return view_ && view_->superview() ? view_ : nullptr; }

void ToastCenter::addMessage(const std::string& text) {
    // The queue, its timers and its views are the main thread's: a message from
    // a worker (a completion that tells the user something) touching them at
    // once raced the main loop and could leave a toast on screen for good, with
    // every later one queued behind it.
    if (!RunLoop::isMainThread()) {
        Log::system().warn("toast asked for off the main thread, handed to the main loop: {}", text);
        RunLoop::main().post([text] { defaultCenter().addMessage(text); });
        return;
    }
    queue_.push_back(text);
    if (!active_) showNext();
}

void ToastCenter::showNext() {
    while (!queue_.empty()) {
        auto window = Application::sharedApplication().keyWindow();
        if (window) break;
        // Nowhere to show it: say so rather than keep a queue nobody sees.
        Log::system().warn("toast not shown, there is no key window: {}", queue_.front());
        queue_.pop_front();
    }
    if (queue_.empty()) {
        active_ = false;
        return;
    }
    active_ = true;
    auto window = Application::sharedApplication().keyWindow();
    Rect area = window->bounds();
    double angle = angleOf(Application::sharedApplication().statusBarOrientation());
    bool sideways = std::abs(std::sin(angle)) > 0.5;
    // The visible area as the user holds the phone.
    double width = sideways ? area.height() : area.width();
    double height = sideways ? area.width() : area.height();
    view_ = makeToast(queue_.front(), width);
    Notices::told(queue_.front());
    // Three quarters down the area as the user sees it.
    AffineTransform turn = AffineTransform::rotation(angle);
    Point down = turn.apply(Point{0, height / 4});
    view_->setCenter({area.midX() + down.x, area.midY() + down.y});
    view_->setTransform(turn.scaled(2, 2));
    view_->setAlpha(0);
    window->addSubview(view_);

    std::uint64_t generation = ++generation_;
    auto shown = view_;
    double stay = readingTime(queue_.front());
    View::animateWithDurationAnimationsCompletion(
        kFadeSeconds,
        [shown, turn] {
            shown->setTransform(turn);
            shown->setAlpha(1);
        },
        [this, generation, stay, shown, turn](bool) {
            if (generation != generation_) return;
            pendingHide_ = RunLoop::main().schedule(seconds(stay), [this, generation, shown, turn] {
                pendingHide_ = 0;
                if (generation != generation_) return;
                View::animateWithDurationAnimationsCompletion(
                    kFadeSeconds,
                    [shown, turn] {
                        shown->setTransform(turn.scaled(0.5, 0.5));
                        shown->setAlpha(0);
                    },
                    [this, generation](bool) { finish(generation); });
            });
        });
}

void ToastCenter::finish(std::uint64_t generation) {
    if (generation != generation_) return;
    if (view_) view_->removeFromSuperview();
    view_.reset();
    if (!queue_.empty()) queue_.pop_front();
    showNext();
}

void ToastCenter::reset() {
    ++generation_;
    if (pendingHide_) RunLoop::main().cancel(pendingHide_);
    pendingHide_ = 0;
    if (view_) view_->removeFromSuperview();
    view_.reset();
    queue_.clear();
    active_ = false;
}

}  // namespace platform
