#pragma once
// The risk decision of a pay reply (RRCAUTHFLG): "1" stops the payment with
// the server's own text, "3" and "4" ask for the ID-card upload first. The
// paying screen keeps one and asks it, when an alert button is tapped,
// whether the alert was one of these and what the tap means.
#include <memory>

#include "platform/ui/AlertView.h"

class QuorinReply;
class RuvexBaseViewController;

class PayRiskAlerts {
public:
    static constexpr const char* kUploadTitle = "温馨提示";
    static constexpr const char* kUploadButton = "上传身份证";

    // What a tap on one of the alerts asks for.
    enum class Choice { NotOurs, Leave, Upload, CancelUpload };

    // Whether the reply stops the payment for its risk.
    static bool stops(const QuorinReply& reply);
    // Shows the reply's risk alert with the screen as its delegate; false,
    // showing nothing, when the reply does not stop the payment.
    bool showFor(const QuorinReply& reply, std::weak_ptr<platform::AlertViewDelegate> delegate);
    Choice choiceFor(const platform::AlertView& alert, long index) const;
    // A page's usual answer to a tap on one of the alerts: leaving asks the
    // give-up question, the upload button opens the ID-card upload, cancel
    // stays. False when the alert is not one of these.
    bool answerOnPage(RuvexBaseViewController& page, const platform::AlertView& alert, long index) const;

    const std::shared_ptr<platform::AlertView>& exitAlertView() const { return exitAlertView_; }
    const std::shared_ptr<platform::AlertView>& uploadAlertView() const { return uploadAlertView_; }

private:
    std::shared_ptr<platform::AlertView> exitAlertView_, uploadAlertView_;
};
