#pragma once
// The one reading of a finished request that plug-in screens and dialogs
// share: the loading window goes; status 500 is the "Zendal" alert; any other
// status outside 2xx is a failed request (a gateway's page is no answer of
// the server); otherwise the receiver's result-code check picks the hook.
#include <memory>
#include <string>

#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/QuorinHttpRequest.h"
#include "QuorinPlugIn/core/QuorinReply.h"

namespace platform {
class AlertView;
class AlertViewDelegate;
}  // namespace platform

class ReplyIntake {
public:
    static bool isAnswerStatus(int status) { return status >= 200 && status <= 299; }
    // Shows the "Zendal" alert of a server failure.
    static void showServerFailure();
    // What a refused reply tells the user: its ERRORINFO; bytes that are no
    // reply at all tell nothing, so they read as a failed request.
    static std::string errorText(const std::shared_ptr<QuorinReply>& reply);
    // Nothing for RSPCD "000000"; otherwise the alert with the reply's
    // ERRORINFO (shown, the delegate's) that the receiver keeps.
    static std::shared_ptr<platform::AlertView> errorAlertFor(const std::string& reply,
                                                               std::weak_ptr<platform::AlertViewDelegate> delegate);

    // The alerts a refused pay-password check gets, with the server's text:
    // "URM20051" wrong ("重试", "忘记密码"), "URM20050" locked ("取消",
    // "忘记密码"), "CLI00107" to be reset ("重置密码"). The one shown is kept.
    struct PasswordAlerts {
        std::shared_ptr<platform::AlertView> wrong, locked, reset;
    };
    // False for success and for any other code (nothing shown).
    static bool showPasswordRefusal(const std::string& reply, std::weak_ptr<platform::AlertViewDelegate> delegate,
                                    PasswordAlerts& alerts);

    template <class Receiver>
    static void take(Receiver& receiver, const std::shared_ptr<QuorinHttpRequest>& request) {
        const int status = request->responseStatusCode();
        if (status == 500) {
            PopLoadingDialog::dismiss();
            showServerFailure();
            return;
        }
        if (!isAnswerStatus(status)) {
            receiver.requestFailed(request);
            return;
        }
        const std::string text = request->responseString();
        PopLoadingDialog::dismiss();
        auto reply = QuorinReply::parse(request->responseData());
        if (!reply) reply = QuorinReply::empty();
        if (receiver.generalExceptionHandling(text)) {
            receiver.ProcessSucData(text);
            receiver.ProcessSucXML(*reply);
        } else {
            receiver.ProcessFailXML(*reply);
        }
    }
};
