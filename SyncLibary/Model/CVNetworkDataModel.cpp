#include "SyncLibary/Model/CVNetworkDataRootNode.h"
#include "SyncLibary/CVJSON.h"

using platform::Value;

std::shared_ptr<CVNetworkError> CVNetworkError::errorWithCodeMessage(long long code, std::optional<std::string> message) {
    auto error = std::make_shared<CVNetworkError>();
    error->code = code;
    error->message = std::move(message);
    return error;
}

void CVNetworkError::parse(const Value& dictionary) {
    if (!dictionary.is_object()) return;
    if (auto value = CVJSON::cv_jsonObjectForKey(dictionary, "message")) {
        message = value->is_string() ? value->get<std::string>() : value->dump();
    }
    if (auto value = CVJSON::cv_jsonObjectForKey(dictionary, "code")) code = CVJSON::integerValue(*value);
}

std::shared_ptr<CVNetworkError> CVNetworkDataRootNode::error() {
    if (!error_) error_ = std::make_shared<CVNetworkError>();
    return error_;
}

void CVNetworkDataRootNode::parse(const Value& dictionary) {
    if (!dictionary.is_object() || dictionary.empty()) {
        error()->code = -2;
        error()->message = kCVNetworkFailureText;
        return;
    }
    if (auto value = CVJSON::cv_jsonObjectForKey(dictionary, "id")) id_ = CVJSON::stringValue(*value).value_or("");
    if (auto value = CVJSON::cv_jsonObjectForKey(dictionary, "jsonrpc")) jsonrpc = CVJSON::stringValue(*value).value_or("");
    auto errorValue = CVJSON::cv_jsonObjectForKey(dictionary, "error");
    if (errorValue && errorValue->is_object() && !errorValue->empty()) {
        error()->parse(*errorValue);
        if (!error()->message || error()->message->empty()) error()->message = "error_message";
    }
}
