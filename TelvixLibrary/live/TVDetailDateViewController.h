#pragma once
// The programme guide's date pager: one tab a day, newest first, each a
// weekday and a date; under it the day's programme list. It starts on the
// day of the programme on air.
#include <memory>
#include <vector>

#include "TelvixLibrary/live/TVDetailProgramListViewController.h"
#include "TelvixLibrary/live/TVStationDetail.h"
#include "platform/ui/kit/ViewPagerController.h"

class TelvixDateView;

class TVDetailDateViewController : public platform::ViewPagerController,
                                   public platform::ViewPagerDataSource,
                                   public platform::ViewPagerDelegate {
public:
    static constexpr const char* kClassName = "TVDetailDateViewController";

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    // Days oldest first, as the provider delivers them.
    void setTvDateListArray(const std::vector<TVStationDetail>& days);
    // Shows the day holding the programme and has its page select it.
    void selectProgramForList(const TVProgramPtr& program, const TVProgramList& list);

    const std::vector<TVStationDetail>& tvDateListArray() const { return tvDateListArray_; }
    // Caches by tab position; they never shrink.
    const std::vector<std::shared_ptr<TelvixDateView>>& menusArray() const { return menusArray_; }
    const std::vector<std::shared_ptr<TVDetailProgramListViewController>>& contentsArray() const {
        return contentsArray_;
    }
    std::size_t selectedIndex() const { return selectedIndex_; }

    // ---- pager ----
    std::size_t numberOfTabsForViewPager(platform::ViewPagerController&) override { return tvDateListArray_.size(); }
    std::shared_ptr<platform::View> viewPagerViewForTabAtIndex(platform::ViewPagerController&,
                                                               std::size_t index) override;
    std::shared_ptr<platform::ViewController> viewPagerContentViewControllerForTabAtIndex(
        platform::ViewPagerController&, std::size_t index) override;
    void viewPagerDidChangeTabToIndex(platform::ViewPagerController&, std::size_t index) override;
    double viewPagerValueForOptionWithDefault(platform::ViewPagerController&, platform::ViewPagerOption option,
                                              double value) override;
    platform::Color viewPagerColorForComponentWithDefault(platform::ViewPagerController&,
                                                          platform::ViewPagerComponent component,
                                                          platform::Color color) override;

private:
    std::vector<TVStationDetail> tvDateListArray_;
    std::vector<std::shared_ptr<TelvixDateView>> menusArray_;
    std::vector<std::shared_ptr<TVDetailProgramListViewController>> contentsArray_;
    std::size_t selectedIndex_ = 0;
};
