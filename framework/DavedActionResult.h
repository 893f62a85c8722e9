#pragma once
// The receiver of an action's outcome, called on the main thread. `result`
// is 0 with the handler's response, -1 without one (and with the exception
// when the handler raised), 1 for a progress report.
#include <exception>
#include <memory>
#include <string>

class DavedActionResponse;

class DavedActionResult {
public:
    virtual ~DavedActionResult() = default;
    virtual void refreshUIWithResultWithActionResponseWithErrorAtProgress(
        const std::string& actionName, int result, const std::shared_ptr<DavedActionResponse>& response,
        const std::exception_ptr& error, int progress) = 0;
};
