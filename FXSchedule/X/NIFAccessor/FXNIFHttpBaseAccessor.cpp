#include "FXSchedule/X/NIFAccessor/FXNIFHttpBaseAccessor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "FXCore/X/Foundation/FXThreadDispatcher.h"
#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/X/Foundation/FXUtils.h"
#include "FXCore/X/HttpEngine/FXHTTPResponse.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/IFAccessor/FXAccessorEngineSupport.h"
#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataFileSuffix = "-nifd";

std::shared_ptr<FXNIFHttpAccessorUserData> nifUserDataOf(const std::shared_ptr<FXHTTPRequest>& request) {
    auto data = std::any_cast<std::shared_ptr<FXNIFHttpAccessorUserData>>(&request->userData());
    return data ? *data : nullptr;
}

bool endsOperationWithCache(std::int32_t strategy) {
    return strategy == FXNIFCacheElseNetwork || strategy == FXNIFCacheElseNetworkOrEmpty;
}

// Cache keys and zones name files and folders; anything that is not one plain
// name stays out of the cache rather than reaching outside its folder.
std::optional<fs::path> plainChild(const fs::path& dir, const std::string& name) {
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return std::nullopt;
    return platform::Files::safeJoin(dir, name);
}

// A stored text; a reply text that is not UTF-8 is kept as data (a property
// list holds only UTF-8 texts).
std::string cachedTextOf(const platform::Value& entry, const char* key) {
    if (!entry.contains(key)) return {};
    const auto& v = entry[key];
    if (v.is_binary()) return std::string(v.get_binary().begin(), v.get_binary().end());
    return v.is_string() ? v.get<std::string>() : std::string();
}

bool isStorableText(const std::string& text) {
    return platform::Text::isValidUtf8(text) && text.find('\0') == std::string::npos;
}

platform::Value storableText(const std::string& text) {
    if (isStorableText(text)) return text;
    return platform::Value::binary(platform::Bytes(text.begin(), text.end()));
}

FXHeaderMap headersOf(const platform::Value& entry) {
    FXHeaderMap headers;
    if (entry.contains(kFXNIFCacheKeyRespHeaders) && entry[kFXNIFCacheKeyRespHeaders].is_object())
        for (const auto& [name, value] : entry[kFXNIFCacheKeyRespHeaders].items())
            if (value.is_string()) headers[name] = value.get<std::string>();
    return headers;
}

std::optional<std::string> etagOf(const FXHeaderMap& headers) {
    for (const auto& [name, value] : headers)
        if (platform::HttpHeaders::sameName(name, "Etag")) return value;
    return std::nullopt;
}

std::shared_ptr<FXDictionary> baseInfo(const std::shared_ptr<FXNIFHttpAccessorResponse>& response,
                                       const std::shared_ptr<FXNIFHttpAccessorRequest>& request) {
    auto info = FXDictionary::dictionary();
    info->setObjectForKey(FXId(response->isSuccess()), kFXNifHttpRespIsSucc);
    info->setObjectForKey(FXId(static_cast<int>(response->statusCode())), kFXNifHttpRespHttpResultCode);
    info->setObjectForKey(FXWrap(request), kFXNifHttpAccessorHttpRequestObject);
    info->setObjectForKey(FXWrap(response), kFXNifHttpAccessorHttpResponseObject);
    return info;
}

}  // namespace

std::shared_ptr<FXNIFHttpBaseAccessor> FXNIFHttpBaseAccessor::accessor() {
    return std::shared_ptr<FXNIFHttpBaseAccessor>(new FXNIFHttpBaseAccessor());
}

FXNIFHttpBaseAccessor::FXNIFHttpBaseAccessor() = default;

FXNIFHttpBaseAccessor::~FXNIFHttpBaseAccessor() = default;

std::string FXNIFHttpBaseAccessor::baseUrl() const { return m_httpEngine->baseURL(); }

void FXNIFHttpBaseAccessor::setBaseUrl(const std::string& url) {
    m_httpEngine->setBaseURL(!url.empty() && url.back() != '/' ? url + "/" : url);
}

// ----- Building requests -----

void FXNIFHttpBaseAccessor::fillAccessorRequestWithPathWithHeader(FXNIFHttpAccessorRequest& request,
                                                                  const std::string& address, const FXHeaderMap& head) {
    std::string lower = address.substr(0, 4);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "http")
        request.setFullPath(address);
    else
        request.setPath(address);
    request.setHeader(head);
    request.setShouldContinueWhenAppEntersBackground(shouldContinueWhenAppEntersBackground());
    request.setShouldCompressRequestBody(shouldCompressRequestBody());
    request.setIsAllowCompressResponse(isAllowCompressResponse());
}

std::shared_ptr<FXNIFHttpAccessorRequest> FXNIFHttpBaseAccessor::filled(
    std::shared_ptr<FXNIFHttpAccessorRequest> request, const std::string& address, const FXHeaderMap& head,
    ResultCallback result, ProgressCallback progress) {
    fillAccessorRequestWithPathWithHeader(*request, address, head);
    request->setServiceResultCallback(std::move(result));
    request->setServiceProgressCallback(std::move(progress));
    return request;
}

std::uint32_t FXNIFHttpBaseAccessor::httpRequestWithHeadWithBodyWithMethodTypeWithAccessorHandlerWithServiceCallback(
    const std::string& address, const FXHeaderMap& head, const std::optional<std::string>& body, std::int32_t method,
    AccessorHandler handler, ResultCallback result) {
    return httpRequestWithHeadWithBodyWithStrategyWithCacheKeyWithCacheZoneWithMethodTypeWithAccessorHandlerWithServiceCallback(
        address, head, body, FXNIFCacheNone, std::string(), std::string(), method, std::move(handler),
        std::move(result));
}

std::uint32_t FXNIFHttpBaseAccessor::
    httpRequestWithHeadWithBodyWithStrategyWithCacheKeyWithCacheZoneWithMethodTypeWithAccessorHandlerWithServiceCallback(
        const std::string& address, const FXHeaderMap& head, const std::optional<std::string>& body,
        std::int32_t strategy, const std::string& cacheKey, const std::string& cacheZone, std::int32_t method,
        AccessorHandler handler, ResultCallback result) {
    auto request = filled(FXNIFHttpAccessorRequest::request(), address, head, std::move(result), nullptr);
    request->setBodyString(body);
    request->setMethod(method);
    request->setAccessorHandler(std::move(handler));
    request->setCacheStrategy(strategy);
    request->setCacheKey(cacheKey);
    request->setCacheZone(cacheZone);
    return sendRequest(request);
}

std::uint32_t FXNIFHttpBaseAccessor::downloadFileWithHeadDestinationPathWithServiceCallbackWithServiceProgress(
    const std::string& address, const FXHeaderMap& head, const std::string& destinationPath, ResultCallback result,
    ProgressCallback progress) {
    auto request = FXNIFHttpAccessorDownloadRequest::request();
    request->setDestinationFilePath(destinationPath);
    return sendRequest(filled(request, address, head, std::move(result), std::move(progress)));
}

std::uint32_t FXNIFHttpBaseAccessor::uploadFileWithHeadSourcePathUploadOffsetWithServiceCallbackWithServiceProgress(
    const std::string& address, const FXHeaderMap& head, const std::string& sourcePath, std::uint64_t offset,
    ResultCallback result, ProgressCallback progress) {
    auto request = FXNIFHttpAccessorUploadRequest::request();
    request->setLocalFilePath(sourcePath);
    request->setOffset(offset);
    return sendRequest(filled(request, address, head, std::move(result), std::move(progress)));
}

std::uint32_t FXNIFHttpBaseAccessor::uploadRequestWithHeadUploadDataWithServiceCallbackWithServiceProgress(
    const std::string& address, const FXHeaderMap& head, const platform::Bytes& data, ResultCallback result,
    ProgressCallback progress) {
    auto request = FXNIFHttpAccessorUploadRequest::request();
    request->setBodyData(data);
    return sendRequest(filled(request, address, head, std::move(result), std::move(progress)));
}

std::uint32_t FXNIFHttpBaseAccessor::formRequestWithHeadPostFormatFormBodyWithServiceCallbackWithServiceProgress(
    const std::string& address, const FXHeaderMap& head, std::int32_t postFormat,
    const std::shared_ptr<FXHttpFormDataEntity>& formBody, ResultCallback result, ProgressCallback progress) {
    auto request = FXNIFHttpAccessorFormRequest::request();
    request->setPostFormat(postFormat);
    request->setFormData(formBody ? formBody : FXHttpFormDataEntity::entity());
    return sendRequest(filled(request, address, head, std::move(result), std::move(progress)));
}

// ----- Sending -----

std::uint32_t FXNIFHttpBaseAccessor::sendRequest(const std::shared_ptr<FXNIFHttpAccessorRequest>& request) {
    if (!FXHttpMethodName(request->method()))
        FXRaiseMisuse(
            FXFormat("unknown HTTP method index[%d] in request[%@]", request->method(), request->description()));
    auto sequence = m_operationProcessor.operationBegin();
    request->setRequestSequence(sequence);
    bool fromFrameworkThread = false;
    auto thread = callbackThreadForSender(&fromFrameworkThread);
    if (!fromFrameworkThread) {
        FXTRACE_FW(3,
                   "http request thread is NOT FXThread, sequence:%d, request path:%@, request fullPath:%@, method:%d",
                   sequence, request->path(), request->fullPath(), request->method());
    }
    if (!requestCacheProcessWithThread(request, thread)) {
        FXTRACE_FW(4,
                   "http request using cache data, no need request from network, sequence:%d, request path:%@, "
                   "request fullPath:%@",
                   sequence, request->path(), request->fullPath());
        return sequence;
    }
    auto built =
        FXEngineRequestFromRecord(*request, request->fullPath(), request->path(), m_httpEngine, selfDelegate());
    auto userData = std::make_shared<FXNIFHttpAccessorUserData>();
    userData->sequence = sequence;
    userData->request = request;
    userData->callbackThread = thread;
    userData->isDownload = built.isDownload;
    userData->temporaryFiles = built.temporaryFiles;
    built.request->setUserData(userData);
    auto engineId = startEngineRequest(sequence, built.request, built.temporaryFiles);
    FXTRACE_FW(4, "http request send, sequence:%d, request path:%@, request fullPath:%@, engineid:%d", sequence,
               request->path(), request->fullPath(), engineId);
    return sequence;
}

// ----- The cache -----

std::optional<std::string> FXNIFHttpBaseAccessor::cacheFilePath(const std::string& key, const std::string& zone,
                                                                bool create) {
    auto root = fs::path(FXUtils::cachePath()) / kFXNIFCacheFolder;
    auto folder = plainChild(root, zone.empty() ? std::string(kFXNIFCachePublicZone) : zone);
    if (!folder) return std::nullopt;
    auto file = plainChild(*folder, key);
    if (!file) return std::nullopt;
    if (create) FXUtils::makeSurePathExisted(folder->string());
    return file->string();
}

std::optional<std::string> FXNIFHttpBaseAccessor::cachePathWithKeyZone(const std::string& key,
                                                                       const std::string& zone) {
    return cacheFilePath(key, zone, true);
}

void FXNIFHttpBaseAccessor::clearCacheWithZone(const std::string& zone) {
    auto root = fs::path(FXUtils::cachePath()) / kFXNIFCacheFolder;
    if (auto folder = plainChild(root, zone.empty() ? std::string(kFXNIFCachePublicZone) : zone))
        FXUtils::removeItemAtPath(folder->string());
}

void FXNIFHttpBaseAccessor::clearCacheWithZoneCacheKey(const std::string& zone, const std::string& key) {
    if (key.empty()) return;
    auto path = cacheFilePath(key, zone, false);
    if (!path) return;
    FXUtils::removeItemAtPath(*path);
    FXUtils::removeItemAtPath(*path + kDataFileSuffix);  // a stale body must not outlive its entry
}

bool FXNIFHttpBaseAccessor::requestCacheProcessWithThread(const std::shared_ptr<FXNIFHttpAccessorRequest>& request,
                                                          const std::shared_ptr<FXThread>& thread) {
    auto strategy = request->cacheStrategy();
    if (strategy == FXNIFCacheNone || request->cacheKey().empty()) return true;
    if (request->isResendRequest()) {
        FXTRACE_FW(4, "this is a resend request, no need to request cache, request: %@", request->description());
        return true;
    }
    auto path = cacheFilePath(request->cacheKey(), request->cacheZone(), false);
    std::error_code ec;
    if (!path || !fs::exists(*path, ec)) {
        if (strategy != FXNIFCacheElseNetworkOrEmpty) return true;
        httpCacheBackWithRequestWithCacheInfoWithThread(request, std::nullopt, thread);
        return false;
    }
    auto entry = platform::PropertyList::load(*path);
    if (!entry || !entry->is_object()) return true;
    auto type = cachedTextOf(*entry, kFXNIFCacheKeyRespType);
    FXTRACE_FW(4, "cacheFilePath: %@ ,cacheRespType %@, cacheRespString: %@, cacheUpdateTime: %@", *path, type,
               cachedTextOf(*entry, kFXNIFCacheKeyRespString),
               entry->contains(kFXNIFCacheKeyUpdateTm) ? (*entry)[kFXNIFCacheKeyUpdateTm].dump() : std::string());
    if (type.empty() || !entry->contains(kFXNIFCacheKeyUpdateTm)) return true;
    if (type != std::to_string(request->cacheContentType())) return true;
    if (request->cacheContentType() != 0) {
        auto bytes = platform::Files::read(*path + kDataFileSuffix);
        if (!bytes) return true;
        (*entry)[kFXNIFCacheKeyRespData] = platform::Value::binary(*bytes);
    } else if (cachedTextOf(*entry, kFXNIFCacheKeyRespString).empty()) {
        return true;
    }
    httpCacheBackWithRequestWithCacheInfoWithThread(request, entry, thread);
    if (auto etag = etagOf(headersOf(*entry)); etag && !etag->empty()) {
        request->header()["If-None-Match"] = *etag;
        FXTRACE_FW(4, "add Etag: %@ to If-None-Match header : %@, request header: %@", *etag, *etag,
                   FXHeaderMapDescription(request->header()));
    }
    return !endsOperationWithCache(strategy);
}

void FXNIFHttpBaseAccessor::httpCacheBackWithRequestWithCacheInfoWithThread(
    const std::shared_ptr<FXNIFHttpAccessorRequest>& request, const std::optional<platform::Value>& cacheInfo,
    const std::shared_ptr<FXThread>& thread) {
    auto sequence = request->requestSequence();
    bool final = endsOperationWithCache(request->cacheStrategy());
    if (!request->serviceResultCallback()) {
        if (final) m_operationProcessor.operationOver(sequence);
        return;
    }
    auto self = std::static_pointer_cast<FXNIFHttpBaseAccessor>(shared_from_this());
    thread->postAndWaitIfCurrent([self, request, cacheInfo, sequence, final] {
        if (!self->m_operationProcessor.operationEffective(sequence)) {
            FXTRACE_FW(4, "http response discard because request already canceled, sequence:%d", sequence);
            return;
        }
        std::int32_t status = 0;
        std::optional<std::string> text;
        std::optional<platform::Bytes> bytes;
        FXHeaderMap headers;
        if (cacheInfo) {
            const auto& entry = *cacheInfo;
            if (entry.contains(kFXNIFCacheKeyRespCode) && entry[kFXNIFCacheKeyRespCode].is_number_integer())
                status = entry[kFXNIFCacheKeyRespCode].get<std::int32_t>();
            if (entry.contains(kFXNIFCacheKeyRespString)) text = cachedTextOf(entry, kFXNIFCacheKeyRespString);
            if (entry.contains(kFXNIFCacheKeyRespData) && entry[kFXNIFCacheKeyRespData].is_binary())
                bytes = platform::Bytes(entry[kFXNIFCacheKeyRespData].get_binary().begin(),
                                        entry[kFXNIFCacheKeyRespData].get_binary().end());
            headers = headersOf(entry);
        }
        auto response = FXNIFHttpAccessorResponse::
            responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeader(
                true, status, std::move(text), std::move(bytes), std::move(headers));
        FXTRACE_FW(3, "http response from cache, sequence:%d", sequence);
        auto info = baseInfo(response, request);
        if (cacheInfo) {
            const auto& date = (*cacheInfo)[kFXNIFCacheKeyUpdateTm];
            if (platform::PropertyList::isDate(date))
                info->setObjectForKey(
                    FXId(platform::Date::fromTimeIntervalSince1970(platform::PropertyList::dateSeconds(date))),
                    kFXNifRespRefrhDate);
            info->setObjectForKey(FXId(true), kFXNifRespDatFrmCach);
        }
        if (final) info->setObjectForKey(FXId(true), kFXNifRespDatIsFinal);
        self->callbackWithResponseRequestCallbackInfo(response, request, info);
        if (final) self->m_operationProcessor.operationOver(sequence);
    });
}

void FXNIFHttpBaseAccessor::responseCacheProcessWithResponseWithDate(
    const std::shared_ptr<FXNIFHttpAccessorRequest>& request,
    const std::shared_ptr<FXNIFHttpAccessorResponse>& response, double receivedAt) {
    if (request->cacheKey().empty() || request->cacheStrategy() == FXNIFCacheNone) return;
    auto path = cacheFilePath(request->cacheKey(), request->cacheZone(), true);
    if (!path) return;  // not a plain file name: nothing is stored
    platform::Value headers = platform::Value::object();
    for (const auto& [name, value] : response->responseHeader())
        if (isStorableText(name) && isStorableText(value)) headers[name] = value;
    platform::Value entry = {{kFXNIFCacheKeyUpdateTm, platform::PropertyList::date(receivedAt)},
                             {kFXNIFCacheKeyRespType, std::to_string(request->cacheContentType())},
                             {kFXNIFCacheKeyRespCode, response->statusCode()},
                             {kFXNIFCacheKeyRespHeaders, headers}};
    if (request->cacheContentType() == 0)
        entry[kFXNIFCacheKeyRespString] = storableText(response->responseString().value_or(""));
    platform::PropertyList::save(entry, *path);
    if (request->cacheContentType() == 1) {
        const auto& body = response->responseData();
        if (body && !body->empty())
            platform::Files::writeAtomically(*path + kDataFileSuffix, *body);
        else
            FXUtils::removeItemAtPath(*path + kDataFileSuffix);  // an older body would be taken for this reply's
    }
}

void FXNIFHttpBaseAccessor::callbackWithResponseRequestCallbackInfo(
    const std::shared_ptr<FXNIFHttpAccessorResponse>& response,
    const std::shared_ptr<FXNIFHttpAccessorRequest>& request, const std::shared_ptr<FXDictionary>& info) {
    if (request->accessorHandler() && response->isSuccess()) request->accessorHandler()(response, info);
    const auto& result = request->serviceResultCallback();
    if (!result) return;
    if (request->serviceCallbackInMainThread()) {
        // The main thread gets its own copy: this thread goes on reading the dictionary.
        FXDispatchBlockToThreadType(2, [result, copy = info->mutableCopy()] { result(copy); });
    } else {
        result(info);
    }
}

// ----- Engine reports (main thread) -----

void FXNIFHttpBaseAccessor::httpRequestDoneWithResponseRequestSuccessError(
    const std::shared_ptr<FXHTTPResponse>& engineResponse, const std::shared_ptr<FXHTTPRequest>& engineRequest,
    bool success, const std::optional<platform::Error>& error) {
    auto userData = nifUserDataOf(engineRequest);
    if (!userData) return;
    auto sequence = userData->sequence;
    if (!m_operationProcessor.operationEffective(sequence)) {
        FXTRACE_FW(4, "http response discard because request already canceled, sequence:%d", sequence);
        FXRemoveTemporaryFiles(userData->temporaryFiles);
        return;
    }
    FXTRACE_FW(3, "http request finished, engineid:%d, path:%@, fullpath:%@, success:%d, sequence:%d",
               engineRequest->requestId(), engineRequest->path(), engineRequest->fullPath(), success, sequence);
    if (!userData->request->serviceResultCallback()) {
        FXRemoveTemporaryFiles(userData->temporaryFiles);
        m_operationProcessor.operationOver(sequence);
        return;
    }
    std::int32_t code =
        success && engineResponse ? engineResponse->responseCode() : static_cast<std::int32_t>(error ? error->code : 0);
    std::optional<std::string> downloadPath;
    if (userData->isDownload) downloadPath = static_cast<const FXDownloadRequest&>(*engineRequest).savePath();
    auto self = std::static_pointer_cast<FXNIFHttpBaseAccessor>(shared_from_this());
    userData->callbackThread->postAndWaitIfCurrent([self, userData, engineResponse, success, code, downloadPath] {
        FXRemoveTemporaryFiles(userData->temporaryFiles);
        auto sequence = userData->sequence;
        // Tested again here: a cancel made meanwhile suppresses the delivery.
        if (!self->m_operationProcessor.operationEffective(sequence)) {
            FXTRACE_FW(4, "http response discard because request already canceled, sequence:%d", sequence);
            return;
        }
        std::optional<std::string> text;
        std::optional<platform::Bytes> bytes;
        if (engineResponse && !userData->isDownload) {
            text = engineResponse->responseString();
            bytes = engineResponse->responseData();
        }
        auto response = FXNIFHttpAccessorResponse::
            responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeader(
                success, code, std::move(text), std::move(bytes),
                engineResponse ? FXHeaderMapFromHttpHeaders(engineResponse->headers()) : FXHeaderMap());
        FXTRACE_FW(3, "http response came back, sequence:%d, success:%d, code:%d", sequence, success, code);
        auto now = platform::Date::now();
        auto info = baseInfo(response, userData->request);
        info->setObjectForKey(FXId(now), kFXNifRespRefrhDate);
        info->setObjectForKey(FXId(true), kFXNifRespDatIsFinal);
        if (downloadPath) info->setObjectForKey(FXId(*downloadPath), kFXNifHttpDldNFlPath);
        self->callbackWithResponseRequestCallbackInfo(response, userData->request, info);
        auto valid = info->objectForKeyAs<bool>(kFXNifRespDatIsValid);
        if (valid && *valid)
            self->responseCacheProcessWithResponseWithDate(userData->request, response, now.timeIntervalSince1970());
        self->m_operationProcessor.operationOver(sequence);
    });
}

void FXNIFHttpBaseAccessor::requestProgressWithSizeWithTotal(const std::shared_ptr<FXHTTPRequest>& request,
                                                             std::uint64_t size, std::uint64_t total) {
    auto userData = nifUserDataOf(request);
    if (!userData) return;
    if (!m_operationProcessor.operationEffective(userData->sequence)) {
        FXTRACE_FW(4, "http download response discard because request already canceled, sequence:%d",
                   userData->sequence);
        return;
    }
    FXTRACE_FW(4, "upload or download progress, enginid:%d, url:%@, current:%lld, total:%lld, sequence:%d",
               request->requestId(), FXLoggableURL(request->URL()), size, total, userData->sequence);
    auto progress = userData->request->serviceProgressCallback();
    if (!progress) return;
    auto info = FXDictionary::dictionary();
    info->setObjectForKey(FXWrap(userData->request), kFXNifHttpAccessorHttpRequestObject);
    if (userData->isDownload)
        info->setObjectForKey(FXId(static_cast<const FXDownloadRequest&>(*request).savePath()), kFXNifHttpDldNFlPath);
    userData->callbackThread->postAndWaitIfCurrent([progress, size, total, info] { progress(size, total, info); });
}
