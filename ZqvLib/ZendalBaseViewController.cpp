#include "ZqvLib/ZendalBaseViewController.h"

#include "app/framework/DavedActionRequest.h"
#include "app/framework/DavedActionResponder.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"

namespace {
const platform::RegisterViewController<ZendalBaseViewController> registered("ZendalBaseViewController");
}

std::shared_ptr<DavedActionRequest> ZendalBaseViewController::postActionRequestData(const std::string& actionName,
                                                                                   std::any requestData) {
    auto responder = std::dynamic_pointer_cast<DavedActionResponder>(platform::Application::sharedApplication().delegate());
    if (!responder) return nullptr;
    auto request = std::make_shared<DavedActionRequest>();
    request->setActionName(actionName);
    request->setRequestData(std::move(requestData));
    responder->handleActionRefreshUI(request, sharedAs<ZendalBaseViewController>());
    return request;
}
