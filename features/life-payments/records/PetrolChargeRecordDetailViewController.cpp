/*
 * Shows one petrol-card payment in two passes: first from the record handed over, then from the
 * server's reply, which is written into that same record object and shown through the same
 * fillRows. Rows are placed from the bottom of the row above, so a change of height has to be
 * carried downwards in order. The note and the timeline exist only after a successful reply.
 */
#include "features/life-payments/records/PetrolChargeRecordDetailViewController.h"

#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/accounts/LifePaymentRecord.h"
#include "features/life-home/bills/LifeText.h"
#include "messages/life/QueryPetrolPayRecordDetail.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using lifetext::localized;

namespace {
const RegisterViewController<PetrolChargeRecordDetailViewController> registeredPetrolChargeRecordDetailViewController(
    PetrolChargeRecordDetailViewController::kClassName);
}

void PetrolChargeRecordDetailViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("title_record_detail"));
    setLeftButtonHiden(false);
    currentProgressStatus_ = -1;
    progressArray_.clear();
    // An empty record stands in when none was set, because fillRows and the query dereference
    // lifeRecord_ without a check. The query then sends an empty serial number.
    if (!lifeRecord_) lifeRecord_ = std::make_shared<LifePaymentRecord>();
    initViews();
    queryPublicServicePayRecordDetail();
}

void PetrolChargeRecordDetailViewController::initViews() {
    buildHeader();
    company_ = makeRow(90, std::nullopt);
    product_ = makeRow(bottom(*company_.box), std::string("charge"));
    card_ = makeRow(bottom(*product_.box), std::string("life_card_number"));
    time_ = makeRow(bottom(*card_.box), std::string("create_time"));
    address_ = makeRow(bottom(*time_.box), std::string("address"));
    payType_ = makeRow(bottom(*address_.box), std::string("life_tran_pay_type"));
    fillRows(30);
}

// Runs at load and again after a reply, so it sets every text and placement afresh. A missing
// address collapses to no size at the bottom of the time row, and the pay type then takes its
// place; that is why the address has to be placed first.
void PetrolChargeRecordDetailViewController::fillRows(double tipsHeight) {
    const LifePaymentRecord& r = *lifeRecord_;
    setStatus(r.peroid.value_or(""), r.isFinished.value_or(""));
    setAmount(r.payment.value_or(""));
    company_.value->setText(r.companyName.value_or(""));
    product_.value->setText(r.productName.value_or(""));
    card_.value->setText(r.account.value_or(""));
    time_.value->setText(r.payTime.value_or(""));
    address_.value->setText(r.address.value_or(""));
    payType_.value->setText(r.payType.value_or(""));
    // A value of blanks only is no value here.
    placeRow(address_, bottom(*time_.box), !NSStringUtils::isEmpty(r.address));
    placeRow(payType_, bottom(*address_.box), !NSStringUtils::isEmpty(r.payType));
    placeTips(Rect{margin(), bottom(*payType_.box), contentWidth(), tipsHeight});
}

void PetrolChargeRecordDetailViewController::queryPublicServicePayRecordDetail() {
    alertManager()->showLoadingMessageOnView(localized("label_quering"), view());
    auto user = UserContext::getInstance();
    auto request = QueryPetrolPayRecordDetail::builder()
                       .setCellphone(user->userTelNumber())
                       .setAccessToken(user->userToken())
                       .setSnid(lifeRecord_->snid.value_or(""))
                       .build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(kDetailType, request->data(),
                                                          std::dynamic_pointer_cast<PostCallBackDelegate>(shared_from_this()),
                                                          kDetailType);
}

// The loading message goes before the name is compared, so a reply under another name ends it too.
void PetrolChargeRecordDetailViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    alertManager()->hideLoadingView();
    if (name != kDetailType) return;
    const auto read = messages::readPortReply<QueryPetrolPayRecordDetail::Reply>(reply);
    const auto& content = read.content;
    // The record carries names, addresses and card numbers: only its result code goes to the log.
    Log::system().info("dic - resultCode {}", read.head.resultCode());
    // Both failure branches return before lifeRecord_ is touched, so the rows filled at load stay
    // on screen.
    if (code != 1 || !reply) {
        MyAlertManager::showAlertMessage(localized("network_fail"));
        return;
    }
    if (!lifetext::succeeded(reply, "1")) {
        MyAlertManager::showAlertMessage(localized("cant_get_payment_process"));
        return;
    }
    notes_ = content.note();
    lifeRecord_->updateWidthDict(content);
    // Set after updateWidthDict, so the product row shows the reply's own name whatever the update
    // left in that field.
    lifeRecord_->productName = lifetext::ifGiven(content.hasMename(), content.mename());
    fillRows(40);
    takeSteps(content.periodListList());
    // Later replies refresh the rows and steps but add no second notes box or timeline to the
    // scroll view.
    if (progressBuilt_) return;
    progressBuilt_ = true;
    // Takes only the gap: the tips' place, notes_ and the steps have to be set before this call.
    const double end = buildNotesAndTimeline(10);
    scrollView_->setContentSize(Size{double(width()), end + 10});
}
