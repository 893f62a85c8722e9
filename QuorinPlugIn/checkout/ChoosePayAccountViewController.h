#pragma once
// The page "选择支付账户": payment accounts as lines of text; any line but
// the last restarts the checkout's loading as a login, the last opens the
// login page for another account. Nothing in the system fills it yet.
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/TableView.h"

class ChoosePayAccountViewController : public RuvexBaseViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ChoosePayAccountViewController";
    static constexpr double kHeaderHeight = 15;
    ChoosePayAccountViewController() : RuvexBaseViewController(kClassName) {}
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    const std::vector<std::string>& maPayAccountList() const { return maPayAccountList_; }
    void setMaPayAccountList(std::vector<std::string> list) { maPayAccountList_ = std::move(list); }
    bool isFromLoading() const { return isFromLoading_; }
    void setIsFromLoading(bool value) { isFromLoading_ = value; }
    std::shared_ptr<platform::TableView> tvPayAccountList() const { return tvPayAccountList_.lock(); }

    void customBackAction();
    // Opens the login page.
    void requestLogin() override;

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(maPayAccountList_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForHeaderInSection(platform::TableView&, long) override { return kHeaderHeight; }
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView& table, long) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    // The header does not stay pinned while the list scrolls.
    void scrollViewDidScroll(platform::ScrollView& scroll) override;

private:
    void restartAsLogin();
    std::weak_ptr<platform::TableView> tvPayAccountList_;
    std::vector<std::string> maPayAccountList_;
    bool isFromLoading_ = false;
};
