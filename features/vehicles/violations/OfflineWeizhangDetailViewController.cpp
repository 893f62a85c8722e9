#include "features/vehicles/violations/OfflineWeizhangDetailViewController.h"

#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeiZhang.h"
#include "features/vehicles/violations/WeizhangFinishNotice.h"
#include "features/vehicles/violations/WeizhangInfoRows.h"
#include "features/vehicles/violations/WeizhangServiceTipsViewController.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/QuerySessionId.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
const RegisterViewController<OfflineWeizhangDetailViewController> registeredOfflineWeizhangDetailViewController(
    OfflineWeizhangDetailViewController::kClassName);

std::shared_ptr<View> edgeHairline(double y, double w) {
    auto v = std::make_shared<View>(Rect{0, y, w, 0.5});
    v->setBackgroundColor(W::color("d5d5d5"));
    return v;
}

}  // namespace

OfflineWeizhangDetailViewController::OfflineWeizhangDetailViewController() = default;
OfflineWeizhangDetailViewController::~OfflineWeizhangDetailViewController() = default;

void OfflineWeizhangDetailViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("illegal_detail"));
    setLeftButtonHiden(false);
    if (!mWeizhang_) mWeizhang_ = std::make_shared<WeiZhang>();
    rows_ = std::make_unique<WeizhangInfoRows>(margin(), contentWidth());
    scrollView_ = std::make_shared<ScrollView>(Rect{0, 0, double(width()), double(height()) - 64});
    view()->addSubview(scrollView_);
    initViews();
}

void OfflineWeizhangDetailViewController::initViews() {
    const double w = width(), m = margin(), bm = buttonMargin();
    auto& into = *scrollView_;
    const bool handled = mWeizhang_->status == "1";
    double y = 15;
    auto orange = [&](const std::string& caption, const std::string& value) {
        rows_->createLeftLabel(caption, y, into);
        auto l = rows_->createRightLabel(value, y, into);
        l->setTextColor(W::color("ff9000"));
        y = l->frame().maxY();
    };
    if (handled) {
        if (mWeizhang_->payFlag == "1") y = rows_->addRow(platform::localized("label_pay_status"), platform::localized("pay_completed"), y, into);
        else orange(platform::localized("label_pay_status"), platform::localized("pay_processing"));
        y = rows_->addRow(platform::localized("label_pay_time"), W::textOr(mWeizhang_->dealTime), y, into);
        into.addSubview(edgeHairline(y + 10, w));
        y += 20;
    }
    y = rows_->addRow(platform::localized("label_car_num"), W::textOr(mWeizhang_->carNum), y, into);
    y = rows_->addRow(platform::localized("car_illegal_time"), W::textOr(mWeizhang_->illegalTime), y, into);
    y = rows_->addRow(platform::localized("illegal_address"), W::textOr(mWeizhang_->illegalAddress), y, into);
    y = rows_->addRow(platform::localized("illegal_action"), W::textOr(mWeizhang_->illegalContent), y, into);
    y = rows_->addRow(platform::localized("illegal_code"), W::textOr(mWeizhang_->illegalAction), y, into);
    y = rows_->addRow(platform::localized("illegal_operation_agency"), W::textOr(mWeizhang_->issuerName), y, into);
    orange(platform::localized("punish_points"), W::textOr(mWeizhang_->illegalScore) + platform::localized("point"));
    orange(platform::localized("punish_amouts"), W::textOr(mWeizhang_->illegalHandle) + platform::localized("text_yuan"));
    const std::string plus = VehicleReply::isBlank(mWeizhang_->plusMoney) ? "0" : *mWeizhang_->plusMoney;
    orange(platform::localized("label_plus_money"), plus + platform::localized("text_yuan"));
    const double lineY = y + 10;
    into.addSubview(edgeHairline(lineY, w));
    if (handled) {
        scrollView_->setContentSize({w, lineY + bm});
        return;
    }
    auto self = weakSelf<OfflineWeizhangDetailViewController>();
    checkBox_ = NoticeCheckBox::create({m, lineY + 15, w - 44, 30}, platform::localized("i_have_read_confirm_service_hint"));
    checkBox_->setDelegate(std::weak_ptr<NoticeCheckBoxDelegate>(sharedAs<OfflineWeizhangDetailViewController>()));
    checkBox_->labelButton()->setTag(kTipsTag);
    checkBox_->labelButton()->addTargetActionForControlEvents(self, &OfflineWeizhangDetailViewController::buttonTouch,
                                                              ControlEventTouchUpInside);
    into.addSubview(checkBox_);
    payButton_ = std::make_shared<Button>(Rect{bm, checkBox_->frame().maxY() + bm, w - 2 * bm, buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*payButton_, "1", platform::localized("online_pay"), kPayTag);
    payButton_->setEnabled(false);
    payButton_->addTargetActionForControlEvents(self, &OfflineWeizhangDetailViewController::buttonTouch,
                                                ControlEventTouchUpInside);
    into.addSubview(payButton_);
    scrollView_->setContentSize({w, payButton_->frame().maxY() + bm});
}

void OfflineWeizhangDetailViewController::onNoticeCheckBoxCheckChanged(NoticeCheckBox& box) {
    if (payButton_) payButton_->setEnabled(box.isCheck());
}

void OfflineWeizhangDetailViewController::buttonTouch(Control& sender) {
    if (sender.tag() == kPayTag) {
        alertManager()->showLoadingMessageOnView(platform::localized("create_order_ing"), view());
        querySessionId();
    } else if (sender.tag() == kTipsTag) {
        if (auto nav = navigationController())
            nav->pushViewControllerAnimated(std::make_shared<WeizhangServiceTipsViewController>(), true);
    }
}

void OfflineWeizhangDetailViewController::querySessionId() {
    // A notice opened from the paid list carries its own number, not the typed one.
    const std::string number = fadanBianhao_.empty() ? W::textOr(mWeizhang_->punishNum) : fadanBianhao_;
    auto message = W::signedIn<QuerySessionId>().setType("2").setIllegalId(number).setCoreNum("").build();
    auto self = sharedAs<OfflineWeizhangDetailViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(
        "querySessionId", message->data(), [self](const Value* reply, const std::string& code) {
            self->alertManager()->hideLoadingViewNow();
            if (code != "1") return W::toast(platform::localized("network_fail"));
            const auto read = VehicleReply::read<QuerySessionId::Reply>(reply);
            const std::string& result = read.head.resultCode();
            if (result == "0") {
                self->sessionId_ = read.content.sessionId();
                self->orderId_ = read.content.orderId();
                if (!NSStringUtils::isEmpty(self->sessionId_)) {
                    AppManager::defaultManager()->InitQuorinLibAndController(self->sessionId_, self);
                    return;
                }
            } else if (result == "-2") {
                return W::toast(read.head.resultMsg());
            }
            W::toast(platform::localized("create_order_fail"));
        });
}

void OfflineWeizhangDetailViewController::QuorinInterfaceDidFinishWithData(const std::shared_ptr<ViewController>&,
                                                                           const Value* data) {
    if (!data) return W::toast(platform::localized("operation_cancel"));
    // Only a result that says so is a payment.
    if (!data->is_object() || data->contains("Error") || !data->contains("Success"))
        return W::toast(platform::localized("msg_pay_failed"));
    if (orderId_.empty()) return;
    alertManager()->showLoadingMessageOnView(platform::localized("is_updating_illegal_state"), view());
    auto self = sharedAs<OfflineWeizhangDetailViewController>();
    WeizhangFinishNotice::send(orderId_, [self](const Value*, bool confirmed) {
        self->alertManager()->hideLoadingViewNow();
        if (confirmed) W::toast(platform::localized("weizhang_operation_success"));
        if (auto nav = self->navigationController()) nav->popViewControllerAnimated(true);
    });
}
