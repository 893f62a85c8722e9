#pragma once
// "My space": the list of cloud contacts and the cloud album, and the place
// where the user is signed in, on demand, to the cloud (single sign-on with
// the application's number and token), to the contacts cloud (the cloud
// token exchanged for a contacts session) and to the contacts-sync client
// (the session checked). Each step goes on by itself to the next one the
// chosen row needs and finally opens the row's screen.
#include <memory>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXTypes.h"
#include "shell/PelixBaseViewController.h"
#include "platform/ui/TableView.h"

class CVAuthSessionEngine;
class FXBlockTarget;
class UserContext;

class SpaceViewController : public PelixBaseViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "SpaceViewController";
    const char* className() const override { return kClassName; }
    SpaceViewController();
    ~SpaceViewController() override;

    void viewDidLoad() override;
    void initViewItemss();
    void leftButtonTouch(platform::Control& sender) override;

    long numberOfSectionsInTableView(platform::TableView&) override { return long(tArray.size()); }
    long tableViewNumberOfRowsInSection(platform::TableView&, long section) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return 54; }
    double tableViewHeightForHeaderInSection(platform::TableView&, long) override { return 20; }
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView&, long) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

    void loginNimbra();
    void nimbraLoginCallbackSelector(const FXId& result);
    void loginContact();
    void authSessionLogin(const std::string& session);
    void pushToMediaViewController();
    void pushToContactViewController();

    CVAuthSessionEngine& authEngine();

    std::vector<std::vector<std::string>> tArray, mArray;
    std::shared_ptr<platform::TableView> mTableView;
    std::shared_ptr<UserContext> userContext;
    long long selectIndex = 0;

private:
    void failed();
    std::unique_ptr<CVAuthSessionEngine> authEngine_;
    std::shared_ptr<FXBlockTarget> signOnTarget_;
};
