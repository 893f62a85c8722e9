#pragma once
// One handler's result: the action it answers and the result proper.
#include <any>
#include <string>

class DavedActionResponse {
public:
    const std::string& actionName() const { return actionName_; }
    void setActionName(std::string name) { actionName_ = std::move(name); }
    const std::any& responseData() const { return responseData_; }
    void setResponseData(std::any data) { responseData_ = std::move(data); }
    int percent() const { return percent_; }
    void setPercent(int percent) { percent_ = percent; }

private:
    std::string actionName_;
    std::any responseData_;
    int percent_ = 0;
};
