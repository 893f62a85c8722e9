#pragma once
// A handler class of the action table. One instance per class serves every
// action mapped to it, possibly on several workers at once.
#include <memory>

class DavedActionRequest;
class DavedActionResponse;
class DavedNotifyUIProgress;

class DavedActionHandler {
public:
    virtual ~DavedActionHandler() = default;
    // Runs on a worker thread; nothing returned counts as a failed action.
    virtual std::shared_ptr<DavedActionResponse> handleDavedActionWithNotifyProgress(
        const std::shared_ptr<DavedActionRequest>& request, DavedNotifyUIProgress& progress) = 0;
    // Cancelling is optional: a handler that offers it says so.
    virtual bool respondsToOnActionCancel() const { return false; }
    virtual void onActionCancel() {}
};
