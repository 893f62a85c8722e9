#pragma once
// The list of pay-password reset ways, presented in a navigation controller
// of its own: the quick-pay card, the security question and the security
// phone when the account has them, and always the service hotline. A way
// opens its identity check by class name; the hotline is dialled after a
// confirmation. Back dismisses the list and tells the pay-password entry
// (or puts the card-unbinding dialog back).
#include <memory>
#include <string>
#include <vector>

#include "QuorinPlugIn/base/BaseResetPayPWViewController.h"
#include "platform/ui/TableView.h"

class ResetPayPWHeaderView;

class ResetPayPWTypeListViewController : public BaseResetPayPWViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "ResetPayPWTypeListViewController";
    static constexpr const char* kTitle = "重置Zendal支付密码";
    static constexpr const char* kByCard = "快捷银行卡重置";
    static constexpr const char* kByQuestion = "密保问题重置";
    static constexpr const char* kByPhone = "密保手机重置";
    static constexpr double kHeaderHeight = 44;

    ResetPayPWTypeListViewController() : BaseResetPayPWViewController(kClassName) { setNotNeedSendSMSWhenLoad(true); }
    ~ResetPayPWTypeListViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    const std::vector<std::string>& maTexts() const { return maTexts_; }
    std::shared_ptr<platform::TableView> tvResetPayPWTypeList() const { return tvResetPayPWTypeList_.lock(); }
    const std::shared_ptr<platform::AlertView>& hotlineAlert() const { return hotlineAlert_; }
    // The hotline row's text.
    static std::string hotlineRow();

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(maTexts_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForHeaderInSection(platform::TableView&, long) override {
        return maTexts_.empty() ? 0 : kHeaderHeight;
    }
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView& table, long) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void navbackAction();
    void backToDialog();

private:
    // The identity check of that way, by class name; the list's origin goes with it.
    void openWay(const std::string& className);

    std::vector<std::string> maTexts_;
    std::weak_ptr<platform::TableView> tvResetPayPWTypeList_;
    std::shared_ptr<ResetPayPWHeaderView> viewResetPayPWHeader_;
    std::shared_ptr<platform::AlertView> hotlineAlert_;
};
