#pragma once
// Proves a contacts session ("auth/session", answering the contacts user id)
// and exchanges another sign-in service's token for a login
// ("auth/token/login"). Blocks run on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

class CVHttpClientEngine;
class CVHttpOperation;

class CVAuthSessionEngine {
public:
    using UserIdBlock = std::function<void(const std::optional<std::string>& userId)>;
    using ResultBlock = std::function<void(const std::optional<platform::Value>& result)>;
    using ErrorBlock = std::function<void(long long code, const std::string& message)>;

    CVAuthSessionEngine();
    ~CVAuthSessionEngine();
    CVAuthSessionEngine(const CVAuthSessionEngine&) = delete;
    CVAuthSessionEngine& operator=(const CVAuthSessionEngine&) = delete;

    // Raises "session could not be nil" without a session; nothing is sent.
    void startWithSessionOnSuccessOnError(const std::optional<std::string>& session, UserIdBlock success,
                                          ErrorBlock error);
    // Raises "token could not be nil", "tokenType could not be nil" or
    // "sourceID could not be nil"; nothing is sent.
    void loginWithThirdPartyTokenTokenTypeSourceIDOnSuccessOnError(const std::optional<std::string>& token,
                                                                   const std::optional<std::string>& tokenType,
                                                                   const std::optional<std::string>& sourceID,
                                                                   ResultBlock success, ErrorBlock error);
    static platform::Value paramsDictionary(const std::string& session);
    static platform::Value thirdPartyLoginParamsWithTokenTokenTypeSourceID(const std::string& token,
                                                                           const std::string& tokenType,
                                                                           const std::string& sourceID);
    // Cancels the operations that have not finished.
    void cancelOperations();

private:
    CVHttpClientEngine& engine();
    std::unique_ptr<CVHttpClientEngine> engine_;
    std::vector<std::shared_ptr<CVHttpOperation>> operations_;
};
