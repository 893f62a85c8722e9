#pragma once
// One year of a housing-fund account's movements ("3.40.1", view type
// "fund") or of a housing loan's repayments ("3.42.1", view type "loan");
// the calendar button picks another year, which is asked for again.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/widgets/PickerView1.h"
#include "messages/life/QueryAccumulationFundDetail.pb.h"
#include "messages/life/QueryAccumulationFundLoanDetail.pb.h"
#include "platform/ui/TableView.h"

class PublicFundDetailViewController : public PelixBaseViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public pickerViewDelegate {
public:
    static constexpr const char* kClassName = "PublicFundDetailViewController";
    static constexpr const char* kFundDetailType = "3.40.1";
    static constexpr const char* kLoanDetailType = "3.42.1";
    static constexpr const char* kCellIdentifier = "cell_identifiter";
    static constexpr int kStartYear = 1990;
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void rightButtonTouch(platform::Control&) override;
    void showdate(const platform::Date& date) override;
    void queryAccumulationFundAccountInfo();
    static std::string formatDateAndFormat(const platform::Date& date, const std::string& pattern);

    using FundRow = QueryAccumulationFundDetail::Reply::ItemList;
    using LoanRow = QueryAccumulationFundLoanDetail::Reply::ItemList;

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(rowCount()); }
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return viewType_ == "fund" ? 100 : 130;
    }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

    const std::string& pubsysId() const { return pubsysId_; }
    const std::string& viewType() const { return viewType_; }
    const std::string& fundNo() const { return fundNo_; }
    const std::string& contractNo() const { return contractNo_; }
    const std::string& chooseYear() const { return chooseYear_; }
    void setChooseYear(std::string year) { chooseYear_ = std::move(year); }
    // The rows of the year shown: the fund's entries or the loan's repayments, by the view type.
    std::size_t rowCount() const { return fundRows_.size() + loanRows_.size(); }
    const std::vector<FundRow>& fundRows() const { return fundRows_; }
    const std::vector<LoanRow>& loanRows() const { return loanRows_; }
    const std::shared_ptr<platform::TableView>& mTableview() const { return mTableview_; }
    const std::shared_ptr<PickerView1>& picker() const { return picker_; }

private:
    void initViews();
    void showTitle();
    // The rows of a successful reply of that schema, or the empty list after its failure told.
    template <class Reply, class Row>
    void takeRows(const platform::Value* reply, const std::string& code, std::vector<Row>& rows);

    std::string pubsysId_, viewType_, fundNo_, contractNo_, chooseYear_, titleType_;
    std::vector<FundRow> fundRows_;
    std::vector<LoanRow> loanRows_;
    std::shared_ptr<platform::TableView> mTableview_;
    std::shared_ptr<PickerView1> picker_;
};
