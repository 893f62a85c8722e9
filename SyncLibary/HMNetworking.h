#pragma once
// The shared JSON-RPC poster of the contacts-sync client: it wraps a method's
// parameters in the envelope {id, jsonrpc "2.0", method, params} with the five
// common values, posts it, and hands the reply's "result" to the success block
// or its "error" to the failure block (domain "HMNimbraErrorDomain"). Blocks
// run on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/ValueForward.h"

class CVHttpClientEngine;
class CVHttpOperation;

inline constexpr const char* kHMNimbraErrorDomain = "HMNimbraErrorDomain";

class HMNetworking {
public:
    using Success = std::function<void(const std::optional<platform::Value>& result)>;
    // The error's message is its failure reason.
    using Failure = std::function<void(const platform::Error& error)>;
    using Operation = std::shared_ptr<CVHttpOperation>;

    static HMNetworking& sharedInstance();
    static CVHttpClientEngine& engine();
    static std::map<std::string, Operation>& key2Operations();

    // Nothing for an empty method; the caller's keys replace the common ones.
    static std::optional<platform::Value> paramWithMethod(const platform::Value& params, const std::string& method);

    static Operation POSTParametersSuccessFailure(const std::string& url, const platform::Value& parameters,
                                                  Success success, Failure failure);
    static Operation POSTWithMethodParametersSuccessFailure(const std::string& url, const std::string& method,
                                                            const platform::Value& parameters, Success success,
                                                            Failure failure);
    // Posts the dictionary as it stands and files the operation under the key.
    static Operation POSTWithKeyParametersSuccessFailure(const std::string& url, const std::string& key,
                                                         const platform::Value& parameters, Success success,
                                                         Failure failure);
    static Operation POSTNimbraWithParametersSuccessFailure(const platform::Value& parameters, Success success,
                                                            Failure failure);
    static Operation POSTPIMWithParametersSuccessFailure(const platform::Value& parameters, Success success,
                                                         Failure failure);
    static Operation POSTNimbraWithMethodParametersSuccessFailure(const std::string& method,
                                                                  const platform::Value& parameters, Success success,
                                                                  Failure failure);
    static Operation POSTPIMWithMethodParametersSuccessFailure(const std::string& method,
                                                               const platform::Value& parameters, Success success,
                                                               Failure failure);
    static void POSTNimbraWithCancelKeyParametersSuccessFailure(const std::string& key, const platform::Value& parameters,
                                                                Success success, Failure failure);
    static void POSTPIMWithCancelKeyParametersSuccessFailure(const std::string& key, const platform::Value& parameters,
                                                             Success success, Failure failure);
    static void cancelOperationsWithKey(const std::string& key);
    static void cancelOperation(const Operation& operation);
    static void cancelOperations(const std::vector<Operation>& operations);

    // The result filter: a dictionary's non-null "result", or nothing.
    std::function<std::optional<platform::Value>(const std::optional<platform::Value>&)> successFilterBlock;
    // The error filter: a dictionary's non-null "error" as an error, or nothing.
    std::function<std::optional<platform::Error>(const std::optional<platform::Value>&)> failureFilterBlock;
    std::string systemNetworkErrorDescription = "对不起，网络异常，请稍候重试";

private:
    HMNetworking();
    std::unique_ptr<CVHttpClientEngine> engine_;
    std::map<std::string, Operation> key2Operations_;
};
