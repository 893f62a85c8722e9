#include "QuorinPlugIn/checkout/RuvexPayTypeChooseViewController.h"

#include <algorithm>

#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/checkout/CheckoutSelectorRegistry.h"
#include "QuorinPlugIn/checkout/CheckoutSheet.h"
#include "QuorinPlugIn/checkout/RuvexDialogUnwrapPWView.h"
#include "QuorinPlugIn/checkout/RuvexDisablePayTypeCell.h"
#include "QuorinPlugIn/checkout/RuvexNewCardPayTypeCell.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/checkout/RuvexPayPWViewController.h"
#include "QuorinPlugIn/checkout/RuvexUsablePayTypeCell.h"
#include "QuorinPlugIn/core/BasePayTypeData.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

RuvexPayTypeChooseViewController::~RuvexPayTypeChooseViewController() = default;

std::shared_ptr<RuvexPayTypeChooseViewController> RuvexPayTypeChooseViewController::me() {
    return std::static_pointer_cast<RuvexPayTypeChooseViewController>(self());
}

void RuvexPayTypeChooseViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("viewPayTypeList", viewPayTypeList_);
    c.outlet("viewConstraintHeight", viewConstraintHeight_);
    c.outlet("tableView", tableView_);
    c.action<&RuvexPayTypeChooseViewController::actionBtnBack>(this);
}

void RuvexPayTypeChooseViewController::viewDidLoad() {
    RuvexBasePayViewController::viewDidLoad();
    auto self = me();
    if (auto table = tableView()) {
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    }
    splitPayTypeList();
    alertDeleteBankcard_ = std::make_shared<platform::AlertView>(
        "", "确认删除该银行卡？", std::weak_ptr<platform::AlertViewDelegate>(self), "取消", std::vector<std::string>{"确认"});
    std::weak_ptr<RuvexPayTypeChooseViewController> weak = self;
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(
        RuvexDialogUnwrapPWView::kUnwrapped,
        [weak](const platform::Notification&) {
            if (auto sheet = weak.lock()) sheet->unwrapBankCardSuccess();
        },
        this);
    center.addObserver(
        RuvexPayPWViewController::kCheckedForChooseSheet,
        [weak](const platform::Notification&) {
            if (auto sheet = weak.lock()) sheet->bindCardInputPWSuccess();
        },
        this);
}

void RuvexPayTypeChooseViewController::after(double seconds, void (RuvexPayTypeChooseViewController::*method)()) {
    std::weak_ptr<RuvexPayTypeChooseViewController> weak = me();
    platform::Dispatch::main().after(std::chrono::milliseconds(long(seconds * 1000)), [weak, method] {
        if (auto sheet = weak.lock()) ((*sheet).*method)();
    });
}

void RuvexPayTypeChooseViewController::splitPayTypeList() {
    marrUsablePayType_.clear();
    marrDisablePayType_.clear();
    for (const auto& means : maPayTypeList_) (means->isDisable ? marrDisablePayType_ : marrUsablePayType_).push_back(means);
}

std::shared_ptr<BasePayTypeData> RuvexPayTypeChooseViewController::meansAt(long row) const {
    const long usable = long(marrUsablePayType_.size());
    if (row < 0) return nullptr;
    if (row < usable) return marrUsablePayType_[std::size_t(row)];
    if (std::size_t(row - usable) < marrDisablePayType_.size()) return marrDisablePayType_[std::size_t(row - usable)];
    return nullptr;
}

void RuvexPayTypeChooseViewController::reload(platform::TableViewRowAnimation animation) {
    if (auto table = tableView()) table->reloadSectionsWithRowAnimation({0}, animation);
}

long RuvexPayTypeChooseViewController::tableViewNumberOfRowsInSection(platform::TableView&, long) {
    return long(marrUsablePayType_.size() + marrDisablePayType_.size());
}

platform::TableViewCellPtr RuvexPayTypeChooseViewController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                                           const platform::IndexPath& path) {
    auto means = meansAt(path.row);
    auto logo = [&](const std::shared_ptr<platform::ImageView>& view) {
        if (!view) return;
        if (auto bank = std::dynamic_pointer_cast<BankPayTypeData>(means); bank && bank->bankCardSel)
            ImageTools::setBankIcon(view, bank->bankCardSel->strBankNO);
        else if (std::dynamic_pointer_cast<AccountPayTypeData>(means))
            view->setImage(ImageTools::bundleImage("accountLogo.png"));
        else if (std::dynamic_pointer_cast<RuvexWalletPayTypeData>(means))
            view->setImage(ImageTools::bundleImage("FolvaneLogo.png"));
        else
            view->setImage(nullptr);
    };
    platform::TableViewCellPtr out;
    if (std::dynamic_pointer_cast<MoreBankPayTypeData>(means)) {
        auto cell = dequeueOrLoadCell<RuvexNewCardPayTypeCell>(table, "RuvexNewCardPayTypeCell");
        if (auto l = cell->lblTitle()) l->setText(means->mainTitle);
        out = cell;
    } else if (means && means->isDisable) {
        auto cell = dequeueOrLoadCell<RuvexDisablePayTypeCell>(table, "RuvexDisablePayTypeCell");
        if (auto l = cell->lblTitle()) l->setText(means->mainTitle);
        const bool balance = std::dynamic_pointer_cast<AccountPayTypeData>(means) != nullptr;
        if (auto l = cell->lblSubhead())
            l->setText(balance && Session::Instance()->bMerchantSupportAccountBalance ? "余额不足" : "不支持当前交易");
        logo(cell->imageViewLogo());
        out = cell;
    } else {
        auto cell = dequeueOrLoadCell<RuvexUsablePayTypeCell>(table, "RuvexUsablePayTypeCell");
        if (auto l = cell->lblTitle()) l->setText(means ? means->mainTitle : std::string());
        if (auto flag = cell->btnSelectedFlag()) flag->setHidden(!(means && means->isSelect));
        logo(cell->imageViewLogo());
        out = cell;
    }
    out->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    return out;
}

double RuvexPayTypeChooseViewController::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                          const platform::IndexPath& path) {
    auto cell = tableViewCellForRowAtIndexPath(table, path);
    return cell ? cell->bounds().height() : 44;
}

void RuvexPayTypeChooseViewController::tableViewDidSelectRowAtIndexPath(platform::TableView&,
                                                                        const platform::IndexPath& path) {
    auto means = meansAt(path.row);
    if (!means || means->isDisable) return;
    if (std::dynamic_pointer_cast<MoreBankPayTypeData>(means)) {
        enterAddBank();
        return;
    }
    choosePayType(means);
    reload(platform::TableViewRowAnimation::None);
}

void RuvexPayTypeChooseViewController::moveToDisabled(const std::shared_ptr<BasePayTypeData>& payType) {
    std::erase(marrUsablePayType_, payType);
    marrDisablePayType_.push_back(payType);
    payType->isDisable = true;
}

void RuvexPayTypeChooseViewController::choosePayType(const std::shared_ptr<BasePayTypeData>& payType) {
    auto bank = std::dynamic_pointer_cast<BankPayTypeData>(payType);
    if (bank && bank->bankCardSel && bank->bankCardSel->strBankAgreementType == "1") {
        auto s = Session::Instance();
        if (s->strRealNameFlag != "0" && s->strUserName != bank->bankCardSel->strOwnerName) {
            ShowMessageBox(kNameMismatch);
            moveToDisabled(payType);
            reload(platform::TableViewRowAnimation::None);
            return;
        }
        payTypeSelect_ = bank;
        VeltoHttpRequest::sharedClient()->validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(
            asDelegate(), bank->bankCardSel->strBankCardNumber, "3", "0");
        setRequest(kCheckCard);
        return;
    }
    selectPayType(payType);
}

void RuvexPayTypeChooseViewController::selectPayType(const std::shared_ptr<BasePayTypeData>& payType) {
    for (const auto& means : marrUsablePayType_) means->isSelect = false;
    payType->isSelect = true;
    if (!delegate_) return;  // without a listener the sheet stays
    delegate_->payTypeListSelectedPayType(payType);
    if (isNeedCallBackOrderPay_) after(0.25, &RuvexPayTypeChooseViewController::animateRemoveView);
    else after(0.25, &RuvexPayTypeChooseViewController::closeSheet);
}

void RuvexPayTypeChooseViewController::ProcessSucXML(const QuorinReply& reply) {
    if (request() != kCheckCard || !payTypeSelect_) return;
    auto chosen = payTypeSelect_;
    if (QuorinText::flag(reply.body("NOMAGONLYUSRSUP"))) {
        for (const auto& means : marrUsablePayType_) means->isSelect = false;
        chosen->isSelect = true;
        reload(platform::TableViewRowAnimation::Automatic);
        if (!delegate_) return;
        delegate_->payTypeListSelectedPayType(chosen);
        if (isNeedCallBackOrderPay_) after(0.25, &RuvexPayTypeChooseViewController::animateRemoveView);
        else after(0.25, &RuvexPayTypeChooseViewController::closeSheet);
        return;
    }
    if (chosen->bankCardSel) chosen->bankCardSel->isDisable = true;
    moveToDisabled(chosen);
    reload(platform::TableViewRowAnimation::Automatic);
    alertPayTypeList_ = std::make_shared<platform::AlertView>(
        "", RuvexPayDetailsViewController::kBankNotSupported, std::weak_ptr<platform::AlertViewDelegate>(me()), "知道了");
    alertPayTypeList_->show();
}

bool RuvexPayTypeChooseViewController::tableViewCanEditRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    return std::dynamic_pointer_cast<BankPayTypeData>(meansAt(path.row)) != nullptr;
}

platform::TableViewCellEditingStyle RuvexPayTypeChooseViewController::tableViewEditingStyleForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& path) {
    return tableViewCanEditRowAtIndexPath(table, path) ? platform::TableViewCellEditingStyle::Delete
                                                       : platform::TableViewCellEditingStyle::None;
}

void RuvexPayTypeChooseViewController::tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView&,
                                                                                    platform::TableViewCellEditingStyle,
                                                                                    const platform::IndexPath& path) {
    auto bank = std::dynamic_pointer_cast<BankPayTypeData>(meansAt(path.row));
    if (!bank) return;
    if (bank->isSelect) {
        selectedCardNotice_ = std::make_shared<platform::AlertView>("温馨提示", "不能删除选中的卡",
                                                                    std::weak_ptr<platform::AlertViewDelegate>(), "知道了");
        selectedCardNotice_->show();
        return;
    }
    deleteIndexPath_ = path;
    deleteBankCard_ = bank->bankCardSel;
    alertDeleteBankcard_->show();
}

void RuvexPayTypeChooseViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert == alertPayTypeList_.get()) return;
    if (&alert != alertDeleteBankcard_.get()) {
        RuvexBasePayViewController::alertViewClickedButtonAtIndex(alert, index);
        return;
    }
    if (index == 0 || !deleteBankCard_) return;
    auto nav = navigationController();
    auto dialog = RuvexDialogUnwrapPWView::initWithFrame(view()->bounds());
    dialog->setVc(self());
    dialog->setDeleteBankCard(deleteBankCard_);
    dialog->setBackgroundColor(platform::Color(0, 0, 0, 0.3));
    Session::Instance()->ruvexDialogUnwrapPWView = dialog;
    (nav ? nav->view() : view())->addSubview(dialog);
}

void RuvexPayTypeChooseViewController::unwrapBankCardSuccess() {
    std::erase(Session::Instance()->maBankListBound, deleteBankCard_);
    if (deleteIndexPath_ && deleteIndexPath_->section == 0)
        if (auto means = meansAt(deleteIndexPath_->row)) {
            std::erase(marrUsablePayType_, means);
            std::erase(marrDisablePayType_, means);
        }
    deleteIndexPath_.reset();
    deleteBankCard_.reset();
    reload(platform::TableViewRowAnimation::Automatic);
}

void RuvexPayTypeChooseViewController::enterAddBank() {
    auto s = Session::Instance();
    if (!(s->bPayTypeEcoupon && !s->isVerifiedPassWord)) {
        enterFillBankCardVC();
        return;
    }
    auto sheet = std::make_shared<RuvexPayPWViewController>();
    sheet->setIsFromPayTypeChoose(true);
    sheet->view();
    CheckoutSheet::slideInFromRight(navigationController(), sheet, sheet->viewContainer(), sheet->viewConstraintHeight(),
                                    0.4);
}

void RuvexPayTypeChooseViewController::enterFillBankCardVC() {
    auto nav = navigationController();
    auto entry = std::make_shared<FillBankCardNoViewController>();
    CheckoutSheet::dismissAll<RuvexPayDetailsViewController>(nav);
    if (nav) nav->pushViewControllerAnimated(entry, true);
    after(0.25, &RuvexPayTypeChooseViewController::dismissView);
}

void RuvexPayTypeChooseViewController::animateRemoveView() {
    CheckoutSheet::slideOutToRight(viewPayTypeList(), 0.2);
    after(0.2, &RuvexPayTypeChooseViewController::callBackPayDetailsVC);
}

void RuvexPayTypeChooseViewController::callBackPayDetailsVC() {
    if (delegatePayOrder_) delegatePayOrder_->callBackOrderPay();
    dismissView();
}

void RuvexPayTypeChooseViewController::actionBtnBack(platform::Control&) { closeSheet(); }

void RuvexPayTypeChooseViewController::closeSheet() {
    CheckoutSheet::slideOutToRight(viewPayTypeList(), 0.2);
    after(0.2, &RuvexPayTypeChooseViewController::dismissView);
}

void RuvexPayTypeChooseViewController::dismissView() { CheckoutSheet::dismiss(*this); }

namespace {
const platform::RegisterViewController<RuvexPayTypeChooseViewController> registeredRuvexPayTypeChooseViewController(
    RuvexPayTypeChooseViewController::kClassName);
}
