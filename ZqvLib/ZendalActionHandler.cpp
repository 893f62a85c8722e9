/*
 * Calls serve synchronously and copies the request's action name into the response, since that
 * name is how a screen recognises its reply.
 */
#include "ZqvLib/ZendalActionHandler.h"

#include "framework/DavedActionRequest.h"
#include "framework/DavedActionResponse.h"

std::shared_ptr<DavedActionResponse> ZendalActionHandler::handleDavedActionWithNotifyProgress(
    const std::shared_ptr<DavedActionRequest>& request, DavedNotifyUIProgress&) {
    auto response = std::make_shared<DavedActionResponse>();
    response->setActionName(request->actionName());
    response->setResponseData(serve(*request));
    return response;
}
