/*
 * Declares a controller that acts as its own reply receiver, table data source and table delegate,
 * so requests, replies and rows all meet in its private state. A reply enters through the
 * callback, is sorted by illegalReply and stored by succeeded; the table methods then read
 * weizhangArray_. The view accessors return pointers that are null until viewDidLoad has built the
 * views.
 */
#pragma once
// The unhandled violations of the selected car: a header with the car and
// its inspection days, a summary of count, points and fines, a row per
// violation, the way to the handled ones, and binding an unbound car.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "platform/ui/kit/PullingRefreshTableView.h"

class GetCarIllegalinfoRsp;
class UserContext;
class WeiZhang;
class WeizhangManager;
namespace platform {
class Label;
}

class WeizhangListNewViewController : public PelixBaseViewController,
                                      public PostCallBackDelegate,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public platform::PullingRefreshTableViewDelegate {
public:
    static constexpr const char* kClassName = "WeizhangListNewViewController";
    // Tags by which buttonTouch chooses the screen to open; several buttons may share one.
    static constexpr long kHeaderTag = 1;
    static constexpr long kHandledTag = 3;
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The right button's only action is to bind the car.
    void rightButtonTouch(platform::Control&) override { addCarinfo(); }
    void buttonTouch(platform::Control& sender);
    void getCarIllegalinfo();
    void addCarinfo();

    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    // The cell layout relies on this height: the 24-point arrow at y 43 has its centre at 55, half
    // of 110.
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return 110; }
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void pullingTableViewDidStartRefreshing(platform::PullingRefreshTableView&) override;

    const std::vector<std::shared_ptr<WeiZhang>>& weizhangArray() const { return weizhangArray_; }
    const std::shared_ptr<platform::PullingRefreshTableView>& weizhangTableView() const { return weizhangTableView_; }
    const std::shared_ptr<platform::Label>& nianjianLabel() const { return nianjianLabel_; }
    const std::shared_ptr<platform::Label>& wholeWeizhangInfoLabel() const { return wholeWeizhangInfoLabel_; }
    const std::shared_ptr<platform::Button>& orderNianjianButton() const { return orderNianjianButton_; }
    const std::shared_ptr<platform::Button>& queryHandledRecordButton() const { return queryHandledRecordButton_; }
    const std::string& noticeStr() const { return noticeStr_; }
    int retryTimes() const { return retryTimes_; }

private:
    void initViews();
    void illegalReply(const platform::Value* reply, long code);
    void succeeded(const GetCarIllegalinfoRsp& content);
    void setBottomStatus();
    void showLoading();
    void setRightEnabled(bool enabled);

    std::shared_ptr<UserContext> userContext_;
    // Fetched in viewDidLoad; the other methods use it without a null test.
    std::shared_ptr<WeizhangManager> mWeizhangManager_;
    std::shared_ptr<platform::Label> nianjianLabel_, wholeWeizhangInfoLabel_;
    std::shared_ptr<platform::Button> orderNianjianButton_, queryHandledRecordButton_;
    std::shared_ptr<platform::PullingRefreshTableView> weizhangTableView_;
    // Unhandled violations in the order of the reply. Each change must be followed by reloadData,
    // because row numbers index this array directly.
    std::vector<std::shared_ptr<WeiZhang>> weizhangArray_;
    // Turns true when a reply's first entry has isself "1".
    bool weizhangIsSelf_ = false;
    // Count of "3" replies in a row; between replies it lies between 0 and 2.
    int retryTimes_ = 0;
    // Texts taken from the last reply with result "0"; the notice is handed on to the detail
    // screen.
    std::string yearCheckDays_, yearCheckFlag_, noticeStr_;
};
