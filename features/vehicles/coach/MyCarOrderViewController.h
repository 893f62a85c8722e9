/*
 * Keeps the orders loaded so far together with the paging state that decides what the next reply
 * does to them. The screen is data source, delegate and pulling delegate of its own table, so
 * rows, taps and pull gestures arrive at the same object as the replies.
 */
#pragma once
// The signed-in user's coach orders, ten to a page: pull down to start again
// from the first page, pull up for the next; an order opens its details.
#include <memory>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "messages/life/CoachTicketReplies.pb.h"
#include "platform/foundation/Value.h"
#include "platform/ui/kit/PullingRefreshTableView.h"

class UserContext;

class MyCarOrderViewController : public PelixBaseViewController,
                                 public PostCallBackDelegate,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public platform::PullingRefreshTableViewDelegate {
public:
    static constexpr const char* kClassName = "MyCarOrderViewController";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void callBackStringErrorCodeAndStatus(const platform::Value* reply, long code, int status) override;
    // Goes with the callback above: it tells the sender that the method is there.
    bool respondsToCallBackStringErrorCodeAndStatus() const override { return true; }
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void pullingTableViewDidStartRefreshing(platform::PullingRefreshTableView&) override;
    void pullingTableViewDidStartLoading(platform::PullingRefreshTableView&) override;
    void scrollViewDidScroll(platform::ScrollView& view) override;
    void scrollViewDidEndDraggingWillDecelerate(platform::ScrollView& view, bool decelerate) override;

    const std::vector<CoachOrder>& listArray() const { return listArray_; }
    int page() const { return page_; }
    bool hasMore() const { return hasMore_; }
    const std::shared_ptr<platform::PullingRefreshTableView>& tableView() const { return mTableView_; }

private:
    void requestPage();
    void requestPageLater();

    // Orders of the accepted pages in arrival order; the row number is the index.
    std::vector<CoachOrder> listArray_;
    // The page last asked for, counting from 1. It runs ahead of the list while a request is under
    // way and never drops below 1.
    int page_ = 1;
    // False only after an empty page; a pull-up then does nothing until the next refresh.
    bool hasMore_ = true;
    // Null until viewDidLoad(), and the scroll callbacks use it without a check.
    std::shared_ptr<platform::PullingRefreshTableView> mTableView_;
    std::shared_ptr<UserContext> userContext_;
};
