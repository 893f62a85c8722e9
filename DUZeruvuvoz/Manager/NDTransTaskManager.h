#pragma once
// The host of a transfer queue, as its states see it: it may add to each
// transfer request before it goes out, and it receives every result of the
// transfers the states start (the selector "transferCallBack:").
#include <memory>

#include "FXCore/X/Foundation/FXObject.h"

class NDRequestBase;
class TaskInfo;

class NDTransTaskManager : public FXObject {
public:
    ~NDTransTaskManager() override = default;

    // A batch manager adds its request header here; the base adds nothing.
    virtual void requestWillSendTaskInfo(const std::shared_ptr<NDRequestBase>& input, const std::shared_ptr<TaskInfo>& task);
    // One callback dictionary of a transfer this queue started.
    virtual void transferCallBack(const FXId& result) = 0;

protected:
    NDTransTaskManager();
};
