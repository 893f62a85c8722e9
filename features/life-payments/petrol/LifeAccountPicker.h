/*
 * The screen is its own table's data source and delegate, so row count, cells and deletion work
 * from accountList_. Its opener sets the type and the delegate before showing it, because loading
 * reads the type for the title and for the first filtering.
 */
#pragma once
// Lists the saved accounts of one type (the petrol cards), hands the picked
// one to its delegate and closes; a swipe deletes an account on the server.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/TableView.h"

class LifeAccount;
class LifeAccountPicker;
class UserContext;

// Implemented by the screen that opens the picker. The call comes before the picker is popped, so
// the picker is still on the navigation stack while it runs.
class LifeAccountPickerDelegate {
public:
    virtual ~LifeAccountPickerDelegate() = default;
    virtual void lifeAccountPickerDidFinishPick(LifeAccountPicker& picker, const std::shared_ptr<LifeAccount>& account) = 0;
};

class LifeAccountPicker : public PelixBaseViewController,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "LifeAccountPicker";
    static constexpr const char* kCellIdentifier = "LifeAccountCell";
    static constexpr double kMargin = 22, kCellHeight = 70, kIconSize = 50;

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    const std::optional<std::string>& accountType() const { return accountType_; }
    // Setting the type does not filter the list again; a change after loading shows at the next
    // reloadAccountList.
    void setAccountType(std::optional<std::string> t) { accountType_ = std::move(t); }
    // Held weakly, so the picker does not keep its opener alive, and a tap after the opener has
    // gone just closes the picker.
    void setDelegate(std::weak_ptr<LifeAccountPickerDelegate> d) { delegate_ = std::move(d); }

    void requestLifeAccountList();
    void reloadAccountList();
    // The path must lie within accountList_, as it is used unchecked; the commit handler tests it
    // before calling.
    void deleteLifeAccountAt(const platform::IndexPath& path);
    const std::vector<std::shared_ptr<LifeAccount>>& accountList() const { return accountList_; }
    const std::shared_ptr<platform::TableView>& mTableView() const { return table_; }

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(accountList_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return kCellHeight; }
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    bool tableViewCanEditRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return true; }
    platform::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(platform::TableView&,
                                                                               const platform::IndexPath&) override;
    void tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView&, platform::TableViewCellEditingStyle,
                                                      const platform::IndexPath&) override;

private:
    std::optional<std::string> accountType_;
    std::weak_ptr<LifeAccountPickerDelegate> delegate_;
    // Stays empty for types other than "petrol", and the number then follows the bare colon.
    std::string accountTitle_;
    double contentWidth_ = 0;
    // The manager's accounts of the chosen type, as shared pointers, so a deletion finds its entry
    // by identity.
    std::vector<std::shared_ptr<LifeAccount>> accountList_;
    std::shared_ptr<platform::TableView> table_;
};
