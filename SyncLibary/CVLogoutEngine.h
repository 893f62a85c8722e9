#pragma once
// Ends the contacts session on the server ("auth/logout"); nothing changes locally.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

class CVHttpClientEngine;
class CVHttpOperation;

class CVLogoutEngine {
public:
    using Completion = std::function<void()>;
    using ErrorBlock = std::function<void(long long code, const std::string& message)>;

    CVLogoutEngine();
    ~CVLogoutEngine();

    void logoutCompletionOnError(Completion completion, ErrorBlock error);
    // The parameter list ends at the first absent value (no session: none).
    platform::Value cgiParametersForRegister();
    void cancelOperations();

private:
    std::unique_ptr<CVHttpClientEngine> engine_;
    std::vector<std::shared_ptr<CVHttpOperation>> operations_;
};
