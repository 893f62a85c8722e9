#pragma once
// What every accessor request record carries, and the fields of the download,
// upload and form kinds, shared by the two accessor families.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"
#include "platform/foundation/Bytes.h"

class FXHttpFormDataEntity;

using FXHeaderMap = std::map<std::string, std::string>;

// The HTTP method table: 0 "GET", 1 "PUT", 2 "POST", 3 "DELETE", 4 "HEAD".
enum FXHttpMethod : std::int32_t {
    FXHttpMethodGet = 0,
    FXHttpMethodPut = 1,
    FXHttpMethodPost = 2,
    FXHttpMethodDelete = 3,
    FXHttpMethodHead = 4,
};
// The method's name; nullptr for an index outside the table.
const char* FXHttpMethodName(std::int32_t method);
// A header map as JSON text, for descriptions.
std::string FXHeaderMapDescription(const FXHeaderMap& headers);

class FXHttpAccessorRecordBase : public FXObject {
public:
    std::uint32_t requestSequence() const { return requestSequence_; }
    void setRequestSequence(std::uint32_t v) { requestSequence_ = v; }
    double timeout() const { return timeout_; }
    void setTimeout(double v) { timeout_ = v; }
    FXHeaderMap& header() { return header_; }
    const FXHeaderMap& header() const { return header_; }
    void setHeader(FXHeaderMap v) { header_ = std::move(v); }
    // When set it wins over bodyData and is sent as its UTF-8 bytes.
    const std::optional<std::string>& bodyString() const { return bodyString_; }
    void setBodyString(std::optional<std::string> v) { bodyString_ = std::move(v); }
    const std::optional<platform::Bytes>& bodyData() const { return bodyData_; }
    void setBodyData(std::optional<platform::Bytes> v) { bodyData_ = std::move(v); }
    bool shouldCompressRequestBody() const { return shouldCompressRequestBody_; }
    void setShouldCompressRequestBody(bool v) { shouldCompressRequestBody_ = v; }
    bool isAllowCompressResponse() const { return isAllowCompressResponse_; }
    void setIsAllowCompressResponse(bool v) { isAllowCompressResponse_ = v; }
    bool shouldContinueWhenAppEntersBackground() const { return shouldContinueWhenAppEntersBackground_; }
    void setShouldContinueWhenAppEntersBackground(bool v) { shouldContinueWhenAppEntersBackground_ = v; }
    bool shouldUrlEncode() const { return shouldUrlEncode_; }
    void setShouldUrlEncode(bool v) { shouldUrlEncode_ = v; }
    std::int32_t method() const { return method_; }
    void setMethod(std::int32_t v) { method_ = v; }

protected:
    FXHttpAccessorRecordBase() = default;
    std::string headerDescription() const { return FXHeaderMapDescription(header_); }

private:
    std::uint32_t requestSequence_ = 0;
    double timeout_ = 25.0;
    FXHeaderMap header_;
    std::optional<std::string> bodyString_;
    std::optional<platform::Bytes> bodyData_;
    bool shouldCompressRequestBody_ = false;
    bool isAllowCompressResponse_ = false;
    bool shouldContinueWhenAppEntersBackground_ = false;
    bool shouldUrlEncode_ = true;
    std::int32_t method_ = FXHttpMethodGet;
};

// Where a download's body goes. The engine always resumes from savePath +
// ".temp"; needResumeFromBreak is the caller's wish, carried and printed.
class FXAccessorDownloadFields {
public:
    virtual ~FXAccessorDownloadFields() = default;
    const std::string& destinationFilePath() const { return destinationFilePath_; }
    void setDestinationFilePath(std::string v) { destinationFilePath_ = std::move(v); }
    bool needResumeFromBreak() const { return needResumeFromBreak_; }
    void setNeedResumeFromBreak(bool v) { needResumeFromBreak_ = v; }

private:
    std::string destinationFilePath_;
    bool needResumeFromBreak_ = false;
};

// The file an upload sends, from byte `offset` on.
class FXAccessorUploadFields {
public:
    virtual ~FXAccessorUploadFields() = default;
    const std::string& localFilePath() const { return localFilePath_; }
    void setLocalFilePath(std::string v) { localFilePath_ = std::move(v); }
    std::uint64_t offset() const { return offset_; }
    void setOffset(std::uint64_t v) { offset_ = v; }
    // Bytes to send from the offset; 0 streams the file to its end.
    virtual std::uint64_t uploadBatchSize() const { return 0; }

private:
    std::string localFilePath_;
    std::uint64_t offset_ = 0;
};

// A form posted as multipart form data (0) or URL-encoded (1).
class FXAccessorFormFields {
public:
    // Starts with an empty form.
    FXAccessorFormFields();
    virtual ~FXAccessorFormFields() = default;
    std::int32_t postFormat() const { return postFormat_; }
    void setPostFormat(std::int32_t v) { postFormat_ = v; }
    const std::shared_ptr<FXHttpFormDataEntity>& formData() const { return formData_; }
    void setFormData(std::shared_ptr<FXHttpFormDataEntity> v) { formData_ = std::move(v); }

private:
    std::int32_t postFormat_ = 0;
    std::shared_ptr<FXHttpFormDataEntity> formData_;
};
