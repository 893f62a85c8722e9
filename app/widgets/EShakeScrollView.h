#pragma once
// A vertical one-line ticker: its texts with a copy of the last before them
// and of the first after them, so that it wraps around. It starts on the
// first text and a repeating 3 s timer, started when it is made, scrolls it
// one text on.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/ui/ScrollView.h"

namespace platform {
class Label;
}

class EShakeScrollerViewDelegate {
public:
    virtual ~EShakeScrollerViewDelegate() = default;
    // `position` is 1-based in the list of texts.
    virtual void EShakeScrollerViewDidClicked(std::size_t /*position*/) {}
};

class EShakeScrollView : public platform::View, public platform::ScrollViewDelegate {
public:
    // Font size in points; centred or left-aligned; colour "RRGGBB".
    static std::shared_ptr<EShakeScrollView> initWithFrameRectTitleArrayWithFontWithAligmentWithTitleColor(
        const platform::Rect& frame, std::vector<std::string> titles, double fontSize, bool centred,
        const std::string& colour);
    // 12-point "0091ea" texts, centred.
    static std::shared_ptr<EShakeScrollView> initWithFrameRectTitleArray(const platform::Rect& frame,
                                                                         std::vector<std::string> titles);
    explicit EShakeScrollView(const platform::Rect& frame) : View(frame) {}
    ~EShakeScrollView() override;
    const char* className() const override { return "EShakeScrollView"; }

    std::shared_ptr<EShakeScrollerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<EShakeScrollerViewDelegate> d) { delegate_ = std::move(d); }

    void startTimer();
    void stopTimer();
    bool isTimerRunning() const { return timer_ && timer_->isValid(); }

    const std::vector<std::string>& titleArray() const { return titles_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scroll_; }
    // 0-based position of the text shown.
    std::size_t currentLine() const { return current_; }

    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override { settleLine(); }

private:
    void build(double fontSize, bool centred, const std::string& colour);
    void advance();
    void settleLine();

    std::vector<std::string> titles_;
    std::shared_ptr<platform::ScrollView> scroll_;
    std::shared_ptr<platform::Timer> timer_;
    std::weak_ptr<EShakeScrollerViewDelegate> delegate_;
    std::size_t current_ = 0;
};
