/*
 * Declares the history screen, which serves as both data source and delegate of its own table, so
 * the rows come straight from the list it holds.
 */
#pragma once
// The user's earlier speed tests as the test server keeps them, asked for
// once when the screen loads.
#include <memory>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "messages/telecom/SpeedTestReplies.pb.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"

class UserContext;

class NetTestRecordViewController : public PelixBaseViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "NetTestRecordViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    // Shows a loading message, then asks the server for the tests of the current user's phone
    // number.
    void requestTestHistory();

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    // Rows are for reading and lead nowhere, so a touch does not highlight them.
    bool tableViewShouldHighlightRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return false;
    }

    // Empty until a good reply has arrived, and it stays empty when the user has no tests or the
    // request fails.
    const std::vector<SpeedTestHistoryRsp::Test>& mHistoryList() const { return mHistoryList_; }
    const std::shared_ptr<platform::TableView>& mTableView() const { return mTableView_; }
    // The no-history picture, once shown.
    const std::shared_ptr<platform::ImageView>& emptyView() const { return emptyView_; }

private:
    std::shared_ptr<UserContext> userContext_;
    // Row n of the table is element n here, in the order the server sent.
    std::vector<SpeedTestHistoryRsp::Test> mHistoryList_;
    std::shared_ptr<platform::TableView> mTableView_;
    std::shared_ptr<platform::ImageView> emptyView_;
};
