#pragma once
// The side sheet in which the checkout's pay means is picked: usable means
// first, disabled ones after them. A card of the no-account route is checked
// with the server (801212) before it may be chosen; bound cards can be
// unbound by swiping; the new-card row leads to the card-number entry
// (through the pay password when e-coupons take part and it is not yet
// verified). The choice goes back to the checkout page.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "QuorinPlugIn/base/RuvexBasePayViewController.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"

namespace platform {
class Control;
class LayoutConstraint;
}  // namespace platform
struct BasePayTypeData;
struct BankPayTypeData;
struct RuvexBankInfoData;
class RuvexPayTypeChooseViewControllerDelegate;

class RuvexPayTypeChooseViewController : public RuvexBasePayViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "RuvexPayTypeChooseViewController";
    static constexpr const char* kNameMismatch = "支付信息与实名认证信息不符，请选择其他支付方式";
    static constexpr std::int32_t kCheckCard = 32;

    RuvexPayTypeChooseViewController() : RuvexBasePayViewController(kClassName) {}
    ~RuvexPayTypeChooseViewController() override;
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;

    std::shared_ptr<platform::View> viewPayTypeList() const { return viewPayTypeList_.lock(); }
    std::shared_ptr<platform::LayoutConstraint> viewConstraintHeight() const { return viewConstraintHeight_.lock(); }
    std::shared_ptr<platform::TableView> tableView() const { return tableView_.lock(); }
    const std::vector<std::shared_ptr<BasePayTypeData>>& maPayTypeList() const { return maPayTypeList_; }
    void setMaPayTypeList(std::vector<std::shared_ptr<BasePayTypeData>> list) { maPayTypeList_ = std::move(list); }
    bool isNeedCallBackOrderPay() const { return isNeedCallBackOrderPay_; }
    void setIsNeedCallBackOrderPay(bool value) { isNeedCallBackOrderPay_ = value; }
    const std::shared_ptr<RuvexPayTypeChooseViewControllerDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<RuvexPayTypeChooseViewControllerDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<RuvexBasePayViewControllerDelegate>& delegatePayOrder() const { return delegatePayOrder_; }
    void setDelegatePayOrder(std::shared_ptr<RuvexBasePayViewControllerDelegate> d) { delegatePayOrder_ = std::move(d); }
    const std::vector<std::shared_ptr<BasePayTypeData>>& marrUsablePayType() const { return marrUsablePayType_; }
    const std::vector<std::shared_ptr<BasePayTypeData>>& marrDisablePayType() const { return marrDisablePayType_; }
    const std::shared_ptr<platform::AlertView>& alertDeleteBankcard() const { return alertDeleteBankcard_; }
    const std::shared_ptr<platform::AlertView>& alertPayTypeList() const { return alertPayTypeList_; }

    void splitPayTypeList();
    void choosePayType(const std::shared_ptr<BasePayTypeData>& payType);
    void enterAddBank();
    void enterFillBankCardVC();
    void unwrapBankCardSuccess();
    void bindCardInputPWSuccess() { enterFillBankCardVC(); }
    void animateRemoveView();
    void callBackPayDetailsVC();
    void actionBtnBack(platform::Control&);
    void closeSheet();
    void dismissView();

    void ProcessSucXML(const QuorinReply& reply) override;
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    bool tableViewCanEditRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) override;
    platform::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(platform::TableView&,
                                                                              const platform::IndexPath& path) override;
    std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(platform::TableView&,
                                                                           const platform::IndexPath&) override {
        return "删除";
    }
    void tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView&, platform::TableViewCellEditingStyle,
                                                      const platform::IndexPath& path) override;

private:
    std::shared_ptr<RuvexPayTypeChooseViewController> me();
    std::shared_ptr<BasePayTypeData> meansAt(long row) const;
    void selectPayType(const std::shared_ptr<BasePayTypeData>& payType);
    void moveToDisabled(const std::shared_ptr<BasePayTypeData>& payType);
    void reload(platform::TableViewRowAnimation animation);
    void after(double seconds, void (RuvexPayTypeChooseViewController::*method)());

    std::weak_ptr<platform::View> viewPayTypeList_;
    std::weak_ptr<platform::LayoutConstraint> viewConstraintHeight_;
    std::weak_ptr<platform::TableView> tableView_;
    std::vector<std::shared_ptr<BasePayTypeData>> maPayTypeList_, marrUsablePayType_, marrDisablePayType_;
    bool isNeedCallBackOrderPay_ = false;
    std::shared_ptr<RuvexPayTypeChooseViewControllerDelegate> delegate_;
    std::shared_ptr<RuvexBasePayViewControllerDelegate> delegatePayOrder_;
    std::shared_ptr<platform::AlertView> alertDeleteBankcard_, alertPayTypeList_, selectedCardNotice_;
    std::optional<platform::IndexPath> deleteIndexPath_;
    std::shared_ptr<RuvexBankInfoData> deleteBankCard_;
    std::shared_ptr<BankPayTypeData> payTypeSelect_;
};
