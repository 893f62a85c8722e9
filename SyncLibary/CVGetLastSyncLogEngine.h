#pragma once
// Fetches the record of the user's last sync ("contact/git/sync/lastlog").
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

class CVHttpClientEngine;
class CVHttpOperation;

class CVGetLastSyncLogEngine {
public:
    using Completion = std::function<void(const std::optional<platform::Value>& result)>;
    using ErrorBlock = std::function<void(long long code, const std::string& message)>;

    CVGetLastSyncLogEngine();
    ~CVGetLastSyncLogEngine();

    void getLastSyncLogWithFlagOnCompletionOnError(const std::optional<std::string>& flag, Completion completion,
                                                  ErrorBlock error);
    platform::Value cgiParametersForGetLastSyncLog();
    void cancelOperations();

    std::optional<std::string> bigChangeFlag;

private:
    std::unique_ptr<CVHttpClientEngine> engine_;
    std::vector<std::shared_ptr<CVHttpOperation>> operations_;
};
