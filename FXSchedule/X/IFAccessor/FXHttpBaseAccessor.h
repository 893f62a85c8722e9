#pragma once
// The base of every service accessor. It numbers each request with an
// operation sequence and returns it at once, hands the request to its own
// HTTP client, drops the reports of cancelled operations, and moves each
// result back to the framework thread that sent the request; there it runs
// the response handler registered for the request's type (which parses the
// reply into the callback dictionary) and then the caller's service callback.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/HttpEngine/FXHTTPRequestDelegate.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXAccessorEngineBase.h"
#include "FXSchedule/X/IFAccessor/FXHttpAccessorRequest.h"
#include "FXSchedule/X/IFAccessor/FXHttpAccessorResponse.h"
#include "FXSchedule/X/Manager/FXCancelable.h"
#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"

inline constexpr const char* kFXHttpRespOpSeq = "fx_http_resp_op_seq";
inline constexpr const char* kFXHttpRespIsSucc = "fx_http_resp_is_succ";
inline constexpr const char* kFXHttpRespHttpResultCode = "fx_http_resp_http_result_code";
inline constexpr const char* kFXHttpRespHttpResponseObject = "fx_http_resp_http_response_object";
inline constexpr const char* kFXHttpRespCbkObj = "fx_http_resp_cbk_obj";
inline constexpr const char* kFXHttpDldNFlPath = "fx_http_dld_n_fl_path";
inline constexpr const char* kFXHttpRespUdCPgs = "fx_http_resp_ud_c_pgs";
inline constexpr const char* kFXHttpRespUdTPgs = "fx_http_resp_ud_t_pgs";

// One registration: a request type and the accessor's handler for it.
class FXRequestAndResponseHandlerMapping {
public:
    std::int64_t requestType() const { return requestType_; }
    void setRequestType(std::int64_t v) { requestType_ = v; }
    // A selector of the accessor taking (response, callback dictionary).
    const FXSelector& accessorHandler() const { return accessorHandler_; }
    void setAccessorHandler(FXSelector v) { accessorHandler_ = std::move(v); }
    std::string description() const;

private:
    std::int64_t requestType_ = -1;
    FXSelector accessorHandler_;
};

// What a request carries from sending to delivery.
struct FXHttpAccessorUserData {
    std::uint32_t sequence = 0;
    FXId requestObject;
    FXId serviceCallbackObject;
    std::weak_ptr<FXObject> serviceCallbackTarget;
    FXSelector serviceCallbackSelector;
    FXSelector serviceProgressSelector;
    std::shared_ptr<FXThread> callbackThread;
    bool isDownload = false;
    std::vector<std::string> temporaryFiles;
    // Added when the response is handed to the callback thread.
    std::shared_ptr<FXHttpAccessorResponse> response;
    std::optional<std::string> downloadPath;
};

class FXHttpBaseAccessor : public FXAccessorEngineBase {
public:
    ~FXHttpBaseAccessor() override;

    // Raises when the type already has a handler or the accessor has no such selector.
    void registerAccessorHandlerForRequestType(const FXSelector& handler, std::int64_t requestType);
    // "utf8", "gb2312" or "unknown"; only the first two can be set.
    std::string urlEncoding() const;
    void setUrlEncoding(const std::string& encoding);

    std::uint32_t sendRequest(const std::shared_ptr<FXHttpAccessorRequest>& request);
    // The priority takes no part in the request.
    std::uint32_t
    httpRequestWithHeadWithBodyIsAllowCompressDataWithPriorityWithRequestTypeWithRequestObjectWithMethodTypeWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceCallbackObject(
        const std::string& url, const FXHeaderMap& head, const std::optional<std::string>& body, bool compress,
        std::int32_t priority, std::int32_t requestType, FXId requestObject, std::int32_t method,
        const std::shared_ptr<FXObject>& target, const FXSelector& selector, FXId callbackObject);
    std::uint32_t
    downloadFileWithHeadDestinationPathWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
        const std::string& url, const FXHeaderMap& head, const std::string& destinationPath,
        const std::shared_ptr<FXObject>& target, const FXSelector& selector, const FXSelector& progressSelector,
        FXId callbackObject);
    std::uint32_t
    uploadFileWithHeadSourcePathUploadOffsetUploadBatchSizeWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
        const std::string& url, const FXHeaderMap& head, const std::string& sourcePath, std::uint64_t offset,
        std::uint64_t batchSize, const std::shared_ptr<FXObject>& target, const FXSelector& selector,
        const FXSelector& progressSelector, FXId callbackObject);
    std::uint32_t
    uploadRequestWithHeadUploadDataWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
        const std::string& url, const FXHeaderMap& head, const platform::Bytes& data,
        const std::shared_ptr<FXObject>& target, const FXSelector& selector, const FXSelector& progressSelector,
        FXId callbackObject);
    std::uint32_t
    formRequestWithHeadPostFormatFormBodyWithServiceCallbackTargetWithServiceCallbackSelectorWithServiceProgressSelectorWithServiceCallbackObject(
        const std::string& url, const FXHeaderMap& head, std::int32_t postFormat,
        const std::shared_ptr<FXHttpFormDataEntity>& formBody, const std::shared_ptr<FXObject>& target,
        const FXSelector& selector, const FXSelector& progressSelector, FXId callbackObject);

    // The engine's reports, on the main thread.
    void requestProgressWithSizeWithTotal(const std::shared_ptr<FXHTTPRequest>& request, std::uint64_t size,
                                          std::uint64_t total) override;

    void httpRequestDoneWithResponseRequestSuccessError(const std::shared_ptr<FXHTTPResponse>& response,
                                                        const std::shared_ptr<FXHTTPRequest>& request, bool success,
                                                        const std::optional<platform::Error>& error) override;
    // The delivery on the callback thread.
    void handleHttpResponseInBack(const std::shared_ptr<FXHttpAccessorUserData>& userData);

protected:
    FXHttpBaseAccessor();

private:
    std::shared_ptr<FXHttpAccessorRequest> prepareRequest(std::shared_ptr<FXHttpAccessorRequest> request,
                                                          const std::string& url, const FXHeaderMap& head,
                                                          const std::shared_ptr<FXObject>& target,
                                                          const FXSelector& selector,
                                                          const FXSelector& progressSelector, FXId callbackObject);

    mutable std::mutex handlersLock_;
    std::map<std::int64_t, FXRequestAndResponseHandlerMapping> m_responseCallbackMapping;
};
