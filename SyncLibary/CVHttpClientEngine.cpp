#include "SyncLibary/CVHttpClientEngine.h"

#include "SyncLibary/CVHttpOperation.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/CVSyncLog.h"
#include "platform/foundation/UserDefaults.h"

bool CVHttpClientEngine::isURL(const std::string& text) {
    for (const char* scheme : {"https://", "http://"}) {
        const std::string prefix(scheme);
        if (text.rfind(prefix, 0) != 0) continue;
        const std::string rest = text.substr(prefix.size());
        const auto hostEnd = rest.find_first_of("/?#");
        const std::string host = rest.substr(0, hostEnd);
        return !host.empty() && host.find_first_of(" \t\r\n") == std::string::npos;
    }
    return false;
}

std::string CVHttpClientEngine::acceptLanguage() {
    std::string languages;
    auto value = platform::UserDefaults::standard().objectForKey("AppleLanguages");
    if (value && value->is_array()) {
        for (const auto& language : *value) {
            if (!language.is_string()) continue;
            if (!languages.empty()) languages += ", ";
            languages += language.get<std::string>();
        }
    }
    return languages + ", en-us";
}

void CVHttpClientEngine::useJSONBody(const std::shared_ptr<CVHttpOperation>& operation) {
    operation->setCustomPostDataEncodingHandlerForType(
        [](const platform::Value& params) { return CVJSON::CVJSONString(params).value_or(""); },
        "application/x-www-form-urlencoded");
}

std::shared_ptr<CVHttpOperation> CVHttpClientEngine::operationWithURLStringParamsHttpMethod(
    const std::string& url, const platform::Value& params, const std::string& method) {
    if (!isURL(url)) return nullptr;
    return std::make_shared<CVHttpOperation>(url, params, method);
}

void CVHttpClientEngine::enqueueOperation(const std::shared_ptr<CVHttpOperation>& operation) {
    if (!operation) return;
    {
        std::lock_guard lock(operation->mutex_);
        if (operation->finished_) return;
    }
    operation->start();
}

std::shared_ptr<CVHttpOperation> CVHttpClientEngine::postJSON(
    const std::string& url, const platform::Value& dictionary,
    std::function<void(const std::shared_ptr<CVHttpOperation>&)> completion,
    std::function<void(const std::shared_ptr<CVHttpOperation>&, const platform::Error&)> error) {
    auto operation = operationWithURLStringParamsHttpMethod(url, dictionary, "POST");
    if (!operation) {
        CV_SYNC_LOG("Cannot create a URL with {} and parameters {} and method {}", url, dictionary.dump(), "POST");
        return nullptr;
    }
    useJSONBody(operation);
    operation->addCompletionHandlerErrorHandler(std::move(completion), std::move(error));
    enqueueOperation(operation);
    return operation;
}
