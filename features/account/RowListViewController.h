#pragma once
// A base screen showing a plain list of rows, each with a key, a title and
// an optional red-badge id; the mine tab and the settings are made of it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/TableView.h"

class RowListViewController : public PelixBaseViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
public:
    struct Row {
        std::string key;
        std::string title;
        std::optional<std::string> badgeId;
        // A row with a detail shows it at its right, in grey (the figures of the row).
        std::optional<std::string> detail = std::nullopt;
    };

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(rows_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    const std::shared_ptr<platform::TableView>& tableView() const { return table_; }
    const Row* row(const std::string& key) const;

protected:
    void setRows(std::vector<Row> rows);
    // Sets the detail of the row with that key and redraws the list.
    void setRowDetail(const std::string& key, const std::string& detail);
    virtual void didSelectRow(const Row&) {}

private:
    std::vector<Row> rows_;
    std::shared_ptr<platform::TableView> table_;
};
