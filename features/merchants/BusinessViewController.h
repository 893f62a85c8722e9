/*
 * Declares a screen controller that serves as data source and delegate for its own tables, banner
 * scroller and gesture recognizers. Server replies enter through one callback that carries the
 * request's name, and the page is kept as three lists of message records. The table methods take
 * the table as a parameter, because the main list and the city list share them. Private builders
 * make the cells by kind, while the const accessors at the end let other code read the state
 * without changing it.
 */
#pragma once
// The merchant district of one city: a banner of offers, four tiles (three
// offer pages and merchant shake) and the merchant categories with two goods
// each, from "4.17.1". Its bar holds the city chooser on the left and the
// orders and scan buttons on the right. Opened by class name only.
#include <memory>
#include <string>
#include <vector>

#include "messages/rewards/GetMerchantMainPageInfoNew2.pb.h"
#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "app/widgets/EScrollerView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/kit/PullingRefreshTableView.h"

// A forward declaration is enough here, since the class holds this type only through a shared_ptr.
class UserContext;

class BusinessViewController : public PelixBaseViewController,
                               public PostCallBackDelegate,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public platform::PullingRefreshTableViewDelegate,
                               public EScrollerViewDelegate,
                               public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* kClassName = "BusinessViewController";
    static constexpr const char* kPageType = "4.17.1";
    static constexpr const char* kOrderBadge = "05_01";
    // Tags: the arrow, the tiles (10 to 13, their pictures 30 to 33) and the refresh button.
    enum : long { kArrowTag = 1, kFirstTileTag = 10, kShakeTileTag = 11, kFirstTileImageTag = 30, kRefreshTag = 20 };
    // Requests sent again by the refresh button and a pull wait this long.
    static constexpr int kRetryDelayMs = 1000;

    ~BusinessViewController() override;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getNewMerchant();
    void requestCurrentLocation();
    void setArrowStatus(bool collapsed);
    void backgroundTap() override;
    void enterMerchant(platform::Control& sender);
    void tileTouch(platform::Control& sender);
    void buttonTouch(platform::Control& sender);
    void leftButtonTouch(platform::Control& sender) override;
    void rightButtonTouch(platform::Control& sender) override;
    void soundButtonTouch(platform::Control& sender) override;
    void EScrollerViewDidClicked(std::size_t position) override;
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    // Announces that the callback above is implemented, so the two belong together: removing that
    // override means changing this answer too.
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    // Returning false keeps the touch from the recognizer and leaves it to the view underneath.
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer& g, const platform::Touch& touch) override;

    // Both tables can arrive at these methods, so compare the table argument with the members
    // before using a section or row number. The same index path means different things in each
    // list.
    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableViewNumberOfRowsInSection(platform::TableView& table, long section) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForHeaderInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView& table, long section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDraggingWillDecelerate(platform::ScrollView& scrollView, bool decelerate) override;
    void pullingTableViewDidStartRefreshing(platform::PullingRefreshTableView& table) override;

    // ---- state, for the screen's readers ----
    const std::string& cityCode() const { return cityCode_; }
    int selectAreaIndex() const { return selectAreaIndex_; }
    using Page = GetMerchantMainPageInfoNew2::Reply;
    // The list getters return references to the members, not copies. A caller sees later changes
    // to the list and must not keep the reference, or iterators into it, beyond a change or the
    // controller's life.
    const std::vector<Page::Link>& topList() const { return topList_; }
    const std::vector<Page::Link>& midList() const { return midList_; }
    const std::vector<Page::Category>& tailList() const { return tailList_; }
    const std::vector<std::string>& topImageList() const { return topImageList_; }
    // Copying one of these pointers shares ownership and can keep the view alive after the
    // controller has gone.
    const std::shared_ptr<platform::PullingRefreshTableView>& tableview() const { return tableview_; }
    const std::shared_ptr<platform::TableView>& cityTableView() const { return cityTableView_; }
    const std::shared_ptr<platform::View>& noneView() const { return noneView_; }
    const std::shared_ptr<EScrollerView>& scroller() const { return scroller_; }
    const std::shared_ptr<platform::Button>& arrowImage() const { return arrowImage_; }
    // The city button is the bar's left button.
    const std::shared_ptr<platform::Button>& cityButton() const { return backButton(); }

private:
    void initViews();
    void initBar();
    void sendLater();
    void chooseCity(std::size_t row);
    bool cityListShowing() const;
    void configureTiles(platform::TableViewCell& cell);
    std::shared_ptr<platform::TableViewCell> bannerCell(platform::TableView& table);
    std::shared_ptr<platform::TableViewCell> tilesCell(platform::TableView& table);
    std::shared_ptr<platform::TableViewCell> categoryHeaderCell(platform::TableView& table);
    std::shared_ptr<platform::TableViewCell> categoryCell(platform::TableView& table, std::size_t index);
    platform::TableViewCellPtr cityCell(platform::TableView& table, long row);
    // A server's page in the web container, when it may open there.
    void openEntry(const std::string& title, const std::string& url);

    std::shared_ptr<UserContext> userContext_;
    std::shared_ptr<platform::PullingRefreshTableView> tableview_;
    std::shared_ptr<platform::TableView> cityTableView_;
    std::shared_ptr<platform::View> noneView_;
    std::shared_ptr<EScrollerView> scroller_;
    std::shared_ptr<platform::Button> arrowImage_;
    // These are records held by value, so they do not depend on the reply message staying alive.
    std::vector<Page::Link> topList_, midList_;
    std::vector<Page::Category> tailList_;
    // Picture i belongs to the top entry whose index is topImageEntries_[i], so both vectors must
    // change together. With indices 0 and 2, for instance, the second picture stands for
    // topList_[2].
    std::vector<std::string> topImageList_;
    // The top entry of each banner picture.
    std::vector<std::size_t> topImageEntries_;
    // Starts as an empty array rather than a null value.
    platform::Value areaArray_ = platform::Value::array();
    std::vector<std::string> citynameArray_, citycodeArray_;
    // Index 0 is the starting choice, while the city code below starts as an empty string.
    int selectAreaIndex_ = 0;
    std::string cityCode_;
};
