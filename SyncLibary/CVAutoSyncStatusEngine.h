#pragma once
// Asks the server whether automatic sync is on for the device ("contact/sync/status").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

class CVHttpClientEngine;
class CVHttpOperation;

class CVAutoSyncStatusEngine {
public:
    using Completion = std::function<void(bool on)>;
    using ErrorBlock = std::function<void(long long code, const std::string& message)>;

    CVAutoSyncStatusEngine();
    ~CVAutoSyncStatusEngine();

    void queryStatusCompletionOnError(Completion completion, ErrorBlock error);
    // device_id, version_status, session, from: the list ends at the first absent value.
    static platform::Value cgiParameters();
    void cancelOperations();

private:
    std::unique_ptr<CVHttpClientEngine> engine_;
    std::vector<std::shared_ptr<CVHttpOperation>> operations_;
};
