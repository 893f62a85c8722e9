#pragma once
// The wallet's base screen. Its screens post actions through the
// application delegate and get each outcome back in
// refreshUIWithResultWithActionResponseWithErrorAtProgress on the main
// thread, told apart by the action name.
#include <any>
#include <memory>
#include <string>

#include "app/framework/DavedActionResult.h"
#include "app/framework/DavedBaseViewController.h"

class DavedActionRequest;

class ZendalBaseViewController : public DavedBaseViewController, public DavedActionResult {
public:
    const char* className() const override { return "ZendalBaseViewController"; }

    // Posts `actionName` with `requestData` (for most actions an array of
    // the request session and the arguments) with this screen as result
    // target; null when the application delegate takes no actions.
    std::shared_ptr<DavedActionRequest> postActionRequestData(const std::string& actionName, std::any requestData);

    void refreshUIWithResultWithActionResponseWithErrorAtProgress(const std::string&, int,
                                                                  const std::shared_ptr<DavedActionResponse>&,
                                                                  const std::exception_ptr&, int) override {}
};
