#pragma once
// The screen "选择付款方式": the candidate means of payment its opener hands
// in, usable ones first and, under a caption, those that cannot pay this
// order. A pick is checked (balances, the real-name record, a quick-pay card
// with the server) and told to the delegate before the screen goes; a bound
// card can be swiped away through the unbind dialog.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"

struct BasePayTypeData;
struct RuvexBankInfoData;
class PayTypeListViewController;

class PayTypeListViewControllerDelegate {
public:
    virtual ~PayTypeListViewControllerDelegate() = default;
    // The pick, and whether the pay password is asked for it.
    virtual void payTypeListDidTapPayTypeIsHiddenPasswordPayViewContainer(PayTypeListViewController&,
                                                                          const std::shared_ptr<BasePayTypeData>&,
                                                                          bool /*hasPayPW*/) {}
    // A listener that does not answer leaves the list to change its marks only.
    virtual bool respondsToPayTypeListDidTap() const { return true; }
};

class PayTypeListViewController : public RuvexBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "PayTypeListViewController";
    static constexpr const char* kDisabledCaption = "以下付款方式不支持当前交易";
    static constexpr std::int32_t kCheckCard = 32;
    using PayTypes = std::vector<std::shared_ptr<BasePayTypeData>>;
    using Cards = std::vector<std::shared_ptr<RuvexBankInfoData>>;

    PayTypeListViewController() : RuvexBaseViewController(kClassName) {}
    ~PayTypeListViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // ---- set by the opener ----
    PayTypes maPayTypeList;
    Cards marrUsableBankCardList;
    Cards marrDisableBankCardList;
    // Held weakly: the opener outlives the list it pushed.
    std::weak_ptr<PayTypeListViewControllerDelegate> delegate;
    bool isFromDialog = false;
    std::int64_t selectIndex = 0;

    // ---- state ----
    std::shared_ptr<platform::TableView> tvPayTypeList() const { return tvPayTypeList_.lock(); }
    const PayTypes& marrUsablePayType() const { return marrUsablePayType_; }
    const PayTypes& marrDisablePayType() const { return marrDisablePayType_; }
    std::uint64_t curPageSelectedIndex() const { return curPageSelectedIndex_; }
    const std::shared_ptr<platform::AlertView>& alertPayTypeList() const { return alertPayTypeList_; }

    bool hasPayPW();
    void exit();
    void backPressed();
    void unwrapBankCardSuccess();

    long numberOfSectionsInTableView(platform::TableView&) override { return 2; }
    long tableViewNumberOfRowsInSection(platform::TableView&, long section) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return 44; }
    double tableViewHeightForHeaderInSection(platform::TableView&, long section) override;
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView& table, long section) override;
    void tableViewWillDisplayCellForRowAtIndexPath(platform::TableView&, platform::TableViewCell& cell,
                                                   const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    bool tableViewCanEditRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    platform::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(platform::TableView&,
                                                                               const platform::IndexPath& path) override;
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(platform::TableView&,
                                                                           const platform::IndexPath&) override {
        return "删除";
    }
    void tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView&, platform::TableViewCellEditingStyle,
                                                      const platform::IndexPath& path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

private:
    std::shared_ptr<PayTypeListViewController> me();
    PayTypes& section(long s) { return s == 0 ? marrUsablePayType_ : marrDisablePayType_; }
    // The card record of a card row: by its place among the card rows of its section.
    std::optional<std::size_t> cardIndexOf(long sectionIndex, long row) const;
    void selectOnly(const std::shared_ptr<BasePayTypeData>& chosen);
    void tell(const std::shared_ptr<BasePayTypeData>& chosen);
    void exitLater();
    void checkCard(const std::shared_ptr<BasePayTypeData>& entry, long row, std::size_t cardIndex);
    void refuseCard(long row, std::size_t cardIndex);
    void enterAddBank();
    void reloadSection0();
    void putDialogBack();

    std::weak_ptr<platform::TableView> tvPayTypeList_;
    std::uint64_t curPageSelectedIndex_ = 0;
    std::uint64_t selectBankCardIndex_ = 0;
    std::uint64_t selectRow_ = 0;
    std::shared_ptr<platform::AlertView> alertPayTypeList_;
    std::shared_ptr<platform::AlertView> selectedCardNotice_;
    bool bPushBeforeAccountWCYMPay_ = false;
    bool bPushBeforeAccountPay_ = false;
    PayTypes marrUsablePayType_, marrDisablePayType_;
    std::optional<platform::IndexPath> deleteIndexPath_;
    std::shared_ptr<RuvexBankInfoData> deleteBankCard_;
};
