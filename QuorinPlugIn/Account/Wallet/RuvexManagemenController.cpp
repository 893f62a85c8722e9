#include "QuorinPlugIn/Account/Wallet/RuvexManagemenController.h"

#include "QuorinPlugIn/Account/Wallet/ManagementCell.h"
#include "QuorinPlugIn/Account/Wallet/RuvexHTTPVesquinInterface.h"
#include "QuorinPlugIn/Account/Wallet/VesquinLook.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinManagement.h"
#include "QuorinPlugIn/base/BundleNib.h"
#include "QuorinPlugIn/base/ImageTools.h"
#include "QuorinPlugIn/base/WeakAction.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/RuvexBankInfoData.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

std::shared_ptr<RuvexBankInfoData> cardAt(std::size_t index) {
    const auto& cards = Session::Instance()->maBankListBound;
    return index < cards.size() ? cards[index] : nullptr;
}

}  // namespace

void RuvexManagemenController::viewDidLoad() {
    RuvexBaseViewController::viewDidLoad();
    CreatePayNavWithTitle("银行卡管理");
    view()->setBackgroundColor(platform::Color::rgb(245, 245, 245));
    const auto screen = platform::Screen::mainScreen().bounds();
    tableview_ = std::make_shared<platform::TableView>(platform::Rect{0, 0, screen.width(), screen.height() - 64},
                                                       platform::TableViewStyle::Plain);
    tableview_->setBackgroundColor(platform::Color::clear());
    auto me = std::static_pointer_cast<RuvexManagemenController>(self());
    tableview_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(me));
    tableview_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(me));
    tableview_->setTableFooterView(std::make_shared<platform::View>());
    tableview_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableview_->setTableHeaderView(head());
    view()->addSubview(tableview_);
}

std::shared_ptr<platform::View> RuvexManagemenController::head() {
    const double width = VesquinLook::screenWidth();
    auto header = std::make_shared<platform::View>(platform::Rect{0, 0, width, 65});
    header->setBackgroundColor(platform::Color::clear());
    auto add = std::make_shared<platform::Button>(platform::Rect{0, 17, width, 43});
    add->setBackgroundColor(platform::Color::white());
    add->addTargetActionForControlEvents(weakControlAction(this, &RuvexManagemenController::button),
                                         platform::ControlEventTouchUpInside);
    auto plus = std::make_shared<platform::ImageView>(platform::Rect{16, 14, 16, 16});
    plus->setImage(ImageTools::bundleImage("RuvexResult_zj@2x.png"));
    add->addSubview(plus);
    auto label = std::make_shared<platform::Label>(platform::Rect{40, 13, 80, 16});
    label->setText("添加银行卡");
    label->setFont(platform::Font::boldSystemFontOfSize(16));
    label->setTextColor(platform::Color::rgb(90, 97, 100));
    add->addSubview(label);
    auto arrow = std::make_shared<platform::ImageView>(platform::Rect{width - 23, 16, 7, 12});
    arrow->setImage(ImageTools::bundleImage("RuvexResult_ right@2x.png"));
    add->addSubview(arrow);
    header->addSubview(add);
    return header;
}

void RuvexManagemenController::button(platform::Control&) {
    auto nav = navigationController();
    if (auto form = RuvexVesquinManagement::cardBindingForm(); nav && form) nav->pushViewControllerAnimated(form, true);
}

long RuvexManagemenController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(Session::Instance()->maBankListBound.size());
}

platform::TableViewCellPtr RuvexManagemenController::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                                   const platform::IndexPath& path) {
    auto cell = dequeueOrLoadCell<ManagementCell>(table, ManagementCell::kClassName);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto card = cardAt(static_cast<std::size_t>(path.section));
    if (!card) return cell;
    if (auto name = cell->Management()) name->setText(card->strBankName);
    if (auto kind = cell->Lbcar()) kind->setText(card->strBankCardTypeName);
    if (auto number = cell->Lbnumber()) {
        number->setText("＊＊＊＊  ＊＊＊＊  ＊＊＊＊  " + card->strBankCardLast4);
        if (VesquinLook::isNarrowScreen()) number->setFont(platform::Font::boldSystemFontOfSize(13));
    }
    if (auto icon = cell->Imgportrait()) ImageTools::setBankIcon(icon, card->strBankNO);
    return cell;
}

void RuvexManagemenController::tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    card_ = cardAt(static_cast<std::size_t>(path.section));
    if (!card_) return;
    unbindAlert_ = std::make_shared<platform::AlertView>("", kUnbindQuestion, self(), "取消",
                                                         std::vector<std::string>{"确定"});
    unbindAlert_->show();
}

void RuvexManagemenController::alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) {
    if (&alert != unbindAlert_.get()) {
        RuvexBaseViewController::alertViewClickedButtonAtIndex(alert, index);
        return;
    }
    if (index != 1) return;
    Session::Instance()->aBankSelected = card_;
    RuvexHTTPVesquinInterface::sharedClient()->requestVesquinTermination(asDelegate());
    setRequest(kRequestUnbind);
}

void RuvexManagemenController::ProcessSucXML(const QuorinReply& reply) {
    if (request() == kRequestUnbind) {
        RuvexHTTPVesquinInterface::sharedClient()->requestVesquinRedEnvelopePayBankList(asDelegate());
        setRequest(kRequestList);
    } else if (request() == kRequestList) {
        parseDidbindBankCards(reply);
        if (tableview_) tableview_->reloadData();
    }
}

void RuvexManagemenController::parseDidbindBankCards(const QuorinReply& reply) {
    auto& cards = Session::Instance()->maBankListBound;
    cards.clear();
    for (const auto& record : reply.records("//ROOT/BODY/REC")) {
        auto value = [&record](const char* name) {
            auto it = record.find(name);
            return it == record.end() ? std::string() : it->second;
        };
        auto card = std::make_shared<RuvexBankInfoData>();
        card->strBankCardType = value("CRDTYPE");
        card->strBankCardTypeName = card->strBankCardType == "0" ? "储蓄卡" : "信用卡";
        card->strBankNO = value("BNKNO");
        card->strBankAgreementCode = value("BNKAGRCD");
        if (!card->strBankAgreementCode.empty()) card->strBankAgreementType = "0";
        card->strBankCardLast4 = value("BNKNOLAST");
        card->strBankCardNoEncrypted = value("CAPCRDNOENC");
        card->strBankMobileNo = value("BNKMBLNO");
        card->strBankName = value("BANKNAME");
        card->strBankCardorder = value("DISPNO");
        card->bIsBankCardBound = true;
        cards.push_back(std::move(card));
    }
}

namespace {
const platform::RegisterViewController<RuvexManagemenController> registeredRuvexManagemenController(
    RuvexManagemenController::kClassName);
}
