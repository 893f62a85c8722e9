#include "FXCore/X/HttpEngine/FXHTTPConfig.h"

std::shared_ptr<FXHTTPConfig> FXHTTPConfig::getInstance() {
    static auto* instance = new std::shared_ptr<FXHTTPConfig>(new FXHTTPConfig());
    return *instance;
}

std::set<int> FXHTTPConfig::rejectableStatusCodes() const {
    std::lock_guard lock(codesMutex_);
    return rejectableStatusCodes_;
}

void FXHTTPConfig::setRejectableStatusCodes(std::set<int> codes) {
    std::lock_guard lock(codesMutex_);
    rejectableStatusCodes_ = std::move(codes);
}

void FXHTTPConfig::addRejectableStatusCode(int code) {
    std::lock_guard lock(codesMutex_);
    rejectableStatusCodes_.insert(code);
}

void FXHTTPConfig::removeRejectableStatusCode(int code) {
    std::lock_guard lock(codesMutex_);
    rejectableStatusCodes_.erase(code);
}

bool FXHTTPConfig::isRejectableStatusCode(int code) const {
    std::lock_guard lock(codesMutex_);
    return rejectableStatusCodes_.count(code) != 0;
}
