#pragma once
// The request record an accessor operation fills and hands to sendRequest,
// and its download, upload and form kinds.
#include <cstdint>
#include <memory>
#include <string>

#include "FXSchedule/X/IFAccessor/FXAccessorRecordBase.h"

class FXHttpAccessorRequest : public FXHttpAccessorRecordBase {
public:
    static std::shared_ptr<FXHttpAccessorRequest> request() {
        return std::shared_ptr<FXHttpAccessorRequest>(new FXHttpAccessorRequest());
    }

    const std::string& url() const { return url_; }
    void setUrl(std::string v) { url_ = std::move(v); }
    // Selects the response handler; -1 runs none.
    std::int32_t requestType() const { return requestType_; }
    void setRequestType(std::int32_t v) { requestType_ = v; }
    const FXId& requestObject() const { return requestObject_; }
    void setRequestObject(FXId v) { requestObject_ = std::move(v); }
    // Not owned: a target that has gone away is not called.
    std::shared_ptr<FXObject> serviceCallbackTarget() const { return serviceCallbackTarget_.lock(); }
    const std::weak_ptr<FXObject>& serviceCallbackTargetReference() const { return serviceCallbackTarget_; }
    void setServiceCallbackTarget(const std::shared_ptr<FXObject>& v) { serviceCallbackTarget_ = v; }
    // Selectors of the target taking the callback or progress dictionary.
    const FXSelector& serviceCallbackSelector() const { return serviceCallbackSelector_; }
    void setServiceCallbackSelector(FXSelector v) { serviceCallbackSelector_ = std::move(v); }
    const FXSelector& serviceProgressSelector() const { return serviceProgressSelector_; }
    void setServiceProgressSelector(FXSelector v) { serviceProgressSelector_ = std::move(v); }
    const FXId& serviceCallbackObject() const { return serviceCallbackObject_; }
    void setServiceCallbackObject(FXId v) { serviceCallbackObject_ = std::move(v); }

    std::string description() const override;

protected:
    FXHttpAccessorRequest() = default;

private:
    std::string url_;
    std::int32_t requestType_ = -1;
    FXId requestObject_;
    std::weak_ptr<FXObject> serviceCallbackTarget_;
    FXSelector serviceCallbackSelector_;
    FXSelector serviceProgressSelector_;
    FXId serviceCallbackObject_;
};

class FXHttpAccessorDownloadRequest : public FXHttpAccessorRequest, public FXAccessorDownloadFields {
public:
    static std::shared_ptr<FXHttpAccessorDownloadRequest> request() {
        return std::shared_ptr<FXHttpAccessorDownloadRequest>(new FXHttpAccessorDownloadRequest());
    }
    std::string description() const override;

private:
    FXHttpAccessorDownloadRequest() = default;
};

class FXHttpAccessorUploadRequest : public FXHttpAccessorRequest, public FXAccessorUploadFields {
public:
    static std::shared_ptr<FXHttpAccessorUploadRequest> request() {
        return std::shared_ptr<FXHttpAccessorUploadRequest>(new FXHttpAccessorUploadRequest());
    }
    // Bytes to send from `offset`; 0 means up to the end of the file.
    std::uint64_t batchSize() const { return batchSize_; }
    void setBatchSize(std::uint64_t v) { batchSize_ = v; }
    std::uint64_t uploadBatchSize() const override { return batchSize_; }
    std::string description() const override;

private:
    FXHttpAccessorUploadRequest() { setMethod(FXHttpMethodPost); }
    std::uint64_t batchSize_ = 0;
};

class FXHttpAccessorFormRequest : public FXHttpAccessorRequest, public FXAccessorFormFields {
public:
    static std::shared_ptr<FXHttpAccessorFormRequest> request() {
        return std::shared_ptr<FXHttpAccessorFormRequest>(new FXHttpAccessorFormRequest());
    }
    std::string description() const override;

private:
    FXHttpAccessorFormRequest() { setMethod(FXHttpMethodPost); }
};
