#pragma once
// The request record of the cached accessor: an address relative to the
// accessor's base URL (or a full one), blocks for the handler, the result and
// the progress, and the cache fields; and its download, upload and form kinds.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/IFAccessor/FXAccessorRecordBase.h"

class FXNIFHttpAccessorResponse;

// How a request uses the reply cache.
enum FXNIFCacheStrategy : std::int32_t {
    FXNIFCacheNone = 0,                // never read, never written
    FXNIFCacheThenNetwork = 1,         // a usable entry first, then the network (any other value acts so)
    FXNIFCacheElseNetwork = 2,         // a usable entry instead of the network
    FXNIFCacheElseNetworkOrEmpty = 3,  // as 2, and no entry file at all gives one empty result
};

class FXNIFHttpAccessorRequest : public FXHttpAccessorRecordBase {
public:
    using AccessorHandler = std::function<void(const std::shared_ptr<FXNIFHttpAccessorResponse>& response,
                                               const std::shared_ptr<FXDictionary>& callbackInfo)>;
    using ResultCallback = std::function<void(const std::shared_ptr<FXDictionary>& callbackInfo)>;
    using ProgressCallback =
        std::function<void(std::uint64_t current, std::uint64_t total, const std::shared_ptr<FXDictionary>& info)>;

    static std::shared_ptr<FXNIFHttpAccessorRequest> request() {
        return std::shared_ptr<FXNIFHttpAccessorRequest>(new FXNIFHttpAccessorRequest());
    }

    const std::string& path() const { return path_; }
    void setPath(std::string v) { path_ = std::move(v); }
    // When set it is used and path is ignored.
    const std::string& fullPath() const { return fullPath_; }
    void setFullPath(std::string v) { fullPath_ = std::move(v); }
    bool serviceCallbackInMainThread() const { return serviceCallbackInMainThread_; }
    void setServiceCallbackInMainThread(bool v) { serviceCallbackInMainThread_ = v; }
    const AccessorHandler& accessorHandler() const { return accessorHandler_; }
    void setAccessorHandler(AccessorHandler v) { accessorHandler_ = std::move(v); }
    const ResultCallback& serviceResultCallback() const { return serviceResultCallback_; }
    void setServiceResultCallback(ResultCallback v) { serviceResultCallback_ = std::move(v); }
    const ProgressCallback& serviceProgressCallback() const { return serviceProgressCallback_; }
    void setServiceProgressCallback(ProgressCallback v) { serviceProgressCallback_ = std::move(v); }
    std::int32_t cacheStrategy() const { return cacheStrategy_; }
    void setCacheStrategy(std::int32_t v) { cacheStrategy_ = v; }
    // 0: the cached reply is text; 1: bytes.
    std::int32_t cacheContentType() const { return cacheContentType_; }
    void setCacheContentType(std::int32_t v) { cacheContentType_ = v; }
    const std::string& cacheKey() const { return cacheKey_; }
    void setCacheKey(std::string v) { cacheKey_ = std::move(v); }
    const std::string& cacheZone() const { return cacheZone_; }
    void setCacheZone(std::string v) { cacheZone_ = std::move(v); }
    bool isResendRequest() const { return isResendRequest_; }
    void setIsResendRequest(bool v) { isResendRequest_ = v; }

    std::string description() const override;

protected:
    FXNIFHttpAccessorRequest() = default;

private:
    std::string path_;
    std::string fullPath_;
    bool serviceCallbackInMainThread_ = false;
    AccessorHandler accessorHandler_;
    ResultCallback serviceResultCallback_;
    ProgressCallback serviceProgressCallback_;
    std::int32_t cacheStrategy_ = FXNIFCacheNone;
    std::int32_t cacheContentType_ = 0;
    std::string cacheKey_;
    std::string cacheZone_;
    bool isResendRequest_ = false;
};

class FXNIFHttpAccessorDownloadRequest : public FXNIFHttpAccessorRequest, public FXAccessorDownloadFields {
public:
    static std::shared_ptr<FXNIFHttpAccessorDownloadRequest> request() {
        return std::shared_ptr<FXNIFHttpAccessorDownloadRequest>(new FXNIFHttpAccessorDownloadRequest());
    }
    std::string description() const override;

private:
    FXNIFHttpAccessorDownloadRequest() = default;
};

class FXNIFHttpAccessorUploadRequest : public FXNIFHttpAccessorRequest, public FXAccessorUploadFields {
public:
    static std::shared_ptr<FXNIFHttpAccessorUploadRequest> request() {
        return std::shared_ptr<FXNIFHttpAccessorUploadRequest>(new FXNIFHttpAccessorUploadRequest());
    }
    std::string description() const override;

private:
    FXNIFHttpAccessorUploadRequest() { setMethod(FXHttpMethodPost); }
};

class FXNIFHttpAccessorFormRequest : public FXNIFHttpAccessorRequest, public FXAccessorFormFields {
public:
    static std::shared_ptr<FXNIFHttpAccessorFormRequest> request() {
        return std::shared_ptr<FXNIFHttpAccessorFormRequest>(new FXNIFHttpAccessorFormRequest());
    }
    std::string description() const override;

private:
    FXNIFHttpAccessorFormRequest() { setMethod(FXHttpMethodPost); }
};
