#include "features/life-payments/transit-card/BusInfoViewController.h"

#include <cstdlib>

#include "app/LifeAccount.h"
#include "app/MyAlertManager.h"
#include "app/PXAttributedString.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "messages/life/GetBusAccountInfo341.pb.h"
#include "messages/reply/PortReply.h"
#include "messages/life/AddPxpulicServiceAccount361.pb.h"
#include "messages/life/GetWaterElectronicGasAccountInfo321.pb.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<BusInfoViewController> registeredBusInfoViewController(BusInfoViewController::kClassName);

// A saved "bus" account opens its query result.
const struct BusAccountRegistration {
    BusAccountRegistration() {
        LifeAccountTableView::registerOpenerForType("bus", [](LifeAccountTableView& list, const std::shared_ptr<LifeAccount>& account) {
            auto info = std::make_shared<BusInfoViewController>();
            info->setCarNumString(account->accountId());
            if (auto nav = list.navController()) nav->pushViewControllerAnimated(info, true);
        });
    }
} busAccountRegistration;

// The balance in fen as a number, text or figure; anything else is none.
double fenOf(const GetBusAccountInfoRsp& card) {
    if (!card.hasBalance() || !UserContext::isPureFloat(card.balance())) return 0;
    return std::strtod(card.balance().c_str(), nullptr);
}

}  // namespace

void BusInfoViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    setTitleString(titleFromLast_ && !titleFromLast_->empty() ? *titleFromLast_ : localized("life_module_gjcz"));
    setLeftButtonHiden(false);
    initViews();
    saveStatus_ = "0";
    setRightItem();
    if (!UserContext::hasAccount(carNumString_)) setRightButtonTitle(localized("life_save_account"));
    busInfo();
}

void BusInfoViewController::initViews() {
    const double W = width(), M = margin();
    auto v = view();
    lifeviews::resultHeader(*v, M, W, 13);
    const char* captions[] = {"life_card_number", "life_last_date_used", "life_bus_card_balance"};
    std::shared_ptr<Label>* values[] = {&usernameLabel_, &timeLabel_, &moneyLabel_};
    for (int i = 0; i < 3; ++i) {
        const double y = 41 + 30.0 * i;
        v->addSubview(lifeviews::label(Rect{M, y, 150, 30}, localized(captions[i]), 12));
        *values[i] = lifeviews::label(Rect{W - M - 150, y, 150, 30}, "", 12);
        (*values[i])->setTextAlignment(TextAlignment::Right);
        v->addSubview(*values[i]);
    }
}

void BusInfoViewController::busInfo() {
    auto request = GetBusAccountInfo::builder()
                       .setCellphone(userContext_->userTelNumber())
                       .setAccessToken(userContext_->userToken())
                       .setAccount(carNumString_)
                       .setSave(saveStatus_)
                       .build();
    PostUtil::create()->newMsgTypeContentDelegate(kQueryType, request->data(),
                                                  std::dynamic_pointer_cast<PostCallBackDelegate>(shared_from_this()));
}

void BusInfoViewController::rightButtonTouch(Control&) {
    saveStatus_ = "1";
    AddBusInfo();
}

void BusInfoViewController::AddBusInfo() {
    const Value content = messages::plainJsonContent(*AddPXPulicServiceAccount::builder()
                                                          .setCellphone(userContext_->userTelNumber())
                                                          .setAccessToken(userContext_->userToken())
                                                          .setType("bus")
                                                          .setAccount(carNumString_)
                                                          .setPubsysId("")
                                                          .setCompany(kCompany)
                                                          .setName(kCardName)
                                                          .setCity(Settings::shared().string("transport.default_city_code"))
                                                          .build());
    PostUtil::create()->msgTypeContentDelegate(kSaveType, content,
                                               std::dynamic_pointer_cast<PostCallBackDelegate>(shared_from_this()));
}

AttributedString BusInfoViewController::priceString(const std::string& amount) {
    AttributedString text = PXAttributedString::createWithTextColorFontSize(amount, "ff9000", 12);
    text.append(PXAttributedString::createWithTextColorFontSize("元", "313131", 12));
    return text;
}

void BusInfoViewController::takeCard(const GetBusAccountInfoRsp& card) {
    std::string history = userContext_->busHistory();
    if (history.find(carNumString_) == std::string::npos) {
        if (!history.empty()) history += "/";
        userContext_->setBusHistory(history + carNumString_);
    }
    const std::string& date = card.lastUsedDate();
    if (date.size() >= 7) timeLabel_->setText(date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6));
    usernameLabel_->setText(card.account());
    moneyLabel_->setAttributedText(priceString(lifetext::yuan(fenOf(card) / 100)));
}

void BusInfoViewController::callBackStringErrorCode(const Value* reply, long code) {
    if (code == 0 || !reply) {
        MyAlertManager::showAlertMessage(localized("network_fail"));
        setRightButtonHiden(true);
        return;
    }
    // The water bill's reply carries the same card fields.
    const auto card = messages::readPortReply<GetBusAccountInfo::Reply>(reply);
    const std::string& result = card.head.resultCode();
    if (result == "3") {
        MyAlertManager::showAlertMessage(localized("life_bus_no_record"));
        setRightButtonHiden(true);
        return;
    }
    if (!card.succeeded()) return;
    if (card.is(GetBusAccountInfo::replyType) || card.is(GetWaterElectronicGasAccountInfo::replyType)) {
        takeCard(card.content);
    } else if (card.is(AddPXPulicServiceAccount::replyType) && saveStatus_ == "1") {
        MyAlertManager::showAlertMessage(localized("life_save_account_success"));
        setRightButtonHiden(true);
        // The card is known for the rest of the run: the button does not come back for it.
        UserContext::addAccount(carNumString_);
    }
}
