#include "QuorinPlugIn/checkout/PayTypeListViewController.h"

#include <algorithm>
#include <chrono>

#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BaseNavView.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/PayLook.h"
#include "QuorinPlugIn/checkout/AddBankCardViewController.h"
#include "QuorinPlugIn/checkout/PayTypeListCell.h"
#include "QuorinPlugIn/checkout/PayTypeTitleCell.h"
#include "QuorinPlugIn/checkout/RuvexDialogUnwrapPWView.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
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
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

using namespace std::chrono_literals;

namespace {

const platform::Color kLine = platform::Color::rgb(219, 219, 219);

// The openers fill strName; the checkout's own rows mainTitle.
std::string titleOf(const BasePayTypeData& entry) { return entry.mainTitle.empty() ? entry.strName : entry.mainTitle; }

std::string firstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

bool isCard(const std::shared_ptr<BasePayTypeData>& entry) {
    return std::dynamic_pointer_cast<BankPayTypeData>(entry) != nullptr;
}

bool sameCard(const RuvexBankInfoData& a, const RuvexBankInfoData& b) {
    if (a.strBankAgreementType == "0") return b.strBankAgreementCode == a.strBankAgreementCode;
    if (a.strBankAgreementType == "1") return b.strBankCardNumber == a.strBankCardNumber;
    return false;
}

// Balance plus the coupons already taken cover the order, and the user is certified.
bool covers(std::uint64_t balance) {
    auto s = Session::Instance();
    return balance != 0 && balance + s->nEcouponAmountCosted >= s->nOrderAmount && s->strRealNameFlag != "0";
}

template <class T>
void moveToEnd(std::vector<T>& from, std::vector<T>& to, const T& item) {
    std::erase(from, item);
    to.push_back(item);
}

}  // namespace

PayTypeListViewController::~PayTypeListViewController() {
    platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

std::shared_ptr<PayTypeListViewController> PayTypeListViewController::me() {
    return std::static_pointer_cast<PayTypeListViewController>(self());
}

void PayTypeListViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tvPayTypeList", tvPayTypeList_);
}

void PayTypeListViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    auto s = Session::Instance();
    CreateCommonNav("PayNavView");
    bPushBeforeAccountWCYMPay_ = s->bAccountWCYMPay;
    bPushBeforeAccountPay_ = s->bAccountPay;
    if (auto bar = viewBaseNav()) {
        if (auto title = bar->lblTitle()) title->setText("选择付款方式");
        if (auto right = bar->btnRight()) right->setHidden(true);
    }
    auto self = me();
    if (auto table = tvPayTypeList()) {
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
        table->setBackgroundColor(platform::Color::rgb(245, 245, 245));
        table->setSeparatorInset({0, 0, 0, 0});
    }
    if (isFromDialog) ReplaceLeftTarget(&PayTypeListViewController::backPressed);
    marrUsablePayType_.clear();
    marrDisablePayType_.clear();
    for (const auto& entry : maPayTypeList) (entry->isDisable ? marrDisablePayType_ : marrUsablePayType_).push_back(entry);
    std::weak_ptr<PayTypeListViewController> weak = self;
    platform::NotificationCenter::defaultCenter().addObserver(
        RuvexDialogUnwrapPWView::kUnwrapped,
        [weak](const platform::Notification&) {
            if (auto list = weak.lock()) list->unwrapBankCardSuccess();
        },
        this);
    if (auto table = tvPayTypeList()) table->reloadData();
}

void PayTypeListViewController::viewWillAppear(bool animated) {
    RuvexBaseViewController::viewWillAppear(animated);
    curPageSelectedIndex_ = static_cast<std::uint64_t>(selectIndex);
}

// ---- the table

long PayTypeListViewController::tableViewNumberOfRowsInSection(platform::TableView&, long s) {
    return long(section(s).size());
}

std::optional<std::size_t> PayTypeListViewController::cardIndexOf(long sectionIndex, long row) const {
    const auto& entries = sectionIndex == 0 ? marrUsablePayType_ : marrDisablePayType_;
    const auto& cards = sectionIndex == 0 ? marrUsableBankCardList : marrDisableBankCardList;
    if (row < 0 || std::size_t(row) >= entries.size() || !isCard(entries[std::size_t(row)])) return std::nullopt;
    const auto index = std::size_t(std::count_if(entries.begin(), entries.begin() + row, isCard));
    if (index >= cards.size()) return std::nullopt;
    return index;
}

platform::TableViewCellPtr PayTypeListViewController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                                    const platform::IndexPath& path) {
    const auto& entries = section(path.section);
    const auto& entry = entries.at(std::size_t(path.row));
    const bool usable = path.section == 0;
    platform::TableViewCellPtr out;
    const bool balance = std::dynamic_pointer_cast<AccountPayTypeData>(entry) ||
                         std::dynamic_pointer_cast<RuvexWalletPayTypeData>(entry);
    if (balance || std::dynamic_pointer_cast<EcouponPayTypeData>(entry)) {
        auto cell = dequeueOrLoadCell<PayTypeTitleCell>(table, PayTypeTitleCell::kClassName);
        if (auto label = cell->titleLabel(); label && balance) {
            label->setText(firstWord(titleOf(*entry)));
            label->setTextColor(entry->isDisable ? PayLook::kGreyBlue : PayLook::kDark);
        }
        if (auto flag = cell->btnSelectedFlag()) flag->setHidden(!(usable && entry->isSelect));
        out = cell;
    } else {
        auto cell = dequeueOrLoadCell<PayTypeListCell>(table, PayTypeListCell::kClassName);
        const std::string title = titleOf(*entry);
        const std::string bank = firstWord(title);
        if (auto label = cell->bankNameUILabel()) label->setText(bank);
        if (auto label = cell->cardTypeUILabel()) label->setText(title.substr(bank.size()));
        if (isCard(entry))
            for (const auto& label : {cell->bankNameUILabel(), cell->cardTypeUILabel()})
                if (label) label->setTextColor(entry->isDisable ? PayLook::kGreyBlue : PayLook::kDark);
        if (auto flag = cell->btnSelectedFlag()) flag->setHidden(!entry->isSelect);
        const bool newCard = std::dynamic_pointer_cast<MoreBankPayTypeData>(entry) != nullptr;
        if (auto arrow = cell->btnArrowRight()) arrow->setHidden(!(usable && newCard));
        if (auto info = cell->btnInfo()) info->setHidden(true);
        out = cell;
    }
    out->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    return out;
}

double PayTypeListViewController::tableViewHeightForHeaderInSection(platform::TableView&, long s) {
    return s == 0 ? 15 : 30;
}

std::shared_ptr<platform::View> PayTypeListViewController::tableViewViewForHeaderInSection(platform::TableView& table,
                                                                                         long s) {
    const double width = table.bounds().width();
    const double height = s == 0 ? 15 : 30;
    auto header = std::make_shared<platform::View>(platform::Rect{0, 0, width, height});
    auto line = std::make_shared<platform::View>(platform::Rect{0, height - 0.5, width, 0.5});
    line->setBackgroundColor(kLine);
    if (s == 1) {
        auto caption = std::make_shared<platform::Label>(platform::Rect{18, 0, width - 18, 29});
        caption->setText(kDisabledCaption);
        caption->setTextColor(PayLook::kGreyBlue);
        caption->setTextAlignment(platform::TextAlignment::Left);
        caption->setFont(platform::Font::systemFontOfSize(14));
        header->addSubview(caption);
    }
    header->addSubview(line);
    return header;
}

void PayTypeListViewController::tableViewWillDisplayCellForRowAtIndexPath(platform::TableView&,
                                                                         platform::TableViewCell& cell,
                                                                         const platform::IndexPath&) {
    cell.setSeparatorInset({0, 0, 0, 0});
}

void PayTypeListViewController::scrollViewDidScroll(platform::ScrollView& scroll) {
    // The first header scrolls away instead of sticking.
    const double y = scroll.contentOffset().y;
    if (y < 0) return;
    auto inset = scroll.contentInset();
    const double top = y <= 15 ? -y : -15;
    if (inset.top == top) return;
    inset.top = top;
    scroll.setContentInset(inset);
}

// ---- choosing

bool PayTypeListViewController::hasPayPW() {
    auto s = Session::Instance();
    const std::uint64_t amount = s->nOrderAmount;
    if (s->bAccountPay && s->bIsOrderNoPWFlag && s->bIsUserNoPWFlag && QuorinText::unsignedValue(s->strUserNoPWBalance) >= amount) {
        s->bNeedWCYMPassword = true;
        return false;
    }
    if (s->bAccountWCYMPay && s->bIsOrderNoPWFlag && s->bIsUserNoPWFlag) {
        if (QuorinText::unsignedValue(s->strUserWCYMNoPWBalance) >= amount) return true;
        s->bNeedWCYMPassword = true;
        return false;
    }
    return true;
}

void PayTypeListViewController::selectOnly(const std::shared_ptr<BasePayTypeData>& chosen) {
    for (const auto& entry : marrUsablePayType_) entry->isSelect = false;
    if (chosen) chosen->isSelect = true;
}

void PayTypeListViewController::reloadSection0() {
    if (auto table = tvPayTypeList()) table->reloadSectionsWithRowAnimation({0}, platform::TableViewRowAnimation::Automatic);
}

void PayTypeListViewController::exitLater() {
    std::weak_ptr<PayTypeListViewController> weak = me();
    platform::Dispatch::main().after(300ms, [weak] {
        if (auto list = weak.lock()) list->exit();
    });
}

void PayTypeListViewController::tell(const std::shared_ptr<BasePayTypeData>& chosen) {
    auto listener = delegate.lock();
    if (!listener) return;
    listener->payTypeListDidTapPayTypeIsHiddenPasswordPayViewContainer(*this, chosen, hasPayPW());
    exitLater();
}

void PayTypeListViewController::tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    if (path.section != 0 || std::size_t(path.row) >= marrUsablePayType_.size()) return;
    auto entry = marrUsablePayType_[std::size_t(path.row)];
    auto s = Session::Instance();
    bool payable = false;
    if (std::dynamic_pointer_cast<EcouponPayTypeData>(entry))
        payable = s->nEcouponAvailableAmount != 0 && s->nEcouponAvailableAmount >= s->nOrderAmount;
    else if (std::dynamic_pointer_cast<AccountPayTypeData>(entry))
        payable = covers(s->nUserAvailableBalance);
    else if (std::dynamic_pointer_cast<RuvexWalletPayTypeData>(entry))
        payable = covers(s->nRuvexWalletBalance);
    else if (std::dynamic_pointer_cast<MoreBankPayTypeData>(entry)) {
        selectOnly(nullptr);
        enterAddBank();
        reloadSection0();
        return;
    } else if (isCard(entry)) {
        if (entry->isDisable) return;
        auto listener = delegate.lock();
        if (!listener || !listener->respondsToPayTypeListDidTap()) return;
        if (auto index = cardIndexOf(0, path.row)) checkCard(entry, path.row, *index);
        return;
    }
    if (!payable) return;
    selectOnly(entry);
    auto listener = delegate.lock();
    if (listener && listener->respondsToPayTypeListDidTap()) tell(entry);
    reloadSection0();
}

void PayTypeListViewController::checkCard(const std::shared_ptr<BasePayTypeData>& entry, long row, std::size_t cardIndex) {
    auto card = marrUsableBankCardList[cardIndex];
    auto s = Session::Instance();
    if (card->strBankAgreementType == "0") {
        selectOnly(entry);
        reloadSection0();
        tell(entry);
        return;
    }
    if (card->strBankAgreementType != "1") {
        ShowMessageBox("该银行卡暂不支持，请选择其他银行进行支付");
        return;
    }
    if (s->strRealNameFlag != "0" && s->strUserName != card->strOwnerName) {
        ShowMessageBox(RuvexPayDetailsViewController::kNameMismatch);
        entry->isDisable = true;
        moveToEnd(marrUsablePayType_, marrDisablePayType_, entry);
        card->isDisable = true;
        moveToEnd(marrUsableBankCardList, marrDisableBankCardList, card);
        if (auto table = tvPayTypeList()) table->reloadData();
        return;
    }
    selectBankCardIndex_ = cardIndex;
    selectRow_ = std::uint64_t(row);
    VeltoHttpRequest::sharedClient()->validateBankCardBankCardNumberQuickCheckTypeIsQuickDetail(
        asDelegate(), card->strBankCardNumber, "3", "0");
    setRequest(kCheckCard);
}

void PayTypeListViewController::ProcessSucXML(const QuorinReply& reply) {
    if (request() != kCheckCard) return;
    if (selectRow_ >= marrUsablePayType_.size() || selectBankCardIndex_ >= marrUsableBankCardList.size()) return;
    auto entry = marrUsablePayType_[selectRow_];
    if (QuorinText::flag(reply.body("NOMAGONLYUSRSUP"))) {
        selectOnly(entry);
        reloadSection0();
        if (auto listener = delegate.lock())
            listener->payTypeListDidTapPayTypeIsHiddenPasswordPayViewContainer(*this, entry, hasPayPW());
        exitLater();
        return;
    }
    entry->isDisable = true;
    moveToEnd(marrUsablePayType_, marrDisablePayType_, entry);
    auto card = marrUsableBankCardList[selectBankCardIndex_];
    card->isDisable = true;
    for (const auto& bound : Session::Instance()->maBankListBound)
        if (bound->strBankAgreementType == "1" && bound->strBankCardNumber == card->strBankCardNumber) bound->isDisable = true;
    moveToEnd(marrUsableBankCardList, marrDisableBankCardList, card);
    if (auto table = tvPayTypeList()) table->reloadData();
    alertPayTypeList_ = std::make_shared<platform::AlertView>(
        "", RuvexPayDetailsViewController::kBankNotSupported, std::weak_ptr<platform::AlertViewDelegate>(me()), "知道了");
    alertPayTypeList_->show();
}

void PayTypeListViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert == alertPayTypeList_.get()) return;
    RuvexBaseViewController::alertViewClickedButtonAtIndex(alert, index);
}

void PayTypeListViewController::enterAddBank() {
    auto nav = navigationController();
    if (!nav) return;
    if (Session::Instance()->bPayTypeEcoupon) {
        auto page = AddBankCardViewController::initWithNibNameBundle();
        page->setIsFromDialog(isFromDialog);
        page->setIsFromPayType(true);
        nav->pushViewControllerAnimated(page, true);
        return;
    }
    auto entry = std::make_shared<FillBankCardNoViewController>();
    entry->setIsFromDialog(isFromDialog);
    nav->pushViewControllerAnimated(entry, true);
}

// ---- leaving

void PayTypeListViewController::putDialogBack() {
    auto dialog = Session::Instance()->payPWDialogController;
    auto nav = navigationController();
    if (dialog && nav) nav->view()->addSubview(dialog);
}

void PayTypeListViewController::exit() {
    RemoveCommonNav();
    if (isFromDialog) putDialogBack();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void PayTypeListViewController::backPressed() {
    RemoveCommonNav();
    auto s = Session::Instance();
    s->bAccountWCYMPay = bPushBeforeAccountWCYMPay_;
    s->bAccountPay = bPushBeforeAccountPay_;
    putDialogBack();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// ---- unbinding

bool PayTypeListViewController::tableViewCanEditRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    const auto& entries = section(path.section);
    return std::size_t(path.row) < entries.size() && isCard(entries[std::size_t(path.row)]);
}

platform::TableViewCellEditingStyle PayTypeListViewController::tableViewEditingStyleForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& path) {
    return tableViewCanEditRowAtIndexPath(table, path) ? platform::TableViewCellEditingStyle::Delete
                                                       : platform::TableViewCellEditingStyle::None;
}

void PayTypeListViewController::tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView& table,
                                                                            platform::TableViewCellEditingStyle,
                                                                            const platform::IndexPath& path) {
    if (!tableViewCanEditRowAtIndexPath(table, path)) return;
    auto entry = section(path.section)[std::size_t(path.row)];
    if (entry->isSelect) {
        selectedCardNotice_ = std::make_shared<platform::AlertView>("温馨提示", "不能删除选中的卡",
                                                                    std::weak_ptr<platform::AlertViewDelegate>(), "知道了");
        selectedCardNotice_->show();
        return;
    }
    auto index = cardIndexOf(path.section, path.row);
    if (!index) return;
    deleteIndexPath_ = path;
    deleteBankCard_ = (path.section == 0 ? marrUsableBankCardList : marrDisableBankCardList)[*index];
    auto dialog = RuvexDialogUnwrapPWView::initWithFrame(platform::Screen::mainScreen().bounds());
    dialog->setVc(self());
    dialog->setDeleteBankCard(deleteBankCard_);
    dialog->setBackgroundColor(platform::Color(0, 0, 0, 0.3));
    Session::Instance()->ruvexDialogUnwrapPWView = dialog;
    auto nav = navigationController();
    (nav ? nav->view() : view())->addSubview(dialog);
}

void PayTypeListViewController::unwrapBankCardSuccess() {
    if (!deleteIndexPath_ || !deleteBankCard_) return;
    auto& bound = Session::Instance()->maBankListBound;
    auto gone = deleteBankCard_;
    std::erase_if(bound, [&gone](const std::shared_ptr<RuvexBankInfoData>& card) { return sameCard(*gone, *card); });
    const long s = deleteIndexPath_->section;
    auto& entries = section(s);
    if (std::size_t(deleteIndexPath_->row) < entries.size()) entries.erase(entries.begin() + deleteIndexPath_->row);
    std::erase(s == 0 ? marrUsableBankCardList : marrDisableBankCardList, gone);
    deleteIndexPath_.reset();
    deleteBankCard_.reset();
    if (auto table = tvPayTypeList()) table->reloadSectionsWithRowAnimation({s}, platform::TableViewRowAnimation::Automatic);
}

namespace {
const platform::RegisterViewController<PayTypeListViewController> registeredPayTypeListViewController(
    PayTypeListViewController::kClassName);
}
