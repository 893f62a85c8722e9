#pragma once
// How a handler reports progress while its action runs.
#include <memory>
#include <string>

class DavedActionResponse;

class DavedNotifyUIProgress {
public:
    virtual ~DavedNotifyUIProgress() = default;
    virtual void notifyProgressWithRespAtPercent(const std::string& actionName,
                                                 const std::shared_ptr<DavedActionResponse>& response,
                                                 int percent) = 0;
};
