#pragma once
// The address-book contact picker: the user context's contacts (all numbers)
// with a search field; a tap marks or unmarks a contact, up to a maximum and
// never the user's own number. Confirming replaces the contents of the
// caller's list by the marked contacts and tells the delegate; the cancel
// button and the back button tell it with the list unchanged.
#include <memory>
#include <string>
#include <vector>

#include "app/People.h"
#include "shell/PelixBaseViewController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"

class UserContactsDelegate {
public:
    virtual ~UserContactsDelegate() = default;
    virtual void userContacts(const std::shared_ptr<std::vector<People>>& contacts) = 0;
};

class UserContactsViewController : public PelixBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::SearchBarDelegate {
public:
    static constexpr const char* kClassName = "UserContactsViewController";
    static constexpr long kConfirmTag = 1, kCancelTag = 2;
    const char* className() const override { return kClassName; }

    void setMAX_SELECT_NUM(int most) { most_ = most; }
    int MAX_SELECT_NUM() const { return most_; }
    // Kept strongly, as the picker outlives nothing it is pushed from.
    void setDelegate(std::shared_ptr<UserContactsDelegate> delegate) { delegate_ = std::move(delegate); }
    void setSelectArray(std::shared_ptr<std::vector<People>> list) { callerList_ = std::move(list); }

    void viewDidLoad() override;
    void leftButtonTouch(platform::Control& sender) override;
    void buttonTouch(platform::Control& sender);

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(shown_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void searchBarTextDidChange(platform::SearchBar& bar, const std::string& text) override;

    const std::shared_ptr<platform::TableView>& tableView() const { return table_; }
    const std::shared_ptr<platform::Button>& confirmButton() const { return confirm_; }
    std::vector<People> selected() const;
    // The positions in the contact list of the rows shown (the search's matches).
    const std::vector<std::size_t>& shown() const { return shown_; }

private:
    void filter(const std::string& text);
    void refreshConfirmTitle();
    void finish(bool confirmed);

    int most_ = 6;
    std::shared_ptr<UserContactsDelegate> delegate_;
    std::shared_ptr<std::vector<People>> callerList_;
    std::vector<People> all_;
    std::vector<std::size_t> shown_;
    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<platform::SearchBar> search_;
    std::shared_ptr<platform::Button> confirm_;
    bool finished_ = false;
};
