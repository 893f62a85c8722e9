#pragma once
// Fetches the device's pending push messages ("msg/push/get", one call per
// message type in one batch, or one call for one message id).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

class CVHttpClientEngine;
class CVHttpOperation;

class CVGetPushMsgEngine {
public:
    using Completion = std::function<void(const std::vector<platform::Value>& messages)>;
    using ErrorBlock = std::function<void(long long code, const std::string& message)>;

    CVGetPushMsgEngine();
    ~CVGetPushMsgEngine();

    void getPushMsgOnCompletionOnError(Completion completion, ErrorBlock error);
    platform::Value cgiParametersForGetPushMsg();
    void cancelOperations();

    std::string msg_id;
    std::vector<std::string> messageTypes;

private:
    std::unique_ptr<CVHttpClientEngine> engine_;
    std::vector<std::shared_ptr<CVHttpOperation>> operations_;
};
