#pragma once
// The paper penalty notices the user has handled through the application:
// number, handling time and, while the payment is not complete, its state.
#include <memory>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/TableView.h"

class WeiZhang;

class OfflineWeizhangListViewController : public PelixBaseViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "OfflineWeizhangListViewController";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void requestOfflineWeizhangList();
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return 60; }
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

    const std::shared_ptr<platform::TableView>& mTableView() const { return mTableView_; }
    const std::vector<std::shared_ptr<WeiZhang>>& mWeizhangList() const { return mWeizhangList_; }

private:
    std::shared_ptr<platform::TableView> mTableView_;
    std::vector<std::shared_ptr<WeiZhang>> mWeizhangList_;
};
