/*
 * Decides from a reply's result code which alert the user gets, if any. Both checks parse the text
 * they are given, show the alert themselves and hand it over to be kept, so that a delegate can
 * later tell by pointer which alert was answered.
 */
#include "QuorinPlugIn/base/ReplyIntake.h"

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/AlertView.h"

void ReplyIntake::showServerFailure() { RuvexBaseViewController::showNotice("Zendal", RuvexBaseViewController::kServerFailure); }

std::string ReplyIntake::errorText(const std::shared_ptr<QuorinReply>& reply) {
    return reply ? reply->body("ERRORINFO") : std::string(RuvexBaseViewController::kNetworkFailure);
}

std::shared_ptr<platform::AlertView> ReplyIntake::errorAlertFor(const std::string& text,
                                                                std::weak_ptr<platform::AlertViewDelegate> delegate) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    // Null stands for success; generalExceptionHandling() turns it into true.
    if (reply && reply->rspcd() == QuorinReply::kSuccess) return nullptr;
    auto alert = std::make_shared<platform::AlertView>("", errorText(reply), std::move(delegate), "确定");
    alert->show();
    return alert;
}

bool ReplyIntake::showPasswordRefusal(const std::string& text, std::weak_ptr<platform::AlertViewDelegate> delegate,
                                      PasswordAlerts& alerts) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    // A text that does not parse gives an empty code, matches no case below and ends in false.
    const std::string code = reply ? reply->rspcd() : std::string();
    const std::string message = reply ? reply->body("ERRORINFO") : std::string();
    auto show = [&](std::optional<std::string> cancel, std::vector<std::string> others) {
        auto alert = std::make_shared<platform::AlertView>("", message, delegate, std::move(cancel), std::move(others));
        alert->show();
        return alert;
    };
    // Only the matching case's member is set; the other two keep what an earlier refusal left in
    // them.
    if (code == "URM20051") alerts.wrong = show("重试", {"忘记密码"});
    else if (code == "URM20050") alerts.locked = show("取消", {"忘记密码"});
    else if (code == "CLI00107") alerts.reset = show(std::nullopt, {"重置密码"});
    else return false;
    return true;
}
