#include "FXCore/X/HttpEngine/FXHTTPTaskManager.h"

#include <chrono>
#include <cstdlib>

#include "FXCore/X/Additions/NSStringAdditions.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "FXCore/X/HttpEngine/FXHTTPConfig.h"
#include "FXCore/X/HttpEngine/FXQueuedHTTPTaskManager.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

std::shared_ptr<FXHTTPTaskManager> FXHTTPTaskManager::getInstance() {
    static std::once_flag once;
    static std::shared_ptr<FXHTTPTaskManager>* instance = nullptr;
    std::call_once(once, [] { instance = new std::shared_ptr<FXHTTPTaskManager>(createRealTaskManager()); });
    return *instance;
}

std::shared_ptr<FXHTTPTaskManager> FXHTTPTaskManager::createRealTaskManager() {
    return FXQueuedHTTPTaskManager::create();
}

int FXHTTPTaskManager::deviceSystemMajorVersion() {
    static const int major = std::atoi(FXUtils::systemVersionNumber().c_str());
    return major;
}

std::string FXHTTPTaskManager::md5(const std::string& text) { return NSStringAdditions::md5Hash(text); }

void FXHTTPTaskManager::logLine(const std::string& line) {
    if (FXHTTPConfig::getInstance()->isWriteLog()) platform::Log::system().info("{}", line);
}

void FXHTTPTaskManager::addRequest(const std::shared_ptr<FXHTTPRequest>&) {}

void FXHTTPTaskManager::pauseRequest(std::int64_t requestId) {
    std::lock_guard lock(lock_);
    httpProgress_.erase(keyOf(requestId));
}

void FXHTTPTaskManager::resumeRequest(std::int64_t) {}

void FXHTTPTaskManager::cancelRequest(std::int64_t requestId) {
    std::lock_guard lock(lock_);
    httpProgress_.erase(keyOf(requestId));
}

void FXHTTPTaskManager::cancelAllRequests() {
    std::lock_guard lock(lock_);
    httpProgress_.clear();
}

bool FXHTTPTaskManager::isInFlight(std::int64_t requestId) const {
    std::lock_guard lock(lock_);
    return httpRequests_.count(keyOf(requestId)) != 0;
}

bool FXHTTPTaskManager::isPaused(std::int64_t requestId) const {
    std::lock_guard lock(lock_);
    return pauseRequests_.count(keyOf(requestId)) != 0;
}

bool FXHTTPTaskManager::hasProgressEntry(std::int64_t requestId) const {
    std::lock_guard lock(lock_);
    return httpProgress_.count(keyOf(requestId)) != 0;
}

std::shared_ptr<FXHTTPRequest> FXHTTPTaskManager::inFlightRequest(std::int64_t requestId) const {
    std::lock_guard lock(lock_);
    auto it = httpRequests_.find(keyOf(requestId));
    return it == httpRequests_.end() ? nullptr : it->second;
}

void FXHTTPTaskManager::reportProgressWithSizeWithTotal(const std::shared_ptr<FXHTTPRequest>& request,
                                                        std::uint64_t size, std::uint64_t total) {
    reportProgressWithSizeFlagWithTotal(request, size, true, total);
}

void FXHTTPTaskManager::reportProgressWithSizeFlagWithTotal(const std::shared_ptr<FXHTTPRequest>& request,
                                                            std::uint64_t size, bool isIncrement,
                                                            std::uint64_t total) {
    auto config = FXHTTPConfig::getInstance();
    double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::uint64_t revived = 0;
    {
        std::lock_guard lock(lock_);
        auto key = keyOf(request->requestId());
        auto it = httpProgress_.find(key);
        if (it == httpProgress_.end()) {
            FXHTTPProgress entry;
            entry.totalLength = total;
            if (request->kind() == FXHTTPRequest::Kind::Upload)
                entry.revivedLength = static_cast<const FXUploadRequest&>(*request).range();
            it = httpProgress_.emplace(key, entry).first;
        }
        FXHTTPProgress& p = it->second;
        std::uint64_t increment = isIncrement ? size : size - p.revivedLength;
        p.revivedLength += increment;
        p.unReportLength += increment;
        const double interval = config->progressReportInterval();
        const int type = config->progressReportType();
        bool skip = false;
        if (total == 0) {
            skip = now - p.lastReportTime < interval;
        } else if (p.revivedLength < total) {
            if (type == 0)
                skip = now - p.lastReportTime < interval;
            else if (type == 1)
                skip = static_cast<double>(p.unReportLength) * 100.0 / static_cast<double>(total) < interval;
        }
        if (skip) return;
        revived = p.revivedLength;
        p.unReportLength = 0;
        p.lastReportTime = now;
    }
    if (auto delegate = request->delegate()) delegate->requestProgressWithSizeWithTotal(request, revived, total);
    if (request->progressBlock()) request->progressBlock()(request, revived, total);
}

bool FXHTTPTaskManager::handleResponseCode(const std::shared_ptr<FXHTTPResponse>& response) {
    log("HTTP:RequestId=%d,ResponseCode=%d", response->requestId(), response->responseCode());
    int code = response->responseCode();
    if (code == 200 || code == 206) return true;
    if (code == 301 || code == 302) {
        auto request = inFlightRequest(response->requestId());
        return request && request->autoRedirect();
    }
    return false;
}

std::string FXHTTPTaskManager::downloadFileName(const std::optional<std::string>& contentDisposition,
                                                const std::string& url, std::int64_t requestId) {
    std::string name;
    if (contentDisposition) {
        auto at = contentDisposition->find("filename=");
        if (at != std::string::npos) {
            name = contentDisposition->substr(at + 9);
            if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
        }
    }
    // Only a plain name that stays inside the folder is taken from the server.
    bool plain = !name.empty() && name != "." && name != ".." && name.find('\\') == std::string::npos &&
                 name.find('\0') == std::string::npos && platform::Files::safeJoin("/", name).has_value();
    if (!plain) name = md5(url + std::to_string(requestId));
    return name;
}
