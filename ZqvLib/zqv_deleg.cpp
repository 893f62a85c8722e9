#include "ZqvLib/zqv_deleg.h"

#include "RuvexSession/RuvexResponse.h"
#include "ZqvLib/ZendalBaseViewController.h"
#include "ZqvLib/ZendalRequestData.h"
#include "framework/DavedActionRequest.h"
#include "framework/DavedActionResponder.h"
#include "framework/DavedActionResponse.h"
#include "platform/ui/Application.h"

void zqv_deleg::chaxun() {
    auto responder = std::dynamic_pointer_cast<DavedActionResponder>(platform::Application::sharedApplication().delegate());
    if (!responder) return;
    auto request = std::make_shared<DavedActionRequest>();
    request->setActionName("zendalQryBarpayState");
    request->setRequestData(ZendalList{ZendalBaseViewController::currentWalletSession()});
    responder->handleActionRefreshUI(request, shared_from_this());
}

void zqv_deleg::refreshUIWithResultWithActionResponseWithErrorAtProgress(
    const std::string& name, int, const std::shared_ptr<DavedActionResponse>& response, const std::exception_ptr&, int) {
    if (name != "zendalQryBarpayState") return;
    std::any data = response ? response->responseData() : std::any();
    const RuvexResponse* r = std::any_cast<RuvexResponse>(&data);
    int state = -1;
    if (r && r->isSuccess()) state = std::atoi(r->text("BARPAY").value_or("0").c_str()) == 1 ? 1 : 0;
    if (auto told = told_.lock()) told->respond(state);
}
