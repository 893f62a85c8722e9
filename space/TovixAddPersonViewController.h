#pragma once
// The family album's member list with the button that adds members from the
// address book. Reached by class name only.
#include <memory>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/TableView.h"

struct People;
class UserContext;

class TovixAddPersonViewController : public PelixBaseViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "TovixAddPersonViewController";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void initViews();
    void buttonTouch(platform::Control& sender);
    // The address-book picker's answer.
    void userContacts(const std::shared_ptr<std::vector<People>>& contacts);

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(personArray.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return 50; }

    std::shared_ptr<UserContext> userContext;
    std::shared_ptr<platform::TableView> mTableview;
    std::shared_ptr<platform::Button> addButton;
    std::shared_ptr<platform::View> noneView;
    std::vector<std::string> personArray;
};
