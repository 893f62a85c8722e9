#pragma once
// A dimming overlay with a spinner over a view, which takes no touches while
// it is covered. Nested shows are counted; the last hide uncovers.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
}

class DavedLoadingBar : public platform::View {
public:
    DavedLoadingBar();
    const char* className() const override { return "DavedLoadingBar"; }

    void show(const std::shared_ptr<platform::View>& view);
    void showWithBgColorWithAlpha(const std::shared_ptr<platform::View>& view, const platform::Color& color,
                                  double alpha);
    void hide();
    // "gray": a small grey spinner; anything else a small white one.
    void setDisplayStyle(const std::string& style);

    std::shared_ptr<platform::ActivityIndicatorView> indicator() const { return indicator_; }
    std::shared_ptr<platform::View> parentView() const { return parentView_.lock(); }
    int showCount() const { return count_; }

private:
    std::shared_ptr<platform::ActivityIndicatorView> indicator_;
    std::weak_ptr<platform::View> parentView_;
    int count_ = 0;
    bool parentTouches_ = true;
};
