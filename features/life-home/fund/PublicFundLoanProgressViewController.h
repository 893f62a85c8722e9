/*
 * Declares a table screen that is its own data source and delegate: the table asks it for rows,
 * heights and cells, and one Step in dataArray_ makes one row. A change to that vector needs a
 * table reload after it, or the rows on screen and the data disagree. The results screen opens it
 * for a loan whose apply status is "0" and hands over pubsysId and contractNo as exchange JSON.
 */
#pragma once
// The processing steps of a housing-loan application ("3.43.1"), one row
// each: the step and who handled it, an optional note and the date.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messages/life/QueryAccumulationFundLoanProgress.pb.h"
#include "shell/PelixBaseViewController.h"
#include "platform/ui/TableView.h"

class PublicFundLoanProgressViewController : public PelixBaseViewController,
                                             public platform::TableViewDataSource,
                                             public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "PublicFundLoanProgressViewController";
    static constexpr const char* kProgressType = "3.43.1";
    static constexpr const char* kCellIdentifier = "cell_identifiter";
    // Counts on from 1, so kTitleTag is 2, kRemarkTag 3 and kDateTag 4; inserting a tag in the
    // middle shifts the later ones.
    enum Tag : long { kTickTag = 1, kTitleTag, kRemarkTag, kDateTag };
    using Step = QueryAccumulationFundLoanProgress::Reply::ItemList;
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void queryAccumulationFundLoanProgress();

    // An empty dataArray_ gives 0 rows.
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(dataArray_.size()); }
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

    const std::string& pubsysId() const { return pubsysId_; }
    const std::string& contractNo() const { return contractNo_; }
    const std::vector<Step>& dataArray() const { return dataArray_; }
    const std::shared_ptr<platform::TableView>& mTableview() const { return mTableview_; }

private:
    void initViews();
    // The note's height in its width, at most 100; nothing for a blank note.
    std::optional<double> remarkHeight(const Step& step) const;

    std::string pubsysId_, contractNo_;
    std::vector<Step> dataArray_;
    std::shared_ptr<platform::TableView> mTableview_;
};
