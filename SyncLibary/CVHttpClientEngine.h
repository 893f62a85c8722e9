#pragma once
// The contacts-sync client's HTTP engine: it makes POST operations from a URL
// text and a parameter dictionary and queues them on the shared HTTP
// operation queue (six at a time). Requests time out after 30 seconds of
// silence, ignore caches, declare UTF-8 form content and the device's
// languages; TLS is always verified.
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/ValueForward.h"

class CVHttpOperation;

class CVHttpClientEngine {
public:
    // Nothing when the text does not form an http(s) URL.
    std::shared_ptr<CVHttpOperation> operationWithURLStringParamsHttpMethod(const std::string& url,
                                                                            const platform::Value& params,
                                                                            const std::string& method);
    void enqueueOperation(const std::shared_ptr<CVHttpOperation>& operation);
    // An operation posting the dictionary's JSON text (useJSONBody) with the
    // handlers, queued; nothing (and a log line) when the URL is not one.
    std::shared_ptr<CVHttpOperation> postJSON(
        const std::string& url, const platform::Value& dictionary,
        std::function<void(const std::shared_ptr<CVHttpOperation>&)> completion,
        std::function<void(const std::shared_ptr<CVHttpOperation>&, const platform::Error&)> error);

    // Whether the text is an absolute http or https URL with a host.
    static bool isURL(const std::string& text);
    // The JSON-RPC body: the parameters' JSON text, declared as form content.
    static void useJSONBody(const std::shared_ptr<CVHttpOperation>& operation);
    // "zh-Hans-CN, en-us": the device's preferred languages.
    static std::string acceptLanguage();
};
