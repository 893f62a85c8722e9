#include "QuorinPlugIn/checkout/PayRiskAlerts.h"

#include <string>
#include <vector>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "QuorinPlugIn/checkout/RuvexPayDetailsViewController.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "platform/foundation/Value.h"

bool PayRiskAlerts::stops(const QuorinReply& reply) {
    const std::string risk = reply.body("RRCAUTHFLG");
    return risk == "1" || risk == "3" || risk == "4";
}

bool PayRiskAlerts::showFor(const QuorinReply& reply, std::weak_ptr<platform::AlertViewDelegate> delegate) {
    if (!stops(reply)) return false;
    if (reply.body("RRCAUTHFLG") == "1") {
        exitAlertView_ = std::make_shared<platform::AlertView>("", reply.body("RRCAUTHFLGINF"), std::move(delegate), "确定");
        exitAlertView_->show();
    } else {
        uploadAlertView_ = std::make_shared<platform::AlertView>(kUploadTitle, RuvexPayDetailsViewController::kRiskUpload,
                                                                 std::move(delegate), "取消",
                                                                 std::vector<std::string>{kUploadButton});
        uploadAlertView_->show();
    }
    return true;
}

PayRiskAlerts::Choice PayRiskAlerts::choiceFor(const platform::AlertView& alert, long index) const {
    if (&alert == exitAlertView_.get()) return Choice::Leave;
    if (&alert == uploadAlertView_.get()) return index == 1 ? Choice::Upload : Choice::CancelUpload;
    return Choice::NotOurs;
}

bool PayRiskAlerts::answerOnPage(RuvexBaseViewController& page, const platform::AlertView& alert, long index) const {
    switch (choiceFor(alert, index)) {
        case Choice::Leave:
            page.BackToMainVC(std::nullopt);
            return true;
        case Choice::Upload:
            page.uploadIdInfo();
            return true;
        case Choice::CancelUpload:
            return true;
        case Choice::NotOurs:
            break;
    }
    return false;
}
