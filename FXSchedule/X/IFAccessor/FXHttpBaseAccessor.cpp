#include "FXSchedule/X/IFAccessor/FXHttpBaseAccessor.h"

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/X/HttpEngine/FXHTTPResponse.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/IFAccessor/FXAccessorEngineSupport.h"

namespace {

std::shared_ptr<FXHttpAccessorUserData> userDataOf(const std::shared_ptr<FXHTTPRequest>& request) {
    auto data = std::any_cast<std::shared_ptr<FXHttpAccessorUserData>>(&request->userData());
    return data ? *data : nullptr;
}

std::string selectorText(const FXSelector& selector) { return selector.empty() ? std::string("(null)") : selector; }

}  // namespace

std::string FXRequestAndResponseHandlerMapping::description() const {
    return FXFormat("FXRequestAndResponseHandlerMapping<%p>{requestType:%d, accessorHandler:%s}",
                    static_cast<const void*>(this), requestType_, selectorText(accessorHandler_));
}

FXHttpBaseAccessor::FXHttpBaseAccessor() = default;

FXHttpBaseAccessor::~FXHttpBaseAccessor() = default;

void FXHttpBaseAccessor::registerAccessorHandlerForRequestType(const FXSelector& handler, std::int64_t requestType) {
    std::lock_guard lock(handlersLock_);
    if (m_responseCallbackMapping.count(requestType))
        FXRaiseMisuse(FXFormat("You can NOT register multiple accessors to one requestType! handler:%s, requestType:%d",
                               handler, requestType));
    if (!respondsToSelector(handler))
        FXRaiseMisuse(FXFormat("Your registered accessor handler[%s] for request[%d] NOT IMPLEMENTED in class[%@]!",
                               handler, requestType, FXClassName(typeid(*this))));
    FXRequestAndResponseHandlerMapping mapping;
    mapping.setRequestType(requestType);
    mapping.setAccessorHandler(handler);
    m_responseCallbackMapping[requestType] = mapping;
}

std::string FXHttpBaseAccessor::urlEncoding() const { return FXAccessorEncodingName(m_httpEngine->stringEncoding()); }

void FXHttpBaseAccessor::setUrlEncoding(const std::string& encoding) {
    if (auto number = FXAccessorEncodingForName(encoding)) m_httpEngine->setStringEncoding(*number);
}

// ----- Sending -----

std::uint32_t FXHttpBaseAccessor::sendRequest(const std::shared_ptr<FXHttpAccessorRequest>& request) {
    if (!FXHttpMethodName(request->method()))
        FXRaiseMisuse(
            FXFormat("unknown HTTP method index[%d] in request[%@]", request->method(), request->description()));
    auto sequence = m_operationProcessor.operationBegin();
    auto threads = FXThreadManager::shareManager();
    auto thread = FXThread::current();
    if (!threads->isPermanentThread(thread)) {
        thread = threads->normalThread();
        FXTRACE_FW(
            3, "http request thread is NOT FXThread, sequence:%d, request type:%d, method:%d, serviceSelector:%s",
            sequence, request->requestType(), request->method(), selectorText(request->serviceCallbackSelector()));
    }
    request->setRequestSequence(sequence);

    auto built = FXEngineRequestFromRecord(*request, request->url(), std::string(), m_httpEngine, selfDelegate());
    built.request->setTag(request->requestType());
    auto userData = std::make_shared<FXHttpAccessorUserData>();
    userData->sequence = sequence;
    userData->requestObject = request->requestObject();
    userData->serviceCallbackObject = request->serviceCallbackObject();
    userData->serviceCallbackTarget = request->serviceCallbackTargetReference();
    userData->serviceCallbackSelector = request->serviceCallbackSelector();
    userData->serviceProgressSelector = request->serviceProgressSelector();
    userData->callbackThread = thread;
    userData->isDownload = built.isDownload;
    userData->temporaryFiles = built.temporaryFiles;
    built.request->setUserData(userData);

    auto engineId = startEngineRequest(sequence, built.request, built.temporaryFiles);
    FXTRACE_FW(4, "http request send, sequence:%d, request type:%d, method:%d, serviceSelector:%s, engineid:%d",
               sequence, request->requestType(), request->method(), selectorText(request->serviceCallbackSelector()),
               engineId);
    return sequence;
}

std::shared_ptr<FXHttpAccessorRequest> FXHttpBaseAccessor::prepareRequest(
    std::shared_ptr<FXHttpAccessorRequest> request, const std::string& url, const FXHeaderMap& head,
    const std::shared_ptr<FXObject>& target, const FXSelector& selector, const FXSelector& progressSelector,
    FXId callbackObject) {
    request->setUrl(url);
    request->setHeader(head);
    request->setServiceCallbackTarget(target);
    request->setServiceCallbackSelector(selector);
    request->setServiceProgressSelector(progressSelector);
    request->setServiceCallbackObject(std::move(callbackObject));
    return request;
}

std::uint32_t FXHttpBaseAccessor::
    httpRequestWithHeadWithBodyIsAllowCompressDataWithPriorityWithRequestTypeWithRequestObjectWithMethodTypeWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceCallbackObject(
        const std::string& url, const FXHeaderMap& head, const std::optional<std::string>& body, bool compress,
        std::int32_t /*priority*/, std::int32_t requestType, FXId requestObject, std::int32_t method,
        const std::shared_ptr<FXObject>& target, const FXSelector& selector, FXId callbackObject) {
    auto request = prepareRequest(FXHttpAccessorRequest::request(), url, head, target, selector, FXSelector(),
                                  std::move(callbackObject));
    request->setBodyString(body);
    request->setIsAllowCompressResponse(compress);
    request->setShouldCompressRequestBody(compress);
    request->setRequestType(requestType);
    request->setRequestObject(std::move(requestObject));
    request->setMethod(method);
    return sendRequest(request);
}

std::uint32_t FXHttpBaseAccessor::
    downloadFileWithHeadDestinationPathWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
        const std::string& url, const FXHeaderMap& head, const std::string& destinationPath,
        const std::shared_ptr<FXObject>& target, const FXSelector& selector, const FXSelector& progressSelector,
        FXId callbackObject) {
    auto request = FXHttpAccessorDownloadRequest::request();
    request->setDestinationFilePath(destinationPath);
    return sendRequest(
        prepareRequest(request, url, head, target, selector, progressSelector, std::move(callbackObject)));
}

std::uint32_t FXHttpBaseAccessor::
    uploadFileWithHeadSourcePathUploadOffsetUploadBatchSizeWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
        const std::string& url, const FXHeaderMap& head, const std::string& sourcePath, std::uint64_t offset,
        std::uint64_t batchSize, const std::shared_ptr<FXObject>& target, const FXSelector& selector,
        const FXSelector& progressSelector, FXId callbackObject) {
    auto request = FXHttpAccessorUploadRequest::request();
    request->setLocalFilePath(sourcePath);
    request->setOffset(offset);
    request->setBatchSize(batchSize);
    return sendRequest(
        prepareRequest(request, url, head, target, selector, progressSelector, std::move(callbackObject)));
}

std::uint32_t FXHttpBaseAccessor::
    uploadRequestWithHeadUploadDataWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
        const std::string& url, const FXHeaderMap& head, const platform::Bytes& data,
        const std::shared_ptr<FXObject>& target, const FXSelector& selector, const FXSelector& progressSelector,
        FXId callbackObject) {
    auto request = FXHttpAccessorUploadRequest::request();
    request->setBodyData(data);
    return sendRequest(
        prepareRequest(request, url, head, target, selector, progressSelector, std::move(callbackObject)));
}

std::uint32_t FXHttpBaseAccessor::
    formRequestWithHeadPostFormatFormBodyWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
        const std::string& url, const FXHeaderMap& head, std::int32_t postFormat,
        const std::shared_ptr<FXHttpFormDataEntity>& formBody, const std::shared_ptr<FXObject>& target,
        const FXSelector& selector, const FXSelector& progressSelector, FXId callbackObject) {
    auto request = FXHttpAccessorFormRequest::request();
    request->setPostFormat(postFormat);
    request->setFormData(formBody ? formBody : FXHttpFormDataEntity::entity());
    return sendRequest(
        prepareRequest(request, url, head, target, selector, progressSelector, std::move(callbackObject)));
}

// ----- Engine reports (main thread) -----

void FXHttpBaseAccessor::httpRequestDoneWithResponseRequestSuccessError(const std::shared_ptr<FXHTTPResponse>& response,
                                                                        const std::shared_ptr<FXHTTPRequest>& request,
                                                                        bool success,
                                                                        const std::optional<platform::Error>& error) {
    auto userData = userDataOf(request);
    if (!userData) return;
    if (!m_operationProcessor.operationEffective(userData->sequence)) {
        FXTRACE_FW(4, "http response discard because request already canceled, sequence:%d", userData->sequence);
        FXRemoveTemporaryFiles(userData->temporaryFiles);
        return;
    }
    FXTRACE_FW(3, "http request finished, engineid:%d, url:%@, success:%d, sequence:%d", request->requestId(),
               FXLoggableURL(request->URL()), success, userData->sequence);
    std::int32_t code =
        success && response ? response->responseCode() : static_cast<std::int32_t>(error ? error->code : 0);
    std::optional<std::string> text;
    std::optional<platform::Bytes> bytes;
    if (response && !userData->isDownload) {
        text = response->responseString();
        bytes = response->responseData();
    }
    userData->response = FXHttpAccessorResponse::
        responseWithResultWithStatusCodeWithResponseStringWithResponseDataWithResponseHeaderWithObjectWithType(
            success, code, std::move(text), std::move(bytes),
            response ? FXHeaderMapFromHttpHeaders(response->headers()) : FXHeaderMap(), userData->requestObject,
            static_cast<std::int32_t>(request->tag()));
    if (userData->isDownload) userData->downloadPath = static_cast<const FXDownloadRequest&>(*request).savePath();
    auto self = std::static_pointer_cast<FXHttpBaseAccessor>(shared_from_this());
    userData->callbackThread->postAndWaitIfCurrent([self, userData] { self->handleHttpResponseInBack(userData); });
}

void FXHttpBaseAccessor::handleHttpResponseInBack(const std::shared_ptr<FXHttpAccessorUserData>& userData) {
    FXRemoveTemporaryFiles(userData->temporaryFiles);
    const auto& response = userData->response;
    std::optional<FXSelector> handler;
    if (response->requestType() != -1) {
        {
            std::lock_guard lock(handlersLock_);
            auto it = m_responseCallbackMapping.find(response->requestType());
            if (it != m_responseCallbackMapping.end()) handler = it->second.accessorHandler();
        }
        if (!handler) {
            m_operationProcessor.operationOver(userData->sequence);
            FXRaiseMisuse(FXFormat("You MUST register accessor callback for request[%d] in class[%@]!",
                                   response->requestType(), FXClassName(typeid(*this))));
        }
    }
    auto dictionary = FXDictionary::dictionary();
    dictionary->setObjectForKey(FXCancellationProcessor::numberFromSequence(userData->sequence), kFXHttpRespOpSeq);
    dictionary->setObjectForKey(FXId(response->isSuccess()), kFXHttpRespIsSucc);
    dictionary->setObjectForKey(FXId(static_cast<int>(response->statusCode())), kFXHttpRespHttpResultCode);
    dictionary->setObjectForKey(FXWrap(response), kFXHttpRespHttpResponseObject);
    dictionary->setObjectForKey(userData->serviceCallbackObject, kFXHttpRespCbkObj);
    if (userData->downloadPath) dictionary->setObjectForKey(FXId(*userData->downloadPath), kFXHttpDldNFlPath);
    FXTRACE_FW(3,
               "http response came back, sequence:%d, request type:%d, accessor:%s, serviceSelector:%s, success:%d, "
               "code:%d",
               userData->sequence, response->requestType(), handler ? *handler : std::string("(null)"),
               selectorText(userData->serviceCallbackSelector), response->isSuccess(), response->statusCode());
    if (handler && response->isSuccess()) performSelectorWithObjects(*handler, {FXWrap(response), FXWrap(dictionary)});
    auto target = userData->serviceCallbackTarget.lock();
    if (target && !userData->serviceCallbackSelector.empty() &&
        target->respondsToSelector(userData->serviceCallbackSelector))
        target->performSelectorWithObjects(userData->serviceCallbackSelector, {FXWrap(dictionary)});
    m_operationProcessor.operationOver(userData->sequence);
}

void FXHttpBaseAccessor::requestProgressWithSizeWithTotal(const std::shared_ptr<FXHTTPRequest>& request,
                                                          std::uint64_t size, std::uint64_t total) {
    auto userData = userDataOf(request);
    if (!userData) return;
    if (!m_operationProcessor.operationEffective(userData->sequence)) {
        FXTRACE_FW(4, "http download response discard because request already canceled, sequence:%d",
                   userData->sequence);
        return;
    }
    FXTRACE_FW(4, "upload or download progress, enginid:%d, url:%@, current:%lld, total:%lld, sequence:%d",
               request->requestId(), FXLoggableURL(request->URL()), size, total, userData->sequence);
    auto target = userData->serviceCallbackTarget.lock();
    const auto& selector = userData->serviceProgressSelector;
    if (selector.empty() || !target || !target->respondsToSelector(selector)) return;
    auto progress = FXDictionary::dictionary();
    progress->setObjectForKey(FXId(size), kFXHttpRespUdCPgs);
    progress->setObjectForKey(FXId(total), kFXHttpRespUdTPgs);
    progress->setObjectForKey(FXCancellationProcessor::numberFromSequence(userData->sequence), kFXHttpRespOpSeq);
    progress->setObjectForKey(userData->serviceCallbackObject, kFXHttpRespCbkObj);
    if (userData->isDownload)
        progress->setObjectForKey(FXId(static_cast<const FXDownloadRequest&>(*request).savePath()), kFXHttpDldNFlPath);
    std::weak_ptr<FXObject> weakTarget = target;
    userData->callbackThread->postAndWaitIfCurrent([weakTarget, selector, progress] {
        if (auto receiver = weakTarget.lock()) receiver->performSelectorWithObjects(selector, {FXWrap(progress)});
    });
}
