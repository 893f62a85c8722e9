#pragma once
// Live TV: a pager of the one page "看电视" (the channel list and its
// player) under the video screens' navigation bar, without a tab strip.
#include "TelvixLibrary/screens/BaseViewPagerController.h"

class LiveViewController : public BaseViewPagerController {
public:
    static constexpr const char* kClassName = "LiveViewController";
    static constexpr const char* kPageTitle = "看电视";

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Pops and ends the network monitoring the channel list started.
    void backButtonTapped() override;

    std::shared_ptr<platform::ViewController> viewPagerContentViewControllerForTabAtIndex(
        platform::ViewPagerController&, std::size_t index) override;
    double viewPagerValueForOptionWithDefault(platform::ViewPagerController&, platform::ViewPagerOption option,
                                              double value) override;
};
