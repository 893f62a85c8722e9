#pragma once
// The user's coin donation records of every month ("2.17.1" with an empty
// month): each donation given or received, with the other party and the
// amount, a page at a time as the list is scrolled to its end.
#include <vector>

#include "messages/rewards/GetDonatedFlowRecord2171.pb.h"
#include "shell/PelixBaseViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"

class RenqingzhangViewController : public PelixBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "RenqingzhangViewController";
    static constexpr const char* kRecordType = "2.17.1";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    // Asks for the next page of records.
    void coinSelected();

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                             const platform::IndexPath& path) override;
    void tableViewWillDisplayCellForRowAtIndexPath(platform::TableView&, platform::TableViewCell&,
                                                   const platform::IndexPath& path) override;

    const std::shared_ptr<platform::TableView>& table() const { return table_; }

private:
    void handleReply(const platform::Value* reply, const std::string& code);

    std::shared_ptr<platform::TableView> table_;
    std::vector<GetDonatedFlowRecord::Reply::ItemList> rows_;
    int page_ = 1;
    bool loading_ = false;
    bool hasMore_ = true;
};
