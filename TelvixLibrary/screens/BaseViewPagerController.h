#pragma once
// Base of the module's tabbed screens on the view pager: one tab a title,
// the titles in the bar font, white unless selected, the tab strip 36 high
// on dark blue. It also builds the video screens' navigation bar: white bar
// items, the back and gift buttons and the hidden bar logo.
#include <memory>
#include <string>
#include <vector>

#include "TelvixLibrary/UIViewControllerTelvix.h"
#include "platform/ui/Font.h"
#include "platform/ui/kit/ViewPagerController.h"

namespace platform {
class Label;
}

class BaseViewPagerController : public platform::ViewPagerController,
                                public platform::ViewPagerDataSource,
                                public platform::ViewPagerDelegate,
                                public UIViewControllerTelvix {
public:
    static constexpr const char* kClassName = "BaseViewPagerController";
    // The navigation bar's logo view; the video home removes it when the module is left.
    static constexpr long kBarLogoTag = 10000;
    static constexpr const char* kWatchToEarnClassName = "NetRaidersViewController";

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    unsigned supportedInterfaceOrientations() const override;

    const std::vector<std::string>& menuTitlesArray() const { return menuTitlesArray_; }
    void setMenuTitlesArray(std::vector<std::string> titles);
    // A slot stays empty until its tab's label (or content screen) is made.
    const std::vector<std::shared_ptr<platform::Label>>& menusArray() const { return menusArray_; }
    const std::vector<platform::Color>& menusColorArray() const { return menusColorArray_; }
    void setMenusColorArray(std::vector<platform::Color> colors) { menusColorArray_ = std::move(colors); }
    std::vector<std::shared_ptr<platform::ViewController>>& contentsArray() { return contentsArray_; }
    std::size_t selectedIndex() const { return selectedIndex_; }

    static platform::Font fontForTopBar();

    // Opens watch-to-earn (a screen of its own component, found by name).
    virtual void goNetTrafficStrategyController();

    // ---- pager ----
    std::size_t numberOfTabsForViewPager(platform::ViewPagerController&) override;
    std::shared_ptr<platform::View> viewPagerViewForTabAtIndex(platform::ViewPagerController&,
                                                               std::size_t index) override;
    void viewPagerDidChangeTabToIndex(platform::ViewPagerController&, std::size_t index) override;
    double viewPagerValueForOptionWithDefault(platform::ViewPagerController&, platform::ViewPagerOption option,
                                              double value) override;
    platform::Color viewPagerColorForComponentWithDefault(platform::ViewPagerController&,
                                                          platform::ViewPagerComponent component,
                                                          platform::Color color) override;

protected:
    // Swipe-back off, white bar items and titles, the back button and (with
    // the gift switch on) the gift button while the module runs, the one
    // selected-title colour, full-screen layout, the colours, the hidden logo.
    void buildVideoNavigationBar();
    // Unhides the bar's logo view (the first one added).
    void showBarLogo();

private:
    platform::Color selectedColorAt(std::size_t index) const;

    std::vector<std::string> menuTitlesArray_;
    std::vector<std::shared_ptr<platform::Label>> menusArray_;
    std::vector<platform::Color> menusColorArray_;
    std::vector<std::shared_ptr<platform::ViewController>> contentsArray_;
    std::size_t selectedIndex_ = 0;
};
