#include "FXCore/X/HttpEngine/FXHTTPClient.h"

#include "FXCore/X/Crypto/FXBase64Util.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "FXCore/X/HttpEngine/FXHTTPTaskManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Settings.h"

namespace {
std::atomic<std::int64_t> gRequestCounter{10000};

std::string infoText(const char* key) {
    auto value = platform::Bundle::main()->infoValue(key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}
}  // namespace

std::int64_t FXHTTPClient::nextRequestId() { return gRequestCounter.fetch_add(1); }

std::shared_ptr<FXHTTPClient> FXHTTPClient::clientWithBaseURL(const std::string& url) {
    if (url.empty()) throw platform::Exception("NSInternalInconsistencyException", "Invalid parameter not satisfying: url");
    std::shared_ptr<FXHTTPClient> client(new FXHTTPClient());
    client->setBaseURL(url);
    client->taskManager_ = FXHTTPTaskManager::getInstance();

    std::string language = platform::Locale::current().identifier();
    std::replace(language.begin(), language.end(), '_', '-');
    client->setDefaultHeaderValue("Accept-Language", FXFormat("%@, en-us;q=0.8", language));
    std::string name = infoText("CFBundleExecutable");
    if (name.empty()) name = infoText("CFBundleIdentifier");
    double scale = platform::Settings::shared().has("ui.screen_scale") ? platform::Settings::shared().real("ui.screen_scale") : 1.0;
    if (scale <= 0) scale = 1.0;
    client->setDefaultHeaderValue("User-Agent",
                                  FXFormat("%@/%@ (%@; iOS %@; Scale/%0.2f)", name, infoText("CFBundleVersion"),
                                           platform::Settings::shared().string("device.model"),
                                           FXUtils::systemVersionNumber(), scale));
    return client;
}

std::string FXHTTPClient::baseURL() const {
    std::lock_guard lock(lock_);
    return baseURL_;
}

void FXHTTPClient::setBaseURL(const std::string& url) {
    // A base URL with a path always ends in "/", so relative paths follow it.
    std::string text = url;
    auto scheme = text.find("://");
    bool hasPath = scheme != std::string::npos && text.find('/', scheme + 3) != std::string::npos;
    if (hasPath && text.back() != '/') text += "/";
    std::lock_guard lock(lock_);
    baseURL_ = text;
}

std::shared_ptr<FXHTTPTaskManager> FXHTTPClient::taskManager() const {
    std::lock_guard lock(lock_);
    return taskManager_;
}

std::optional<std::string> FXHTTPClient::defaultValueForHeader(const std::string& name) const {
    std::lock_guard lock(lock_);
    return defaultHeaders_.value(name);
}

void FXHTTPClient::setDefaultHeaderValue(const std::string& name, const std::optional<std::string>& value) {
    std::lock_guard lock(lock_);
    if (value)
        defaultHeaders_.set(name, *value);
    else
        defaultHeaders_.remove(name);
}

platform::HttpHeaders FXHTTPClient::defaultHeaders() const {
    std::lock_guard lock(lock_);
    return defaultHeaders_;
}

void FXHTTPClient::setAuthorizationHeaderWithUsernamePassword(const std::string& user, const std::string& password) {
    setDefaultHeaderValue("Authorization",
                          "Basic " + FXBase64Util::encodeBase64WithString(user + ":" + password).value_or(""));
}

void FXHTTPClient::setAuthorizationHeaderWithToken(const std::string& token) {
    setDefaultHeaderValue("Authorization", "Token token=\"" + token + "\"");
}

void FXHTTPClient::clearAuthorizationHeader() { setDefaultHeaderValue("Authorization", std::nullopt); }

void FXHTTPClient::detachTaskManager() {
    std::lock_guard lock(lock_);
    if (taskManager_ == FXHTTPTaskManager::getInstance()) taskManager_ = FXHTTPTaskManager::createRealTaskManager();
}

std::int64_t FXHTTPClient::doRequest(const std::shared_ptr<FXHTTPRequest>& request) {
    request->setClient(shared_from_this());
    request->setRequestId(nextRequestId());
    taskManager()->addRequest(request);
    return request->requestId();
}

std::int64_t FXHTTPClient::send(const std::shared_ptr<FXHTTPRequest>& request, const std::string& method,
                                SuccessBlock success, FailBlock failure, ProgressBlock progress,
                                const Delegate& delegate) {
    if (!method.empty()) request->setRequestMethod(method);
    request->setSuccessBlock(std::move(success));
    request->setFailBlock(std::move(failure));
    request->setProgressBlock(std::move(progress));
    request->setDelegate(delegate);
    return doRequest(request);
}

std::int64_t FXHTTPClient::getPathParametersSuccessFailure(const std::string& path, const platform::Value& parameters,
                                                           SuccessBlock success, FailBlock failure) {
    auto request = FXHTTPRequest::initWithPath(path);
    request->setParameters(parameters);
    return send(request, "GET", std::move(success), std::move(failure), nullptr, nullptr);
}

std::int64_t FXHTTPClient::getPathParametersWithDelegate(const std::string& path, const platform::Value& parameters,
                                                         const Delegate& delegate) {
    auto request = FXHTTPRequest::initWithPath(path);
    request->setParameters(parameters);
    return send(request, "GET", nullptr, nullptr, nullptr, delegate);
}

std::int64_t FXHTTPClient::postPathDataSuccessFailure(const std::string& path, const platform::Bytes& data,
                                                      SuccessBlock success, FailBlock failure) {
    auto request = FXHTTPRequest::initWithPath(path);
    request->setPostData(data);
    return send(request, "POST", std::move(success), std::move(failure), nullptr, nullptr);
}

std::int64_t FXHTTPClient::postPathDataWithDelegate(const std::string& path, const platform::Bytes& data,
                                                    const Delegate& delegate) {
    auto request = FXHTTPRequest::initWithPath(path);
    request->setPostData(data);
    return send(request, "POST", nullptr, nullptr, nullptr, delegate);
}

std::int64_t FXHTTPClient::putPathDataSuccessFailure(const std::string& path, const platform::Bytes& data,
                                                     SuccessBlock success, FailBlock failure) {
    auto request = FXHTTPRequest::initWithPath(path);
    request->setPostData(data);
    return send(request, "PUT", std::move(success), std::move(failure), nullptr, nullptr);
}

std::int64_t FXHTTPClient::putPathDataWithDelegate(const std::string& path, const platform::Bytes& data,
                                                   const Delegate& delegate) {
    auto request = FXHTTPRequest::initWithPath(path);
    request->setPostData(data);
    return send(request, "PUT", nullptr, nullptr, nullptr, delegate);
}

std::int64_t FXHTTPClient::deletePathSuccessFailure(const std::string& path, SuccessBlock success, FailBlock failure) {
    return send(FXHTTPRequest::initWithPath(path), "DELETE", std::move(success), std::move(failure), nullptr, nullptr);
}

std::int64_t FXHTTPClient::deletePathWithDelegate(const std::string& path, const Delegate& delegate) {
    return send(FXHTTPRequest::initWithPath(path), "DELETE", nullptr, nullptr, nullptr, delegate);
}

std::int64_t FXHTTPClient::downloadFileFilepathSuccessFailureProgress(const std::string& path,
                                                                      const std::string& filePath,
                                                                      SuccessBlock success, FailBlock failure,
                                                                      ProgressBlock progress) {
    auto request = FXDownloadRequest::initWithPath(path);
    request->setSavePath(filePath);
    return send(request, "", std::move(success), std::move(failure), std::move(progress), nullptr);
}

std::int64_t FXHTTPClient::downloadFileFilepathWithDelegate(const std::string& path, const std::string& filePath,
                                                            const Delegate& delegate) {
    auto request = FXDownloadRequest::initWithPath(path);
    request->setSavePath(filePath);
    return send(request, "", nullptr, nullptr, nullptr, delegate);
}

std::int64_t FXHTTPClient::uploadFileFilepathSuccessFailureProgress(const std::string& path,
                                                                    const std::string& filePath, SuccessBlock success,
                                                                    FailBlock failure, ProgressBlock progress) {
    auto request = FXUploadRequest::initWithPath(path);
    request->setFile(filePath);
    return send(request, "POST", std::move(success), std::move(failure), std::move(progress), nullptr);
}

std::int64_t FXHTTPClient::uploadFileFilepathWithDelegate(const std::string& path, const std::string& filePath,
                                                          const Delegate& delegate) {
    auto request = FXUploadRequest::initWithPath(path);
    request->setFile(filePath);
    return send(request, "POST", nullptr, nullptr, nullptr, delegate);
}

void FXHTTPClient::pauseRequestWithID(std::int64_t id) { taskManager()->pauseRequest(id); }
void FXHTTPClient::resumeRequestWithID(std::int64_t id) { taskManager()->resumeRequest(id); }
void FXHTTPClient::cancelRequestWithID(std::int64_t id) { taskManager()->cancelRequest(id); }
void FXHTTPClient::cancelAllRequest() { FXHTTPTaskManager::getInstance()->cancelAllRequests(); }
