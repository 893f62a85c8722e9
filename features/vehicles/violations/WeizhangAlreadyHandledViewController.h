/*
 * Declares a screen that is its own data source, table delegate, refresh delegate and receiver of
 * replies, so one object carries a query from request to table rows. viewDidLoad has to run first,
 * since it sets the car and the table that the query and its reply use unchecked.
 */
#pragma once
// The handled violations of the car selected when the screen loaded: the
// same query as the violation list, keeping only the handled items.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "messages/life/GetCarIllegalinfo.pb.h"
#include "platform/ui/kit/PullingRefreshTableView.h"

class CarBean;

class WeizhangAlreadyHandledViewController : public PelixBaseViewController,
                                             public PostCallBackDelegate,
                                             public platform::TableViewDataSource,
                                             public platform::TableViewDelegate,
                                             public platform::PullingRefreshTableViewDelegate {
public:
    static constexpr const char* kClassName = "WeizhangAlreadyHandledViewController";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void getCarIllegalinfo();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void pullingTableViewDidStartRefreshing(platform::PullingRefreshTableView&) override;

    // Refers to the live list, not a snapshot: the next reply empties and refills it.
    const std::vector<GetCarIllegalinfoRsp::Violation>& weizhangArray() const { return weizhangArray_; }
    const std::shared_ptr<platform::PullingRefreshTableView>& weizhangTableView() const { return weizhangTableView_; }

private:
    // The behaviour text's height: word-wrapped, at most 100 points.
    double behaviourHeight(const GetCarIllegalinfoRsp::Violation& item) const;

    // Taken once in viewDidLoad, so a refresh keeps asking about this car even if another one is
    // selected meanwhile.
    std::shared_ptr<CarBean> mCarbean_;
    // Index i is table row i. Empty until a successful reply, and emptied again at the start of
    // the next one.
    std::vector<GetCarIllegalinfoRsp::Violation> weizhangArray_;
    // Null until viewDidLoad creates it.
    std::shared_ptr<platform::PullingRefreshTableView> weizhangTableView_;
};
