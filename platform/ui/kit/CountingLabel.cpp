/*
 * Drives a number shown in a label from one value to another. Starting a count stores both ends,
 * the duration and the start time, then a repeating timer recomputes the value from the clock, so
 * a late tick does not slow the count. The value goes through the easing curve and then the format
 * to become text. The timer doubles as the counting state: without one, the current value is the
 * end value.
 */
#include "platform/ui/kit/CountingLabel.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Animation.h"

namespace platform {

namespace {

// Each curve maps 0 to 0 and 1 to 1. EaseInOut joins two cubic halves: t = 0.25 doubles to 0.5 and
// gives 0.5 * 0.125 = 0.0625, and t = 0.75 doubles to 1.5 and gives 0.5 * (2 - 0.125) = 0.9375.
double ease(CountingMethod m, double t) {
    const double rate = 3;
    switch (m) {
        case CountingMethod::Linear: return t;
        case CountingMethod::EaseIn: return std::pow(t, rate);
        case CountingMethod::EaseOut: return 1 - std::pow(1 - t, rate);
        case CountingMethod::EaseInOut:
            t *= 2;
            return t < 1 ? 0.5 * std::pow(t, rate) : 0.5 * (2 - std::pow(2 - t, rate));
    }
    return t;
}

}  // namespace

CountingLabel::~CountingLabel() { stop(); }

void CountingLabel::setFormat(std::string f) {
    format_ = std::move(f);
    setText(textForValue(currentValue()));
}

std::string CountingLabel::textForValue(double v) const {
    if (formatBlock_) return formatBlock_(v);
    // The one conversion of the format: an integer one gets the value as a
    // long long whatever length it names, a floating one as a double.
    for (std::size_t i = 0; i + 1 < format_.size(); ++i) {
        if (format_[i] != '%') continue;
        // "%%" stands for a plain percent sign, so both characters are passed over in the search
        // for the conversion.
        if (format_[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::string flags;
        while (j < format_.size() && std::string("0123456789.-+ #lh").find(format_[j]) != std::string::npos) {
            // Length letters are left out because the pattern gets its own: "%05ld" keeps the
            // flags "05" and becomes "%05lld".
            if (format_[j] != 'l' && format_[j] != 'h') flags += format_[j];
            ++j;
        }
        if (j >= format_.size()) break;
        char conversion = format_[j];
        // Only the conversion itself goes through snprintf, so the doubled percent signs around it
        // are halved here: "%d%%" shows 50 as "50%".
        auto unescape = [](std::string t) {
            for (std::size_t k = t.find("%%"); k != std::string::npos; k = t.find("%%", k + 1)) t.erase(k, 1);
            return t;
        };
        std::string head = unescape(format_.substr(0, i)), tail = unescape(format_.substr(j + 1));
        char buffer[128];
        if (std::string("diux").find(conversion) != std::string::npos) {
            std::string pattern = "%" + flags + "ll" + conversion;
            // The cast cuts toward zero, so 2.9 shows as 2 until the count reaches 3.
            std::snprintf(buffer, sizeof buffer, pattern.c_str(), static_cast<long long>(v));
        } else if (std::string("feEgG").find(conversion) != std::string::npos) {
            std::string pattern = "%" + flags + conversion;
            std::snprintf(buffer, sizeof buffer, pattern.c_str(), v);
        } else {
            break;
        }
        return head + buffer + tail;
    }
    return format_;
}

double CountingLabel::currentValue() const {
    if (!timer_) return to_;
    double t = duration_ > 0 ? std::clamp((currentMediaTime() - start_) / duration_, 0.0, 1.0) : 1;
    return from_ + ease(method_, t) * (to_ - from_);
}

void CountingLabel::countFromToWithDuration(double from, double to, double duration) {
    // Ends a running count without calling its completion. Callers that start from the current
    // value have read it before this point, as an argument.
    stop();
    from_ = from;
    to_ = to;
    duration_ = duration;
    start_ = currentMediaTime();
    // With no time to count, the end value shows at once and the completion runs before this call
    // returns.
    if (duration <= 0) {
        setText(textForValue(to));
        if (completion_) completion_();
        return;
    }
    setText(textForValue(from));
    // The timer's block holds the label weakly, so a running count does not keep it alive.
    // shared_from_this needs a label owned by a shared_ptr.
    std::weak_ptr<CountingLabel> weak = std::static_pointer_cast<CountingLabel>(shared_from_this());
    timer_ = Timer::scheduled(std::chrono::milliseconds(1000 / 30), true, [weak](Timer&) {
        if (auto self = weak.lock()) self->tick();
    }, true);
}

void CountingLabel::tick() {
    bool finished = currentMediaTime() - start_ >= duration_;
    // The last step shows the end value itself, not one computed through the curve.
    setText(textForValue(finished ? to_ : currentValue()));
    if (!finished) return;
    // The timer goes before the completion runs, so a completion can start the next count without
    // having it stopped here.
    stop();
    if (completion_) completion_();
}

void CountingLabel::stop() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

}  // namespace platform
