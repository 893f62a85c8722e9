#pragma once
// Where screens post their actions: the action service, and the application
// delegate that forwards to it.
#include <memory>

class DavedActionRequest;
class DavedActionResult;

class DavedActionResponder {
public:
    virtual ~DavedActionResponder() = default;
    // `target` may be null: the action runs and nothing is delivered.
    virtual void handleActionRefreshUI(const std::shared_ptr<DavedActionRequest>& request,
                                       const std::shared_ptr<DavedActionResult>& target) = 0;
    virtual void cancelAction(int /*actionId*/) {}
};
