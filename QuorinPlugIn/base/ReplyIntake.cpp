#include "QuorinPlugIn/base/ReplyIntake.h"

#include "QuorinPlugIn/base/RuvexBaseViewController.h"
#include "platform/ui/AlertView.h"

void ReplyIntake::showServerFailure() { RuvexBaseViewController::showNotice("Zendal", RuvexBaseViewController::kServerFailure); }

std::shared_ptr<platform::AlertView> ReplyIntake::errorAlertFor(const std::string& text,
                                                                std::weak_ptr<platform::AlertViewDelegate> delegate) {
    auto reply = QuorinReply::parse(platform::toBytes(text));
    if (reply && reply->rspcd() == QuorinReply::kSuccess) return nullptr;
    auto alert = std::make_shared<platform::AlertView>("", reply ? reply->body("ERRORINFO") : std::string(),
                                                       std::move(delegate), "确定");
    alert->show();
    return alert;
}
