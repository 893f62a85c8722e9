#pragma once
// What a screen shows on the navigation bar: title or title view, left and
// right items, the back item for the screen above, and whether the back
// button is hidden. Changes reach the bar that shows the item.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"

namespace platform {

class NavigationItem {
public:
    const std::string& title() const { return title_; }
    void setTitle(const std::string& t) { title_ = t, changed(); }
    std::shared_ptr<View> titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> v) { titleView_ = std::move(v), changed(); }
    const std::string& prompt() const { return prompt_; }
    void setPrompt(const std::string& p) { prompt_ = p, changed(); }

    BarButtonItemPtr leftBarButtonItem() const { return left_.empty() ? nullptr : left_.front(); }
    void setLeftBarButtonItem(BarButtonItemPtr i);
    void setLeftBarButtonItemAnimated(BarButtonItemPtr i, bool) { setLeftBarButtonItem(std::move(i)); }
    const std::vector<BarButtonItemPtr>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<BarButtonItemPtr> items) { left_ = std::move(items), changed(); }
    BarButtonItemPtr rightBarButtonItem() const { return right_.empty() ? nullptr : right_.front(); }
    void setRightBarButtonItem(BarButtonItemPtr i);
    void setRightBarButtonItemAnimated(BarButtonItemPtr i, bool) { setRightBarButtonItem(std::move(i)); }
    // Right items run from the right edge inwards, as on the phone.
    const std::vector<BarButtonItemPtr>& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(std::vector<BarButtonItemPtr> items) { right_ = std::move(items), changed(); }
    BarButtonItemPtr backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(BarButtonItemPtr i) { back_ = std::move(i), changed(); }
    bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool h) { hidesBack_ = h, changed(); }
    void setHidesBackButtonAnimated(bool h, bool) { setHidesBackButton(h); }
    bool leftItemsSupplementBackButton() const { return supplementBack_; }
    void setLeftItemsSupplementBackButton(bool v) { supplementBack_ = v, changed(); }

    // Set by the bar that shows the item.
    std::function<void()> onChange;

private:
    void changed() {
        if (onChange) onChange();
    }
    std::string title_, prompt_;
    std::shared_ptr<View> titleView_;
    std::vector<BarButtonItemPtr> left_, right_;
    BarButtonItemPtr back_;
    bool hidesBack_ = false, supplementBack_ = false;
};

using NavigationItemPtr = std::shared_ptr<NavigationItem>;

}  // namespace platform
