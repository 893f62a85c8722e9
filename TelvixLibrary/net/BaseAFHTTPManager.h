#pragma once
// The module's HTTP front end: each call sends one request and reports on
// the main thread through a completion block (the JSON or XML reply read) or
// a failure block (the error's text). The URL is the host followed by the
// path, escaped for a URL. Parameters are an object of texts and numbers.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

namespace platform {
class HttpTask;
}

// What every HTTPS host gets: the chain validated against the trusted roots
// and the certificate matched to the host name, nothing pinned.
struct TelvixSecurityPolicy {
    bool validatesCertificateChain = true;
    bool validatesDomainName = true;
    bool allowInvalidCertificates = false;
    bool pinsCertificates = false;
};

class BaseAFHTTPManager {
public:
    using Completion = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(const std::string& error)>;
    using GetFailure = std::function<void(const std::shared_ptr<platform::HttpTask>& operation, const std::string& error)>;

    // Form POST; an "authkey" parameter also goes out as the header "authkey".
    static void postRequestOperationForHostForParamForParametersCompletionFailure(
        const std::string& host, const std::optional<std::string>& path, const platform::Value& parameters,
        Completion completion, Failure failure);
    // Multipart POST: the parameters as fields, then the bytes as "faceImg" (image/png).
    static void postRequestOperationForHostForParamForParametersDataCompletionFailure(
        const std::string& host, const std::optional<std::string>& path, const platform::Value& parameters,
        const platform::Bytes& data, Completion completion, Failure failure);
    // Multipart POST with a file part named and typed by the caller.
    static void postRequestOperationForHostForParamForParametersDataFilenameMimetypeCompletionFailure(
        const std::string& host, const std::optional<std::string>& path, const platform::Value& parameters,
        const platform::Bytes& data, const std::string& filename, const std::string& mimetype, Completion completion,
        Failure failure);
    // JSON POST; null parameters send no body.
    static void postJsonRequestOperationForHostForParamForParametersCompletionFailure(
        const std::string& host, const std::optional<std::string>& path, const platform::Value& parameters,
        Completion completion, Failure failure);
    // GET with the parameters as query pairs; JSON also when served as "text/html" or "text/plain".
    static void getRequestOperationForHostForParamForParametersCompletionFailure(
        const std::string& host, const std::optional<std::string>& path, const platform::Value& parameters,
        Completion completion, GetFailure failure);
    // GET of path after host, started and handed back (a caller may cancel it).
    static std::shared_ptr<platform::HttpTask> requestJsonWithParameterForHostCompletionFailure(
        const std::optional<std::string>& path, const std::string& host, Completion completion, Failure failure);
    static std::shared_ptr<platform::HttpTask> requestXMLWithParameterForHostCompletionFailure(
        const std::optional<std::string>& path, const std::string& host, Completion completion, Failure failure);

    static std::string p_getURLWithParametersForHost(const std::optional<std::string>& path, const std::string& host);
    // The host, in lower case, contains "https://".
    static bool usesCustomSecurityPolicy(const std::string& host);
    static TelvixSecurityPolicy customSecurityPolicy() { return {}; }
};
