#pragma once
// The error member of a reply: code 0 means no error.
#include <memory>
#include <optional>
#include <string>

#include "SyncLibary/Model/CVNetworkDataModel.h"

class CVNetworkError : public CVNetworkDataModel {
public:
    static std::shared_ptr<CVNetworkError> errorWithCodeMessage(long long code, std::optional<std::string> message);

    // code: the integer value of "code" (text or number, absent 0); message: "message".
    void parse(const platform::Value& dictionary) override;

    long long code = 0;
    std::optional<std::string> message;
};
