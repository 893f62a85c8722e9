#pragma once
// One named action posted to the action service. Every request gets the next
// number of one process-wide counter, the first request being 1.
#include <any>
#include <string>

class DavedActionRequest {
public:
    DavedActionRequest();

    int actionId() const { return actionId_; }
    const std::string& actionName() const { return actionName_; }
    void setActionName(std::string name) { actionName_ = std::move(name); }
    // The action's input, in the form its poster and its handler agree on.
    const std::any& requestData() const { return requestData_; }
    void setRequestData(std::any data) { requestData_ = std::move(data); }

private:
    int actionId_;
    std::string actionName_;
    std::any requestData_;
};
