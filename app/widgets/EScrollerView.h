#pragma once
// A horizontal paging banner of pictures loaded by address, with a copy of
// the last picture before the list and of the first after it so that it
// wraps around, and a page indicator. It can advance itself every 3 s.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/ui/ScrollView.h"

class EMAsyncImageView;
namespace platform {
class PageControl;
}

class EScrollerViewDelegate {
public:
    virtual ~EScrollerViewDelegate() = default;
    // `position` is 1-based in the list of pictures.
    virtual void EScrollerViewDidClicked(std::size_t /*position*/) {}
};

class EScrollerView : public platform::View, public platform::ScrollViewDelegate {
public:
    static std::shared_ptr<EScrollerView> initWithFrameRectImageArrayWithTimer(const platform::Rect& frame,
                                                                               std::vector<std::string> images,
                                                                               bool withTimer);
    // The same with the page timer started at once.
    static std::shared_ptr<EScrollerView> initWithFrameRectImageArray(const platform::Rect& frame,
                                                                      std::vector<std::string> images);
    explicit EScrollerView(const platform::Rect& frame) : View(frame) {}
    ~EScrollerView() override;
    const char* className() const override { return "EScrollerView"; }

    std::shared_ptr<EScrollerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<EScrollerViewDelegate> d) { delegate_ = std::move(d); }

    void startTimer();
    void stopTimer();
    bool isTimerRunning() const { return timer_ && timer_->isValid(); }

    const std::vector<std::string>& imageArray() const { return images_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scroll_; }
    // The picture at page p of the strip (0 is the copy of the last).
    const std::shared_ptr<EMAsyncImageView>& pageImage(std::size_t p) const { return pages_.at(p); }
    // 0-based position of the picture shown.
    std::size_t currentPage() const { return current_; }

    void scrollViewDidEndDecelerating(platform::ScrollView&) override { settlePage(); }
    void scrollViewDidEndScrollingAnimation(platform::ScrollView&) override { settlePage(); }

private:
    void build();
    void advance();
    void settlePage();

    std::vector<std::string> images_;
    std::vector<std::shared_ptr<EMAsyncImageView>> pages_;
    std::shared_ptr<platform::ScrollView> scroll_;
    std::shared_ptr<platform::PageControl> pageControl_;
    std::shared_ptr<platform::Timer> timer_;
    std::weak_ptr<EScrollerViewDelegate> delegate_;
    std::size_t current_ = 0;
};
