/*
 * Declares a table view that also takes the data source, row and dialog callbacks itself, so a
 * row, the long press on it and the answer to the dialog that follows meet in one object and share
 * its fields. A host hands over the type, notice, companies and navigation controller through
 * setters that store and do nothing more. The type and the companies are optional, so unset can be
 * told from empty. The openers are reached through static functions and belong to no single table.
 */
#pragma once
// The saved accounts of one type under a host's form: alias and number per
// row; a tap opens the account's screen (through the opener registered for
// its type), a long press deletes it or sets its alias on the server.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/ChooseAlertView.h"
#include "app/widgets/NoticeAlertView.h"
#include "features/life-home/bills/Pubsys.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"

// Names alone are enough here, since the header holds these classes through shared or weak
// pointers, or takes references to them; a source file that calls their methods has to include
// their headers.
class LifeAccount;
class MyAlertManager;
namespace platform {
class GestureRecognizer;
class NavigationController;
}  // namespace platform

class LifeAccountTableView : public platform::TableView,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate,
                             public NoticeAlertViewDelegate,
                             public ChooseAlertViewDelegate,
                             public platform::ActionSheetDelegate {
public:
    static constexpr const char* kListType = "3.5.1";
    static constexpr const char* kDeleteType = "3.7.1";
    static constexpr const char* kAliasType = "3.44.1";
    static constexpr const char* kCellIdentifier = "cell_identifiter";
    static constexpr double kRowHeight = 70;

    // Opens the screen of a tapped account; each account screen registers one for its type.
    using Opener = std::function<void(LifeAccountTableView&, const std::shared_ptr<LifeAccount>&)>;
    static void registerOpenerForType(const std::string& type, Opener opener);
    static std::map<std::string, Opener>& openers();

    // initWithFrame:
    static std::shared_ptr<LifeAccountTableView> make(const platform::Rect& frame);
    explicit LifeAccountTableView(const platform::Rect& frame);
    ~LifeAccountTableView() override;
    const char* className() const override { return "LifeAccountTableView"; }

    const std::optional<std::string>& accountType() const { return accountType_; }
    // Sends no request and leaves rows_ as it is, so the rows on show can still be those of the
    // former type until a new list comes.
    void setAccountType(std::optional<std::string> t) { accountType_ = std::move(t); }
    // Locks the weak pointer, so the result is null once the controller is gone or if none was
    // set; check it before pushing a screen.
    std::shared_ptr<platform::NavigationController> navController() const { return navController_.lock(); }
    void setNavController(const std::shared_ptr<platform::NavigationController>& n) { navController_ = n; }
    const std::string& notice() const { return notice_; }
    void setNotice(std::string n) { notice_ = std::move(n); }
    // The host's companies (or centres); nothing until its list arrives.
    const std::optional<std::vector<Pubsys>>& pubArray() const { return pubArray_; }
    void setPubArray(std::optional<std::vector<Pubsys>> a) { pubArray_ = std::move(a); }
    const std::shared_ptr<MyAlertManager>& alertManager() const { return alertManager_; }
    const std::vector<std::shared_ptr<LifeAccount>>& rows() const { return rows_; }

    void requestLifeAccountList();
    void reloadAccountList();
    void deleteLifeAccountAt(const platform::IndexPath& path);
    void updateLifeAccountWithTag(const std::string& tag);
    static std::optional<std::string> toJson(const platform::Value& object);

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return kRowHeight; }
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

    void onNoticeAlertViewClickAtButtonIndex(NoticeAlertView&, long index) override;
    void onChooseAlertViewClickAtButtonIndexWithChooseStr(ChooseAlertView&, long index, const std::string& text) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet& sheet, long index) override;

private:
    void initialization();
    void longPressed(platform::GestureRecognizer& g);
    void showAliasChooser();

    std::optional<std::string> accountType_;
    // Weak because the controller normally owns the screen that holds this table, and a strong
    // pointer back would keep the whole ring alive.
    std::weak_ptr<platform::NavigationController> navController_;
    std::string notice_;
    std::optional<std::vector<Pubsys>> pubArray_;
    std::shared_ptr<MyAlertManager> alertManager_;
    std::vector<std::shared_ptr<LifeAccount>> rows_;
    // Shares ownership, so the account outlives a change of rows_ while a dialog about it is still
    // open.
    std::shared_ptr<LifeAccount> pressed_;
    // Being a position and not an identity, it holds good for as long as rows_ keeps its order.
    std::optional<platform::IndexPath> pressedPath_;
    double widthAtCreation_ = 0;
    std::shared_ptr<NoticeAlertView> noticeAlert_;
    std::shared_ptr<ChooseAlertView> chooser_;
    std::shared_ptr<platform::ActionSheet> sheet_;
};
