#pragma once
// Pages side by side under a row of tab titles: each page item is a tab name
// and the page's view. Tapping a title or swiping pages moves the indicator.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"

namespace platform {

class Button;

struct TabPageItem {
    std::string tabName;
    std::shared_ptr<View> view;
};

struct TabPageScrollViewParameter {
    double tabHeight = 40;
    double indicatorHeight = 2;  // 0: no indicator
};

class TabPageScrollView : public View, public ScrollViewDelegate {
public:
    TabPageScrollView(std::vector<TabPageItem> items, TabPageScrollViewParameter parameter);
    const char* className() const override { return "TabPageScrollView"; }

    std::size_t selectedIndex() const { return selected_; }
    void selectTab(std::size_t index, bool animated = false);
    const std::vector<std::shared_ptr<Button>>& tabButtons() const { return buttons_; }
    const std::shared_ptr<ScrollView>& pageScrollView() const { return pages_; }
    const std::shared_ptr<View>& indicator() const { return indicator_; }
    const std::vector<TabPageItem>& items() const { return items_; }

    void layoutSubviews() override;
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;

private:
    std::vector<TabPageItem> items_;
    TabPageScrollViewParameter parameter_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::shared_ptr<ScrollView> pages_;
    std::shared_ptr<View> indicator_;
    std::size_t selected_ = 0;
    bool built_ = false;
};

}  // namespace platform
