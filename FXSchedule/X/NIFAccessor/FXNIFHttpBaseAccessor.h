#pragma once
// The framework's second accessor base: the road of FXHttpBaseAccessor from
// request record to engine and back to the sending worker thread, with blocks
// instead of target and selector, a base URL for relative addresses, and a
// reply cache on disk ("NIFCache" in the caches folder) that can answer a
// request before, or instead of, the network.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXThread.h"
#include "FXCore/X/HttpEngine/FXHTTPClient.h"
#include "FXCore/X/HttpEngine/FXHTTPRequestDelegate.h"
#include "FXSchedule/X/IFAccessor/FXAccessorEngineBase.h"
#include "FXSchedule/X/NIFAccessor/FXCancellationProcessor.h"
#include "FXSchedule/X/NIFAccessor/FXNIFHttpAccessorRequest.h"
#include "FXSchedule/X/NIFAccessor/FXNIFHttpAccessorResponse.h"
#include "platform/foundation/Value.h"

inline constexpr const char* kFXNifHttpRespIsSucc = "fx_nif_http_resp_is_succ";
inline constexpr const char* kFXNifHttpRespHttpResultCode = "fx_nif_http_resp_http_result_code";
inline constexpr const char* kFXNifHttpAccessorHttpRequestObject = "fx_nif_http_accessor_http_request_object";
inline constexpr const char* kFXNifHttpAccessorHttpResponseObject = "fx_nif_http_accessor_http_response_object";
inline constexpr const char* kFXNifRespRefrhDate = "fx_nif_resp_refrh_date";
inline constexpr const char* kFXNifRespDatFrmCach = "fx_nif_resp_dat_frm_cach";
inline constexpr const char* kFXNifRespDatIsFinal = "fx_nif_resp_dat_is_final";
inline constexpr const char* kFXNifHttpDldNFlPath = "fx_nif_http_dld_n_fl_path";
inline constexpr const char* kFXNifRespDatIsValid = "fx_nif_resp_dat_is_valid";

inline constexpr const char* kFXNIFCacheFolder = "NIFCache";
inline constexpr const char* kFXNIFCachePublicZone = "Public";
inline constexpr const char* kFXNIFCacheKeyUpdateTm = "NIFCacheKeyUpdateTm";
inline constexpr const char* kFXNIFCacheKeyRespType = "NIFCacheKeyRespType";
inline constexpr const char* kFXNIFCacheKeyRespCode = "NIFCacheKeyRespCode";
inline constexpr const char* kFXNIFCacheKeyRespHeaders = "NIFCacheKeyRespHeaders";
inline constexpr const char* kFXNIFCacheKeyRespString = "NIFCacheKeyRespString";
inline constexpr const char* kFXNIFCacheKeyRespData = "NIFCacheKeyRespData";

struct FXNIFHttpAccessorUserData {
    std::uint32_t sequence = 0;
    std::shared_ptr<FXNIFHttpAccessorRequest> request;
    std::shared_ptr<FXThread> callbackThread;
    bool isDownload = false;
    std::vector<std::string> temporaryFiles;
};

class FXNIFHttpBaseAccessor : public FXAccessorEngineBase {
public:
    using AccessorHandler = FXNIFHttpAccessorRequest::AccessorHandler;
    using ResultCallback = FXNIFHttpAccessorRequest::ResultCallback;
    using ProgressCallback = FXNIFHttpAccessorRequest::ProgressCallback;

    static std::shared_ptr<FXNIFHttpBaseAccessor> accessor();
    ~FXNIFHttpBaseAccessor() override;

    std::string baseUrl() const;
    // A "/" is appended when missing.
    void setBaseUrl(const std::string& url);
    std::uint64_t urlEncoding() const { return m_httpEngine->stringEncoding(); }
    void setUrlEncoding(std::uint64_t encoding) { m_httpEngine->setStringEncoding(encoding); }
    bool shouldContinueWhenAppEntersBackground() const { return m_httpEngine->shouldContinueWhenAppEntersBackground(); }
    void setShouldContinueWhenAppEntersBackground(bool v) { m_httpEngine->setShouldContinueWhenAppEntersBackground(v); }
    bool shouldCompressRequestBody() const { return m_httpEngine->shouldCompressRequestBody(); }
    void setShouldCompressRequestBody(bool v) { m_httpEngine->setShouldCompressRequestBody(v); }
    bool isAllowCompressResponse() const { return m_httpEngine->isAllowCompressResponse(); }
    void setIsAllowCompressResponse(bool v) { m_httpEngine->setIsAllowCompressResponse(v); }

    std::uint32_t sendRequest(const std::shared_ptr<FXNIFHttpAccessorRequest>& request);
    std::uint32_t httpRequestWithHeadWithBodyWithMethodTypeWithAccessorHandlerWithServiceCallback(
        const std::string& address, const FXHeaderMap& head, const std::optional<std::string>& body,
        std::int32_t method, AccessorHandler handler, ResultCallback result);
    std::uint32_t
    httpRequestWithHeadWithBodyWithStrategyWithCacheKeyWithCacheZoneWithMethodTypeWithAccessorHandlerWithServiceCallback(
        const std::string& address, const FXHeaderMap& head, const std::optional<std::string>& body,
        std::int32_t strategy, const std::string& cacheKey, const std::string& cacheZone, std::int32_t method,
        AccessorHandler handler, ResultCallback result);
    std::uint32_t downloadFileWithHeadDestinationPathWithServiceCallbackWithServiceProgress(
        const std::string& address, const FXHeaderMap& head, const std::string& destinationPath, ResultCallback result,
        ProgressCallback progress);
    std::uint32_t uploadFileWithHeadSourcePathUploadOffsetWithServiceCallbackWithServiceProgress(
        const std::string& address, const FXHeaderMap& head, const std::string& sourcePath, std::uint64_t offset,
        ResultCallback result, ProgressCallback progress);
    std::uint32_t uploadRequestWithHeadUploadDataWithServiceCallbackWithServiceProgress(const std::string& address,
                                                                                        const FXHeaderMap& head,
                                                                                        const platform::Bytes& data,
                                                                                        ResultCallback result,
                                                                                        ProgressCallback progress);
    std::uint32_t formRequestWithHeadPostFormatFormBodyWithServiceCallbackWithServiceProgress(
        const std::string& address, const FXHeaderMap& head, std::int32_t postFormat,
        const std::shared_ptr<FXHttpFormDataEntity>& formBody, ResultCallback result, ProgressCallback progress);

    // The entry file of a key in a zone (empty: "Public"), its folders made;
    // nothing when key or zone is not a plain file name.
    std::optional<std::string> cachePathWithKeyZone(const std::string& key, const std::string& zone);
    void clearCacheWithZone(const std::string& zone);
    void clearCacheWithZoneCacheKey(const std::string& zone, const std::string& key);

    void requestProgressWithSizeWithTotal(const std::shared_ptr<FXHTTPRequest>& request, std::uint64_t size,
                                          std::uint64_t total) override;

    void fillAccessorRequestWithPathWithHeader(FXNIFHttpAccessorRequest& request, const std::string& address,
                                               const FXHeaderMap& head);
    // Whether the request is to be sent after the cache had its say.
    bool requestCacheProcessWithThread(const std::shared_ptr<FXNIFHttpAccessorRequest>& request,
                                       const std::shared_ptr<FXThread>& thread);
    void httpRequestDoneWithResponseRequestSuccessError(const std::shared_ptr<FXHTTPResponse>& response,
                                                        const std::shared_ptr<FXHTTPRequest>& request, bool success,
                                                        const std::optional<platform::Error>& error) override;

protected:
    FXNIFHttpBaseAccessor();

private:
    std::optional<std::string> cacheFilePath(const std::string& key, const std::string& zone, bool create);
    void httpCacheBackWithRequestWithCacheInfoWithThread(const std::shared_ptr<FXNIFHttpAccessorRequest>& request,
                                                         const std::optional<platform::Value>& cacheInfo,
                                                         const std::shared_ptr<FXThread>& thread);
    void callbackWithResponseRequestCallbackInfo(const std::shared_ptr<FXNIFHttpAccessorResponse>& response,
                                                 const std::shared_ptr<FXNIFHttpAccessorRequest>& request,
                                                 const std::shared_ptr<FXDictionary>& info);
    void responseCacheProcessWithResponseWithDate(const std::shared_ptr<FXNIFHttpAccessorRequest>& request,
                                                  const std::shared_ptr<FXNIFHttpAccessorResponse>& response,
                                                  double receivedAt);
    std::shared_ptr<FXNIFHttpAccessorRequest> filled(std::shared_ptr<FXNIFHttpAccessorRequest> request,
                                                     const std::string& address, const FXHeaderMap& head,
                                                     ResultCallback result, ProgressCallback progress);
};
