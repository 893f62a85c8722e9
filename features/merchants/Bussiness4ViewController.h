#pragma once
// The merchant tab: the merchant home page of one city as a list of the
// server's sections (the main region, then the supplementary one), each drawn
// by the cell of its type. Its own top bar holds the city chooser, the search
// box, the orders button (red badge "05_01") and the scan button. Taps on the
// sections open merchant shake for the marked link, else the web container.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "features/merchants/SectionTypeClickDelegate.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/kit/PullingRefreshTableView.h"

class SectionTypeBaseTableViewCell;
class UserContext;

class Bussiness4ViewController : public PelixBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public platform::TextFieldDelegate,
                                 public platform::PullingRefreshTableViewDelegate,
                                 public SectionTypeClickDelegate,
                                 public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "Bussiness4ViewController";
    static constexpr const char* kOrderBadge = "05_01";
    static constexpr const char* kLocationType = "1.14.1";  // MerchantLocationReport::kType
    static constexpr const char* kPageType = "4.22.1";
    static constexpr const char* kSearchType = "4.11.1";
    static constexpr const char* kShakeLink = "https://preferentialShake.do";
    // Tags of the top bar, the search overlay and the empty view.
    static constexpr long kArrowTag = 1, kSearchBoxTag = 2, kSearchButtonTag = 16, kRefreshTag = 20;
    // The city at this position has the widest name: it fixes the search box's place.
    static constexpr std::size_t kWidestCity = 7;

    Bussiness4ViewController();
    ~Bussiness4ViewController() override;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // ---- requests ----
    void requestCurrentLocation();
    void getMerchantMainPageInfo4(const std::string& region);
    void getMerchantMainPageInfo20161123(const std::string& region);
    void searchMerchantProduct(const std::string& keyword);
    // The request fields that depend on the user.
    static std::string userInfo(UserContext& user);
    static std::string regSource(UserContext& user, const std::string& region);

    // ---- heights ----
    double getTableviewHeight(long section) const;
    double getBorderHeight(const std::string& borderType) const;
    // A section type's own height at width W, without its band.
    static double sectionHeight(int type, int W, std::size_t items);

    // ---- views and actions ----
    void showNoneView();
    void searchViewShow();
    void searchViewHide();
    void setArrowStatus(bool collapsed);
    void leftButtonTouch(platform::Control& sender) override;
    void rightButtonTouch(platform::Control& sender) override;
    void soundButtonTouch(platform::Control& sender) override;
    void buttonTouch(platform::Control& sender);

    void SectionTypeDidClickedWithTypeWithDict(unsigned long index, int type, const MerchantSection& dict) override;

    // ---- tables ----
    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableViewNumberOfRowsInSection(platform::TableView& table, long section) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForHeaderInSection(platform::TableView& table, long section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDraggingWillDecelerate(platform::ScrollView& scrollView, bool decelerate) override;
    void pullingTableViewDidStartRefreshing(platform::PullingRefreshTableView& table) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

    // ---- state, for the screen's readers ----
    const std::string& cityCode() const { return cityCode_; }
    int selectAreaIndex() const { return selectAreaIndex_; }
    const platform::Value& areaArray() const { return areaArray_; }
    const std::vector<MerchantSection>& dataArray() const { return dataArray_; }
    const std::vector<MerchantSection>& addtionArray() const { return addtionArray_; }
    const std::vector<MerchantSection>& mainArray() const { return mainArray_; }
    const std::string& timestamp() const { return timestamp_; }
    void setTimestamp(const std::string& t) { timestamp_ = t; }
    bool hasUpdate107() const { return hasUpdate107_; }
    // Page requests sent and not yet answered.
    int pagesInFlight() const { return pagesInFlight_; }
    const std::shared_ptr<platform::PullingRefreshTableView>& mTableview() const { return mTableview_; }
    const std::shared_ptr<platform::TableView>& cityTableView() const { return cityTableView_; }
    const std::shared_ptr<platform::View>& noneView() const { return noneView_; }
    const std::shared_ptr<platform::View>& topBanner() const { return topBanner_; }
    const std::shared_ptr<platform::Button>& cityButton() const { return cityButton_; }
    const std::shared_ptr<platform::Button>& arrowImage() const { return arrowImage_; }
    const std::shared_ptr<platform::Button>& searchButton() const { return searchButton_; }
    const std::shared_ptr<platform::Button>& orderButton() const { return orderButton_; }
    const std::shared_ptr<platform::Button>& scanButton() const { return scanButton_; }
    const std::shared_ptr<platform::View>& searchView() const { return searchView_; }
    const std::shared_ptr<platform::TextField>& searchTextView() const { return searchTextView_; }
    float cityWidth() const { return cityWidth_; }

private:
    void initViews();
    void initTopBar();
    void initSearchView();
    void sendPageRequest(const std::string& region, bool main);
    void handleMainReply(const platform::Value* reply, const std::string& code);
    void handleSupplementaryReply(const platform::Value* reply, const std::string& code);
    void handleSearchReply(const platform::Value* reply, const std::string& code);
    // The sections of a reply that have items, sorted by "sort".
    using MerchantPage = GetMerchantMainPageInfo20161123::Reply;
    static std::vector<MerchantSection> usableSections(const MerchantPage& content);
    // The reply's failure toast, or nothing on success ("0").
    static std::optional<std::string> failureText(const platform::Value* reply, const std::string& code);
    void pushWebPage(const std::string& title, const std::string& url);
    void chooseCity(std::size_t row);
    void placeCityButton(const std::string& name);
    bool cityListShowing() const;
    void setTopBarAlpha(double alpha);

    std::shared_ptr<UserContext> userContext_;
    std::shared_ptr<platform::PullingRefreshTableView> mTableview_;
    std::shared_ptr<platform::TableView> cityTableView_;
    std::shared_ptr<platform::View> noneView_, topBanner_, statusStrip_, searchView_;
    std::shared_ptr<platform::Button> cityButton_, arrowImage_, searchButton_, orderButton_, scanButton_;
    std::shared_ptr<platform::TextField> searchTextView_;
    std::weak_ptr<SectionTypeBaseTableViewCell> sectionType103TableViewCell_;
    platform::Value areaArray_ = platform::Value::array();
    std::vector<std::string> citynameArray_, citycodeArray_;
    std::string cityCode_;
    int selectAreaIndex_ = 0;
    bool hasUpdate107_ = false;
    int pagesInFlight_ = 0;
    float cityWidth_ = 0;
    std::vector<MerchantSection> dataArray_, addtionArray_, mainArray_;
    std::string timestamp_;
};
