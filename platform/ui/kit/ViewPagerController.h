#pragma once
// A view pager with a tab strip: a horizontal strip of tab views (from the
// data source) over or under a content area showing the content screen of
// the active tab. It asks its delegate for option values and component
// colours, each request carrying the pager's own default, and tells it when
// the active tab changes. Tapping a tab or swiping the content changes tabs.
// A screen usually derives from it and is its own data source and delegate.
#include <memory>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace platform {

enum class ViewPagerOption {
    TabHeight,                 // 44
    TabOffset,                 // 56: space before the first tab
    TabWidth,                  // 128
    TabLocation,               // 1: the strip on top of the content
    StartFromTab,              // 0: the tab selected when the pager sets itself up
    CenterCurrentTab,          // 0
    FixFormerTabsPositions,    // 0
    FixLatterTabsPositions,    // 0
    IndicatorAsImage,          // 0: asked when the colours are reloaded
    IndicatorTriangleHeight,   // 0: likewise
};
enum class ViewPagerComponent { Indicator, TabsView, Content };

class ViewPagerController;

class ViewPagerDataSource {
public:
    virtual ~ViewPagerDataSource() = default;
    virtual std::size_t numberOfTabsForViewPager(ViewPagerController&) = 0;
    virtual std::shared_ptr<View> viewPagerViewForTabAtIndex(ViewPagerController&, std::size_t index) = 0;
    virtual std::shared_ptr<ViewController> viewPagerContentViewControllerForTabAtIndex(ViewPagerController&,
                                                                                        std::size_t) {
        return nullptr;
    }
    // For pages that are plain views.
    virtual std::shared_ptr<View> viewPagerContentViewForTabAtIndex(ViewPagerController&, std::size_t) { return nullptr; }
};

class ViewPagerDelegate {
public:
    virtual ~ViewPagerDelegate() = default;
    virtual void viewPagerDidChangeTabToIndex(ViewPagerController&, std::size_t) {}
    virtual double viewPagerValueForOptionWithDefault(ViewPagerController&, ViewPagerOption, double value) { return value; }
    virtual Color viewPagerColorForComponentWithDefault(ViewPagerController&, ViewPagerComponent, Color color) {
        return color;
    }
};

class ViewPagerController : public ViewController {
public:
    ViewPagerController() = default;
    const char* className() const override { return "ViewPagerController"; }

    std::weak_ptr<ViewPagerDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<ViewPagerDataSource> d) { dataSource_ = std::move(d); }
    std::weak_ptr<ViewPagerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ViewPagerDelegate> d) { delegate_ = std::move(d); }

    // Rebuilds the tabs and contents from the data source.
    void reloadData();
    void reloadColors();
    void selectTabAtIndex(std::size_t index);
    std::size_t activeTabIndex() const { return active_; }
    std::size_t numberOfTabs() const { return tabs_.size(); }
    std::shared_ptr<View> tabViewAtIndex(std::size_t i) const;
    std::shared_ptr<ScrollView> tabsView() const { return tabsView_; }
    std::shared_ptr<View> contentView() const { return contentView_; }
    std::shared_ptr<View> indicatorView() const { return indicator_; }
    double valueForOption(ViewPagerOption option) const;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void layoutPager();
    void show(std::size_t index, bool notify);
    Color colorFor(ViewPagerComponent c, Color fallback);

    std::weak_ptr<ViewPagerDataSource> dataSource_;
    std::weak_ptr<ViewPagerDelegate> delegate_;
    std::shared_ptr<ScrollView> tabsView_;
    std::shared_ptr<View> contentView_, indicator_;
    std::vector<std::shared_ptr<View>> tabs_;      // the holders of the tab views
    std::vector<std::shared_ptr<ViewController>> screens_;
    std::vector<std::shared_ptr<View>> pages_;
    std::size_t active_ = 0;
    bool built_ = false;
};

}  // namespace platform
