#pragma once
// The transaction records just read from the wristband's card, one numbered
// row each with its kind, amount and time.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "features/life-payments/transit-card/ECardRecord.h"
#include "platform/ui/TableView.h"

class LakalaPayRecordsViewController : public PelixBaseViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "LakalaPayRecordsViewController";
    static constexpr double kRowHeight = 54;

    const char* className() const override { return kClassName; }
    const std::vector<ECardRecord>& records() const { return records_; }
    void setRecords(std::vector<ECardRecord> r) { records_ = std::move(r); }

    void viewDidLoad() override;
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(records_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return kRowHeight; }

    // The row's time: "yyyyMMdd HHmmss" written with the pattern of the key
    // "yyyyMMdd HHmm", or the joined text when it does not fit.
    static std::string timeText(const ECardRecord& record);
    const std::shared_ptr<platform::TableView>& tableView() const { return table_; }

private:
    std::vector<ECardRecord> records_;
    std::shared_ptr<platform::TableView> table_;
};
