#pragma once
// The module's video home: one table of the picture carousel, the row of
// four entries and up to six catalogue boxes with their first titles. It
// opens live TV, the film list, the detail page and the web page; its back
// action leaves the module for the screen the module was started from.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TelvixLibrary/models/BoxesModel.h"
#include "TelvixLibrary/screens/ExchangeBaseViewController.h"
#include "TelvixLibrary/screens/HomeBoxCell.h"
#include "TelvixLibrary/screens/HomeVideoBoxCell.h"
#include "TelvixLibrary/screens/ImageScrollCell.h"
#include "TelvixLibrary/screens/TopTypeCell.h"
#include "platform/ui/TableView.h"

namespace platform {
class RefreshHeader;
}

class MainViewController : public ExchangeBaseViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public TopTypeCellDelegate,
                           public HomeBoxDelegate,
                           public HomeVideoBoxDelegate,
                           public ImageScrollCellDelegate {
public:
    static constexpr const char* kClassName = "MainViewController";
    static constexpr long kBarDecorationTag = kBarLogoTag;
    static constexpr std::size_t kMaxBoxes = 6;
    static constexpr const char* kFilmsBoxName = "高清电影";
    static constexpr const char* kRecommendListPath = "/images/kwandel/images/phone_application/recommendlist.xml";

    ~MainViewController() override;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Popped by any road (the phone's back as well as the bar's): the module is left.
    void viewWillDisappear(bool animated) override;

    const std::string& phoneNumber() const { return phoneNumber_; }
    void setPhoneNumber(std::string number) { phoneNumber_ = std::move(number); }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::vector<BoxesModel>& boxesSource() const { return boxesSource_; }
    const std::vector<platform::Value>& bannerSource() const { return bannerSource_; }
    const std::vector<std::string>& headImageArray() const { return headImageArray_; }
    const std::shared_ptr<platform::RefreshHeader>& refreshHeader() const { return header_; }

    void initTableView();
    void setupRefresh();
    void loadNewData();
    void getMenuList();
    void reloadRecommendlist();
    static float getHeight(const BoxesModel& box);

    // The entries under a path of an XML reply: a single one counts as a
    // list of one, a missing one as none.
    static platform::Value entriesAt(const platform::Value& reply, std::initializer_list<const char*> path);
    // A catalogue address: its base (a setting ending in "/") and a path.
    static std::string catalogueAddress(const std::string& path);

    void backButtonTapped() override;

    // ---- entries, boxes, carousel ----
    void liveButtonTag(platform::Button&) override;
    void filmButtonTag(platform::Button&) override;
    void orbiskButtonTag(platform::Button&) override;
    void youkuButtonTag(platform::Button&) override;
    void didSelectHomeBox(const std::optional<VideosModel>& video) override;
    void moreButtonTag(const BoxesModel& box) override;
    void cycleScrollViewDidSelectItemAtIndex(platform::CarouselView&, long index) override;

    // ---- table ----
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

private:
    // What leaving the module ends: the bar logo and the network monitoring.
    void endModule();
    void requestTitles(std::size_t box);
    void endRefreshing();
    // A failed request still ends the pull-to-refresh header.
    std::function<void(const std::string&)> refreshEndingFailure();
    void openFilmList(std::optional<std::string> category);
    void openWebPage(const std::optional<std::string>& address);
    void push(const std::shared_ptr<platform::ViewController>& screen);

    std::vector<std::string> headImageArray_;
    std::vector<BoxesModel> boxesSource_;
    std::vector<platform::Value> bannerSource_;
    std::string phoneNumber_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::RefreshHeader> header_;
    // Which menu reply the boxes come from: a title list answers its own box only.
    unsigned menuGeneration_ = 0;
};
