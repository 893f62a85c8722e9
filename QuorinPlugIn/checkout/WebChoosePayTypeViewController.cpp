#include "QuorinPlugIn/checkout/WebChoosePayTypeViewController.h"

#include <algorithm>
#include <cctype>

#include "QuorinPlugIn/Account/RuvexLoginViewController.h"
#include "QuorinPlugIn/BankCard/BankFillOutInfoViewController.h"
#include "QuorinPlugIn/BankCard/BankMobileFillViewController.h"
#include "QuorinPlugIn/BankCard/FillBankCardNoViewController.h"
#include "QuorinPlugIn/BankCard/SMSCheckViewController.h"
#include "QuorinPlugIn/BankCard/YLBankReservedInfoObject.h"
#include "QuorinPlugIn/BankCard/YLInputBankCardViewController.h"
#include "QuorinPlugIn/BankCard/YLInputBankReservedInfoViewController.h"
#include "QuorinPlugIn/base/BaseDialogView.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/base/RuvexFreehandView.h"
#include "QuorinPlugIn/checkout/CheckoutSheet.h"
#include "QuorinPlugIn/checkout/RuvexInitBankPayCell.h"
#include "QuorinPlugIn/checkout/RuvexInitOrderInfoCell.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/checkout/RuvexZendalPayCell.h"
#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/QuorinText.h"
#include "QuorinPlugIn/core/ResetPayPWAgent.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/RuvexModelBasePayType.h"
#include "QuorinPlugIn/core/RuvexOrderInfo.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"

using platform::Value;

namespace {

const char* const kAccountSubhead = "支持使用Zendal电子券";

bool flag(const QuorinReply& reply, const char* name) { return QuorinText::flag(reply.body(name)); }

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

WebChoosePayTypeViewController::~WebChoosePayTypeViewController() = default;

std::shared_ptr<WebChoosePayTypeViewController> WebChoosePayTypeViewController::me() {
    return std::static_pointer_cast<WebChoosePayTypeViewController>(self());
}

void WebChoosePayTypeViewController::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("tableView", tableView_);
}

void WebChoosePayTypeViewController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    auto self = me();
    if (auto table = tableView()) {
        table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
        table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    }
    isExpandPayList_ = false;
    showBankCardCount_ = 2;

    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<WebChoosePayTypeViewController> weak = self;
    auto observe = [&](const char* name, void (WebChoosePayTypeViewController::*method)()) {
        center.addObserver(
            name,
            [weak, method](const platform::Notification&) {
                if (auto page = weak.lock()) ((*page).*method)();
            },
            this);
    };
    observe(kRegisterSuccess, &WebChoosePayTypeViewController::normalRegisterSuccess);
    observe(kLoginSuccess, &WebChoosePayTypeViewController::normalLoginSuccess);
    observe(kBackPayDetails, &WebChoosePayTypeViewController::showPayDetailsView);

    alertDeleteBankcard_ = std::make_shared<platform::AlertView>(
        "", "确认删除该银行卡？", std::weak_ptr<platform::AlertViewDelegate>(self), "取消", std::vector<std::string>{"确认"});

    auto& defaults = platform::UserDefaults::standard();
    if (!defaults.objectForKey(kFreehandKey)) {
        freehandView_ = loadBundleNib<RuvexFreehandView>("RuvexFreehandView");
        if (freehandView_) {
            freehandView_->setFrame(platform::Screen::mainScreen().bounds());
            if (auto know = freehandView_->btnKnow())
                know->addTargetActionForControlEvents(
                    [weak](platform::Control&) {
                        if (auto page = weak.lock()) page->actionFreehandBtn();
                    },
                    platform::ControlEventTouchUpInside);
            if (auto nav = navigationController()) nav->view()->addSubview(freehandView_);
            else view()->addSubview(freehandView_);
        }
        // Once per installation, closed or not.
        defaults.setObjectForKey(Value("Freehand"), kFreehandKey);
        defaults.synchronize();
    }

    auto s = Session::Instance();
    isSupportNoAccount_ = s->bIsDepositCardAvailableWCYM || s->bIsDepositCardAvailable ||
                          s->bIsCreditCardAvailableWCYM || s->bIsCreditCardAvailable;
    initPayTypeRow();
}

void WebChoosePayTypeViewController::viewWillAppear(bool animated) {
    RuvexBaseViewController::viewWillAppear(animated);
    CreatePayNavWithTitle("在线支付");
    ReplaceLeftTarget(&WebChoosePayTypeViewController::CustomBackAction);
    auto s = Session::Instance();
    if (s->isResumeFromResetPswSucess) s->isResumeFromResetPswSucess = false;
}

void WebChoosePayTypeViewController::actionFreehandBtn() {
    if (freehandView_) freehandView_->removeFromSuperview();
    freehandView_.reset();
}

void WebChoosePayTypeViewController::CustomBackAction() { BackToMainVC(std::nullopt); }

std::string WebChoosePayTypeViewController::maskedNumber(const std::string& number) {
    // A number shorter than seven characters keeps only what it has of the first three.
    return number.substr(0, 3) + "****" + (number.size() > 7 ? number.substr(7) : std::string());
}

// ---- rows

void WebChoosePayTypeViewController::initPayTypeRow() {
    auto s = Session::Instance();
    std::vector<std::shared_ptr<RuvexModelBasePayType>> shown, hidden, disabled;

    auto account = std::make_shared<RuvexModelZendalPay>();
    account->isShowRecommend = true;
    account->subhead = kAccountSubhead;
    if (s->bIsBound700000) {
        const std::string number = s->strNetMobileNo.empty() ? s->strMobileBound700000 : s->strNetMobileNo;
        account->mobileNumber = maskedNumber(number);
        account->mainTitle = "使用账户" + account->mobileNumber + "支付";
    } else {
        account->mainTitle = "Zendal账户支付";
    }
    shown.push_back(account);

    long usable = 0;
    for (const auto& card : bankCardList_) {
        auto row = std::make_shared<RuvexModelBankCardPay>();
        row->bankCardSel = card;
        row->mainTitle = card->strBankName + card->strBankCardTypeName + " 尾号" + card->strBankCardLast4;
        if (isSupportNoAccount_) {
            row->subhead = "已绑定银行卡，可直接支付";
            (usable++ < showBankCardCount_ ? shown : hidden).push_back(row);
        } else {
            row->subhead = "已绑定银行卡，但不支持当前交易";
            row->isDisable = true;
            disabled.push_back(row);
        }
    }
    if (isSupportNoAccount_) {
        auto newCard = std::make_shared<RuvexModelBankCardPay>();
        newCard->subhead = "安全极速支付，无需开通网银";
        newCard->mainTitle = bankCardList_.empty() ? "银行卡支付" : "其他银行卡支付";
        (bankCardList_.empty() ? shown : hidden).push_back(newCard);
    }
    if (s->bIsBound700000) {
        auto other = std::make_shared<RuvexModelZendalPay>();
        other->mainTitle = "其他Zendal账户支付";
        other->subhead = kAccountSubhead;
        other->isOtherAccount = true;
        hidden.push_back(other);
    }
    hidden.insert(hidden.end(), disabled.begin(), disabled.end());
    marrPayTypeList_ = std::move(shown);
    marrPayTypeHideList_ = std::move(hidden);
}

void WebChoosePayTypeViewController::ExpandPayList() {
    isExpandPayList_ = true;
    marrPayTypeList_.insert(marrPayTypeList_.end(), marrPayTypeHideList_.begin(), marrPayTypeHideList_.end());
    reloadPayTypes();
}

void WebChoosePayTypeViewController::reloadPayTypes() {
    if (auto table = tableView()) table->reloadSectionsWithRowAnimation({1}, platform::TableViewRowAnimation::Automatic);
}

std::shared_ptr<RuvexModelBasePayType> WebChoosePayTypeViewController::rowAt(const platform::IndexPath& path) const {
    if (path.section != 1 || path.row < 0 || std::size_t(path.row) >= marrPayTypeList_.size()) return nullptr;
    return marrPayTypeList_[std::size_t(path.row)];
}

// ---- the table

long WebChoosePayTypeViewController::tableViewNumberOfRowsInSection(platform::TableView&, long section) {
    return section == 0 ? 1 : long(marrPayTypeList_.size());
}

platform::TableViewCellPtr WebChoosePayTypeViewController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                                         const platform::IndexPath& path) {
    if (path.section == 0) {
        auto cell = dequeueOrLoadCell<RuvexInitOrderInfoCell>(table, "RuvexInitOrderInfoCell");
        if (orderInfo_) {
            if (auto l = cell->lblOrderAmount()) l->setText("¥" + orderInfo_->orderAmount);
            if (auto l = cell->lblGoodName()) l->setText(orderInfo_->orderGoodName);
            if (auto l = cell->lblOrderNo()) l->setText(orderInfo_->orderNo);
        }
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        return cell;
    }
    auto row = rowAt(path);
    if (auto account = std::dynamic_pointer_cast<RuvexModelZendalPay>(row)) {
        auto cell = dequeueOrLoadCell<RuvexZendalPayCell>(table, "RuvexZendalPayCell");
        if (auto b = cell->btnRecommend()) b->setHidden(!account->isShowRecommend);
        cell->setTitle(account->mainTitle, account->mobileNumber.empty() ? 120 : 184);
        if (auto l = cell->lblSubhead()) l->setText(account->subhead);
        return cell;
    }
    auto card = std::dynamic_pointer_cast<RuvexModelBankCardPay>(row);
    auto cell = dequeueOrLoadCell<RuvexInitBankPayCell>(table, "RuvexInitBankPayCell");
    if (!card) return cell;
    if (auto l = cell->lblBankCard()) l->setText(card->mainTitle);
    if (auto l = cell->lblText()) l->setText(card->subhead);
    const double alpha = card->isDisable ? 0.6 : 1.0;
    for (auto v : std::vector<std::shared_ptr<platform::View>>{cell->imageBankIcon(), cell->lblBankCard(), cell->lblText()})
        if (v) v->setAlpha(alpha);
    if (auto arrow = cell->imageViewAllow()) arrow->setHidden(card->isDisable);
    cell->setSelectionStyle(card->isDisable ? platform::TableViewCellSelectionStyle::None
                                            : platform::TableViewCellSelectionStyle::Default);
    if (card->bankCardSel) {
        ImageTools::setBankIcon(cell->imageBankIcon(), card->bankCardSel->strBankNO);
    } else if (auto l = cell->lblBankCard()) {
        if (auto icon = cell->imageBankIcon()) icon->setImage(ImageTools::bundleImage(ImageTools::kBankIconPlaceholder));
        l->setText(bankCardList_.empty() ? "银行卡支付" : "其他银行卡支付");
    }
    return cell;
}

double WebChoosePayTypeViewController::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                        const platform::IndexPath& path) {
    auto cell = tableViewCellForRowAtIndexPath(table, path);
    return cell ? cell->bounds().height() : 44;
}

double WebChoosePayTypeViewController::tableViewHeightForHeaderInSection(platform::TableView&, long section) {
    return section == 0 ? 0.1 : 30;
}

double WebChoosePayTypeViewController::tableViewHeightForFooterInSection(platform::TableView&, long section) {
    return section == 0 ? 0 : 44;
}

std::shared_ptr<platform::View> WebChoosePayTypeViewController::tableViewViewForHeaderInSection(platform::TableView& table,
                                                                                               long section) {
    if (section == 0) return nullptr;
    const double width = table.bounds().width();
    auto header = std::make_shared<platform::View>(platform::Rect{0, 0, width, 30});
    auto label = std::make_shared<platform::Label>(platform::Rect{18, 0, width - 18, 29});
    label->setText("选择支付方式");
    label->setFont(platform::Font::systemFontOfSize(14));
    label->setTextColor(platform::Color::rgb(90, 97, 100));
    label->setTextAlignment(platform::TextAlignment::Left);
    header->addSubview(label);
    auto line = std::make_shared<platform::View>(platform::Rect{0, 29.5, width, 0.5});
    line->setBackgroundColor(platform::Color::rgb(219, 219, 219));
    header->addSubview(line);
    return header;
}

std::shared_ptr<platform::View> WebChoosePayTypeViewController::tableViewViewForFooterInSection(platform::TableView&,
                                                                                               long section) {
    if (section == 0) return nullptr;
    const double width = platform::Screen::mainScreen().bounds().width();
    auto footer = std::make_shared<platform::View>(platform::Rect{0, 0, width, 44});
    if (isExpandPayList_ || marrPayTypeHideList_.empty()) return footer;
    auto more = std::make_shared<platform::Button>(platform::Rect{0, 0, width, 44});
    more->setTitleForState("查看更多支付方式");
    more->setTitleColorForState(platform::Color::rgb(136, 136, 136));
    more->titleLabel()->setFont(platform::Font::systemFontOfSize(14));
    std::weak_ptr<WebChoosePayTypeViewController> weak = me();
    more->addTargetActionForControlEvents(
        [weak](platform::Control&) {
            if (auto page = weak.lock()) page->ExpandPayList();
        },
        platform::ControlEventTouchUpInside);
    footer->addSubview(more);
    return footer;
}

bool WebChoosePayTypeViewController::tableViewShouldHighlightRowAtIndexPath(platform::TableView&,
                                                                            const platform::IndexPath& path) {
    auto row = rowAt(path);
    return row && !row->isDisable;
}

void WebChoosePayTypeViewController::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                                      const platform::IndexPath& path) {
    auto row = rowAt(path);
    if (!row || row->isDisable) return;
    table.deselectRowAtIndexPathAnimated(path, true);
    if (auto account = std::dynamic_pointer_cast<RuvexModelZendalPay>(row)) {
        if (account->isOtherAccount) enterLogin();
        else enterAccountPay();
        return;
    }
    auto card = std::dynamic_pointer_cast<RuvexModelBankCardPay>(row);
    if (card && card->bankCardSel) tapCard(card->bankCardSel);
    else if (card) enterChooseBankPay();
}

bool WebChoosePayTypeViewController::tableViewCanEditRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    auto card = std::dynamic_pointer_cast<RuvexModelBankCardPay>(rowAt(path));
    return card && card->bankCardSel;
}

platform::TableViewCellEditingStyle WebChoosePayTypeViewController::tableViewEditingStyleForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& path) {
    return tableViewCanEditRowAtIndexPath(table, path) ? platform::TableViewCellEditingStyle::Delete
                                                       : platform::TableViewCellEditingStyle::None;
}

void WebChoosePayTypeViewController::tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView&,
                                                                                  platform::TableViewCellEditingStyle style,
                                                                                  const platform::IndexPath& path) {
    if (style != platform::TableViewCellEditingStyle::Delete || !rowAt(path)) return;
    selectDeleteRow_ = path.row;
    alertDeleteBankcard_->show();
}

void WebChoosePayTypeViewController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert != alertDeleteBankcard_.get()) {
        RuvexBaseViewController::alertViewClickedButtonAtIndex(alert, index);
        return;
    }
    if (index != 1) return;
    auto card = std::dynamic_pointer_cast<RuvexModelBankCardPay>(rowAt({1, selectDeleteRow_}));
    if (!card || !card->bankCardSel) return;
    VeltoHttpRequest::sharedClient()->requestUnwrapWGKJorNoAccountWCYMWithDelegate(*card->bankCardSel, asDelegate());
    setRequest(kDeleteCard);
}

// ---- routes

void WebChoosePayTypeViewController::pushPage(const std::shared_ptr<platform::ViewController>& page) {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(page, true);
}

void WebChoosePayTypeViewController::enterAccountPay() {
    auto s = Session::Instance();
    if (s->strNetMobileNo.empty()) {
        if (s->bIsBound700000) {
            s->strLoginMobileNo = s->strMobileBound700000;
            requestHTTPLogin();
        } else {
            enterLogin();
        }
        return;
    }
    queryIsZendalAccount();
}

void WebChoosePayTypeViewController::queryIsZendalAccount() {
    auto s = Session::Instance();
    s->strWillLoginMobileNo = s->strNetMobileNo;
    VeltoHttpRequest::sharedClient()->requestIsHasRegisterWithDelegate(asDelegate());
    setRequest(kRegistered);
}

void WebChoosePayTypeViewController::registrationReply(const QuorinReply& reply) {
    auto s = Session::Instance();
    const std::string registered = reply.body("REG_FLG");
    if (registered == "Y" && !s->isQuorinRegisterUser) {
        if (s->bIsBound700000) {
            s->strLoginMobileNo = s->strNetMobileNo;
            requestHTTPLogin();
        } else {
            enterLogin();
        }
    } else if (registered == "Y" || registered == "N") {
        enterQuorinRegister();
    } else {
        ShowSysMessageBox("响应数据异常");
    }
}

void WebChoosePayTypeViewController::requestHTTPLogin() {
    VeltoHttpRequest::sharedClient()->requestLogin(asDelegate());
    setRequest(kLogin);
}

void WebChoosePayTypeViewController::enterLogin() { pushPage(std::make_shared<RuvexLoginViewController>()); }

void WebChoosePayTypeViewController::enterQuorinRegister() {
    auto s = Session::Instance();
    s->bAccountPay = true;
    auto page = std::make_shared<FillBankCardNoViewController>();
    page->setIsQuorinRegister(true);
    s->isQuorinRegisterUser = true;
    pushPage(page);
}

void WebChoosePayTypeViewController::normalLoginSuccess() {
    auto s = Session::Instance();
    s->strLoginMobileNo = s->strWillLoginMobileNo;
    requestHTTPLogin();
}

void WebChoosePayTypeViewController::normalRegisterSuccess() {
    auto s = Session::Instance();
    s->strLoginMobileNo = s->strRegisterMobileNo;
    requestHTTPLogin();
}

void WebChoosePayTypeViewController::enterPayment() {
    auto s = Session::Instance();
    if (s->strPayPWStatus == "2") {
        s->aResetPayPWAgent = std::make_shared<ResetPayPWAgent>();
        s->aResetPayPWAgent->setIsFromH5Web(true);
        s->aResetPayPWAgent->ShowVCIsLoading(self(), false);
        return;
    }
    showPayDetailsView();
}

void WebChoosePayTypeViewController::showPayDetailsView() {
    CreatePayNavWithTitle("在线支付");
    ReplaceLeftTarget(&WebChoosePayTypeViewController::CustomBackAction);
    auto nav = navigationController();
    if (!nav) return;
    auto details = std::make_shared<RuvexPayDetailsViewController>();
    details->view();
    CheckoutSheet::riseFromBottom(nav, details, details->ruvexView(), details->viewConstraintHeight(), 0.3);
}

void WebChoosePayTypeViewController::tapCard(const std::shared_ptr<QuorinBankInfoData>& card) {
    auto s = Session::Instance();
    s->bAccountPay = false;
    s->strMobileNo.clear();
    selectBankCard_ = card;
    validateBankCard(card);
}

void WebChoosePayTypeViewController::validateBankCard(const std::shared_ptr<QuorinBankInfoData>& card) {
    if (!card) return;
    auto s = Session::Instance();
    const bool quick = s->bIsDepositCardAvailable || s->bIsCreditCardAvailable;
    const bool noAccount = s->bIsDepositCardAvailableWCYM || s->bIsCreditCardAvailableWCYM;
    if (quick) {
        s->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
        s->dataFilloutBankInfo->strBankCardNumber = card->strBankCardNumber;
        s->dataFilloutBankInfo->strMobileNumber = card->strBankMobileNo;
    }
    std::int32_t kind = 0;
    std::string checkType, detail;
    if (quick && noAccount) kind = kCheckBoth, checkType = "5", detail = "1";
    else if (quick) kind = kCheckQuick, checkType = "1", detail = "1";
    else if (noAccount) kind = kCheckNoAccount, checkType = "2", detail = "0";
    if (!kind) {
        ShowMessageBox(kCardNotSupported);
        return;
    }
    VeltoHttpRequest::sharedClient()->validateBankCardBankCardMobileNumberQuickCheckTypeIsQuickDetail(
        asDelegate(), card->strBankCardNumber, card->strBankMobileNo, checkType, detail);
    setRequest(kind);
}

void WebChoosePayTypeViewController::cardCheckReply(const QuorinReply& reply) {
    auto s = Session::Instance();
    const bool quickPay = flag(reply, "MAYWG");
    const bool noAccountOnly = flag(reply, "NOMAGONLYSUP");
    const std::string type = reply.body("CRDTYPE");
    if (request() == kCheckBoth) {
        if (quickPay) pushQuickPayPage();
        else if (noAccountOnly) requestReservedInfo(reply);
        else ShowMessageBox(kCardNotSupported);
    } else if (request() == kCheckQuick) {
        const bool typeAllowed = (s->bIsDepositCardAvailable && type == "0") || (s->bIsCreditCardAvailable && type == "1");
        if (quickPay && typeAllowed) pushQuickPayPage();
        else ShowMessageBox(kCardNotSupported);
    } else {
        if (noAccountOnly) requestReservedInfo(reply);
        else ShowMessageBox(kCardNotSupported);
    }
}

void WebChoosePayTypeViewController::pushQuickPayPage() {
    auto page = BankMobileFillViewController::initWithNibNameBundle();
    page->setIsSelectedBankCard(true);
    page->setSelectedBankCard(selectBankCard_);
    pushPage(page);
}

void WebChoosePayTypeViewController::requestReservedInfo(const QuorinReply& reply) {
    reservedInfo_ = std::make_shared<YLBankReservedInfoObject>();
    reservedInfo_->strBankName = reply.body("CAPCORGNM");
    reservedInfo_->strBankCardType = reply.body("CRDTYPE");
    const std::string number = selectBankCard_ ? selectBankCard_->strBankCardNumber : std::string();
    const std::string mobile = selectBankCard_ ? selectBankCard_->strBankMobileNo : std::string();
    VeltoHttpRequest::sharedClient()->requestBankReservedInfoWithCardNumberPhoneNumberDelegate(number, mobile, asDelegate());
    setRequest(kReservedInfo);
}

void WebChoosePayTypeViewController::enterChooseBankPay() {
    auto s = Session::Instance();
    s->bAccountPay = false;
    s->strMobileNo.clear();
    pushPage(BankMobileFillViewController::initWithNibNameBundle());
}

void WebChoosePayTypeViewController::enterIdentifyPrompt() {
    auto page = std::make_shared<SMSCheckViewController>();
    page->setIdentifyRequired(true);
    pushPage(page);
}

void WebChoosePayTypeViewController::EnterSMSCheck() {
    auto page = std::make_shared<SMSCheckViewController>();
    page->setNotNeedSendSMSWhenLoad(true);
    pushPage(page);
}

void WebChoosePayTypeViewController::EnterFilloutBankCardInfo() {
    auto s = Session::Instance();
    auto page = std::make_shared<BankFillOutInfoViewController>();
    if (auto& info = s->dataFilloutBankInfo; info && info->strBankCardType == "1") {
        info->strSIGNEXPDT = "1";
        info->strSIGNCVV = "1";
        info->bHasCVV2 = true;
        info->bHasEXPDT = true;
    }
    page->setMobile(selectBankCard_ ? selectBankCard_->strBankMobileNo : std::string());
    pushPage(page);
}

// ---- replies

void WebChoosePayTypeViewController::ProcessSucXML(const QuorinReply& reply) {
    auto s = Session::Instance();
    switch (request()) {
        case kDeleteCard: {
            auto card = std::dynamic_pointer_cast<RuvexModelBankCardPay>(rowAt({1, selectDeleteRow_}));
            if (!card || !card->bankCardSel) return;
            std::erase(bankCardList_, card->bankCardSel);
            if (isExpandPayList_) marrPayTypeList_.erase(marrPayTypeList_.begin() + selectDeleteRow_);
            else initPayTypeRow();
            reloadPayTypes();
            break;
        }
        case kRegistered:
            registrationReply(reply);
            break;
        case kLogin:
            s->bAccountPay = true;
            s->strMobileNo = s->strLoginMobileNo;
            parseLogin(reply);
            enterPayment();
            break;
        case kCheckBoth:
        case kCheckQuick:
        case kCheckNoAccount:
            cardCheckReply(reply);
            break;
        case kReservedInfo:
            if (!reservedInfo_) reservedInfo_ = std::make_shared<YLBankReservedInfoObject>();
            YLInputBankCardViewController::readReservedInfo(reply, *reservedInfo_);
            {
                auto page = std::make_shared<YLInputBankReservedInfoViewController>();
                page->setReservedInfo(reservedInfo_);
                pushPage(page);
            }
            break;
        case kCardAgreement:
            s->bHasBankCardAgreement = flag(reply, "BINDFLAG");
            if (!s->bHasBankCardAgreement) {
                EnterFilloutBankCardInfo();
                break;
            }
            if (!s->dataFilloutBankInfo) s->dataFilloutBankInfo = std::make_shared<FilloutQuorinBankInfoData>();
            s->dataFilloutBankInfo->strBankAgreementNo = reply.body("BNKAGRCD");
            s->dataFilloutBankInfo->strIdCard = reply.body("IDNO");
            s->dataFilloutBankInfo->strName = reply.body("USRCNM");
            VeltoHttpRequest::sharedClient()->requestGatewaySMSOprMarkDelegate(*s->dataFilloutBankInfo, "2", asDelegate());
            setRequest(kGatewaySMS);
            break;
        case kGatewaySMS:
            s->strSMSJRNNO = reply.body("SMSJRNNO");
            if (reply.body("USRAUTHTYP") == "4") {
                VeltoHttpRequest::sharedClient()->requestPayWithDelegate("", asDelegate());
                setRequest(kQuickPay);
            } else {
                EnterSMSCheck();
            }
            break;
        case kQuickPay: {
            dismissLoadingBox();
            Value result{{"BackURL", reply.body("BACKURL")}, {"BackData", reply.body("BACKDATA")}, {"Success", "支付成功"}};
            BackToMainVCCallBack(result, [] {
                if (auto dialog = Session::Instance()->payPWDialogController) dialog->removeFromSuperview();
            });
            break;
        }
        default:
            break;
    }
}

void WebChoosePayTypeViewController::parseLogin(const QuorinReply& reply) {
    auto s = Session::Instance();
    auto text = [&](const char* name) { return reply.text(std::string("//ROOT/BODY/") + name); };
    auto store = [&](const char* name, std::string& field) {
        if (auto value = text(name); value && !value->empty()) field = *value;
    };
    auto integer = [&](const char* name) { return QuorinText::unsignedValue(reply.body(name)); };

    store("SESSIONID", s->strSessionID);
    s->bIsOrderNoPWFlag = flag(reply, "SYSNPFLG");
    s->bIsUserNoPWFlag = flag(reply, "USERNPFLG");
    store("USERNPBAL", s->strUserNoPWBalance);
    store("SYSNPLMT", s->strSysNoPWLimit);
    if (auto bound = text("ISBIND"); bound && !bound->empty()) s->bIsBound = QuorinText::flag(*bound);
    store("USRCNM", s->strUserName);
    store("IDNO", s->strIDNO);
    if (auto level = text("USRLEVEL"); level && !level->empty()) {
        s->strRealNameFlag = *level;
        s->strRiskManagementClues = reply.body("TXBEFORETIP");
        s->userUpdateFlage = reply.body("USRUPDFLG");
    }
    if (auto amount = integer("ORDAMT")) s->nOrderAmount = amount;
    if (auto coupons = reply.body("COUPONSFLAG"); !coupons.empty() && QuorinText::flag(coupons.substr(0, 1)))
        s->nEcouponAvailableAmount = integer("REDAMT");
    const bool settled = s->anOrderType == 3 || s->anOrderType == 4 || s->anOrderType == 6;
    if (auto balance = integer(settled ? "STLBAL" : "DRWTOTBAL")) s->nUserAvailableBalance = balance;
    if (auto fund = integer("FUNTOTBAL")) s->nRuvexWalletBalance = fund;
    store("NCUUSERNPBAL", s->strUserWCYMNoPWBalance);
    s->bIsRuvexWalletAvailable = flag(reply, "ISFUNPAY");

    auto cards = RuvexBankInfoData::loginCards(reply, s->anOrderType, s->aBankSelected);
    auto& bound = cards.bound;
    for (const auto& card : bound) {
        const bool noAccount = card->strBankAgreementType == "1";
        if (!noAccount && card->strBankAgreementType != "0") {
            card->isDisable = true;
            continue;
        }
        if (card->strBankCardType == "0")
            card->isDisable = !(noAccount ? s->bIsDepositCardAvailableAccountWCYM : s->bIsDepositCardAvailableAccount);
        else if (card->strBankCardType == "1")
            card->isDisable = !(noAccount ? s->bIsCreditCardAvailableAccountWCYM : s->bIsCreditCardAvailableAccount);
        else
            card->isDisable = false;
    }
    s->maBankListBound = std::move(bound);
    s->maBankListSupported = std::move(cards.supported);
}

// ---- the web front's operations

std::map<std::string, std::string> WebChoosePayTypeViewController::parseQuery(const std::string& query) {
    std::map<std::string, std::string> out;
    const std::string text = percentDecoded(query);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string piece = text.substr(start, end - start);
        // A piece without "=" is a key without value.
        const std::size_t eq = piece.find('=');
        if (!piece.empty()) out[piece.substr(0, eq)] = eq == std::string::npos ? std::string() : piece.substr(eq + 1);
        start = end + 1;
    }
    return out;
}

void WebChoosePayTypeViewController::choosePayType(const std::string& query) {
    auto values = parseQuery(query);
    const std::string type = values["payType"];
    if (type == "111") {
        enterAccountPay();
    } else if (type == "112") {
        enterChooseBankPay();
    } else if (type == "114") {
        for (const auto& card : std::vector<std::shared_ptr<QuorinBankInfoData>>(bankCardList_))
            if (card->strBankNO == values["bankCode"] && card->strBankCardLast4 == values["bankLast4Num"]) tapCard(card);
    } else if (type == "115") {
        enterLogin();
    }
}

std::string WebChoosePayTypeViewController::orderInfoForYL() {
    auto s = Session::Instance();
    auto str = [](const std::string& text) { return Value(text).dump(-1, ' ', false, Value::error_handler_t::replace); };
    auto member = [&](const char* name, const std::string& value) { return std::string("\"") + name + "\":" + str(value); };
    // Only the first five cards are written; the page's own list stays whole.
    std::string cards = "[";
    for (std::size_t i = 0; i < bankCardList_.size() && i < 5; ++i) {
        const auto& card = *bankCardList_[i];
        if (i) cards += ",";
        cards += "{" + member("dcflg", "") + "," + member("crdtype", card.strBankCardType) + "," +
                 member("bnkno", card.strBankNO) + "," + member("bankname", card.strBankName) + "," +
                 member("banklast4num", card.strBankCardLast4) + "}";
    }
    cards += "]";
    bankList_ = cards;
    const bool quick = s->bIsDepositCardAvailable || s->bIsCreditCardAvailable;
    const bool noAccount = s->bIsDepositCardAvailableWCYM || s->bIsCreditCardAvailableWCYM;
    const RuvexOrderInfo empty;
    const RuvexOrderInfo& order = orderInfo_ ? *orderInfo_ : empty;
    return "{" + member("SUPPORT_WGKJ", quick ? "1" : "0") + "," + member("SUPPORT_WCYM", noAccount ? "1" : "0") + "," +
           member("ORDER_NO", order.orderNo) + "," +
           member("MOBILE", s->strMobileNo.empty() ? std::string() : maskedNumber(s->strMobileNo)) + "," +
           member("GOODS_NAME", order.orderGoodName) + "," + member("TXN_AMT", order.orderAmount) + ", " +
           "\"bankList\":" + cards + "}";
}

namespace {
const platform::RegisterViewController<WebChoosePayTypeViewController> registeredWebChoosePayTypeViewController(
    WebChoosePayTypeViewController::kClassName);
}
