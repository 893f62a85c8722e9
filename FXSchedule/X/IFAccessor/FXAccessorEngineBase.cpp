#include "FXSchedule/X/IFAccessor/FXAccessorEngineBase.h"

#include "FXCore/X/Foundation/FXThreadManager.h"
#include "FXCore/X/HttpEngine/FXHTTPConfig.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/IFAccessor/FXAccessorEngineSupport.h"

namespace {

// Every request carries its full address, so this one is never contacted.
constexpr const char* kPlaceholderBaseURL = "127.0.0.1:8080";

// A running sequence's additional info.
struct EngineOperation {
    std::int64_t engineId = 0;
    std::vector<std::string> temporaryFiles;
};

}  // namespace

FXAccessorEngineBase::FXAccessorEngineBase() {
    // Process-wide: every accessor creation sets them again.
    auto config = FXHTTPConfig::getInstance();
    config->setIsWriteLog(false);
    config->setProgressReportType(0);
    config->setProgressReportInterval(0.2f);
    m_httpEngine = FXHTTPClient::initWithBaseURL(kPlaceholderBaseURL);
    m_httpEngine->setIsAllowCompressResponse(true);
    m_httpEngine->setShouldCompressRequestBody(false);
}

FXAccessorEngineBase::~FXAccessorEngineBase() = default;

std::shared_ptr<FXHTTPRequestDelegate> FXAccessorEngineBase::selfDelegate() {
    return std::dynamic_pointer_cast<FXHTTPRequestDelegate>(shared_from_this());
}

void FXAccessorEngineBase::addCommonHeaderForName(const std::optional<std::string>& value, const std::string& name) {
    if (name.empty() || !value || value->empty()) FXTRACE_FW(1, "Common header name or value can NOT be nil!");
    m_httpEngine->setDefaultHeaderValue(name, value);
}

void FXAccessorEngineBase::removeCommonHeaderForName(const std::string& name) {
    if (name.empty()) FXTRACE_FW(1, "Common header name can NOT be nil!");
    m_httpEngine->setDefaultHeaderValue(name, std::nullopt);
}

void FXAccessorEngineBase::cancelOperation(std::uint32_t sequence) {
    auto info = m_operationProcessor.getOperationAdditionalInfo(sequence);
    if (auto operation = std::any_cast<EngineOperation>(&info)) {
        m_httpEngine->cancelRequestWithID(operation->engineId);
        FXRemoveTemporaryFiles(operation->temporaryFiles);  // no report will come to remove them
    }
    m_operationProcessor.operationOver(sequence);
}

void FXAccessorEngineBase::cancelAllOperation() {
    for (const auto& number : m_operationProcessor.currentEffectiveOperationSequence())
        cancelOperation(FXCancellationProcessor::sequenceFromNumber(number));
}

void FXAccessorEngineBase::detachTaskManager() { m_httpEngine->detachTaskManager(); }

void FXAccessorEngineBase::requestSuccessWithResponse(const std::shared_ptr<FXHTTPRequest>& request,
                                                      const std::shared_ptr<FXHTTPResponse>& response) {
    httpRequestDoneWithResponseRequestSuccessError(response, request, true, std::nullopt);
}

void FXAccessorEngineBase::requestFailWithError(const std::shared_ptr<FXHTTPRequest>& request,
                                                const platform::Error& error) {
    FXTRACE_FW(3, "http request failed, enginid:%d, error:%@", request->requestId(),
               FXFormat("%@ %d %@", error.domain, error.code, error.message));
    httpRequestDoneWithResponseRequestSuccessError(nullptr, request, false, error);
}

std::shared_ptr<FXThread> FXAccessorEngineBase::callbackThreadForSender(bool* senderIsFrameworkThread) {
    auto threads = FXThreadManager::shareManager();
    auto thread = FXThread::current();
    *senderIsFrameworkThread = threads->isPermanentThread(thread);
    return *senderIsFrameworkThread ? thread : threads->normalThread();
}

std::int64_t FXAccessorEngineBase::startEngineRequest(std::uint32_t sequence,
                                                      const std::shared_ptr<FXHTTPRequest>& request,
                                                      std::vector<std::string> temporaryFiles) {
    auto engineId = m_httpEngine->doRequest(request);
    m_operationProcessor.setOperationAdditionalInfoWithSequence(
        FXId(EngineOperation{engineId, std::move(temporaryFiles)}), sequence);
    return engineId;
}
