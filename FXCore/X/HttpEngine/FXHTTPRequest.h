#pragma once
// One HTTP request of the cloud engine, numbered and run by its client's task manager.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "FXCore/X/HttpEngine/FXHTTPRequestDelegate.h"
#include "FXCore/X/HttpEngine/FXHTTPResponse.h"
#include "platform/foundation/Value.h"
#include "platform/net/HttpHeaders.h"

class FXHTTPClient;

class FXHTTPRequest : public std::enable_shared_from_this<FXHTTPRequest> {
public:
    enum class Kind { Plain, Form, Upload, Download };
    using SuccessBlock = std::function<void(const std::shared_ptr<FXHTTPRequest>&, const std::shared_ptr<FXHTTPResponse>&)>;
    using FailBlock = std::function<void(const std::shared_ptr<FXHTTPRequest>&, const platform::Error&)>;
    using ProgressBlock = std::function<void(const std::shared_ptr<FXHTTPRequest>&, std::uint64_t, std::uint64_t)>;
    using ResponseBlock = std::function<bool(const std::shared_ptr<FXHTTPResponse>&)>;

    static std::shared_ptr<FXHTTPRequest> init() { return std::shared_ptr<FXHTTPRequest>(new FXHTTPRequest(Kind::Plain)); }
    static std::shared_ptr<FXHTTPRequest> initWithPath(const std::string& path);
    static std::shared_ptr<FXHTTPRequest> initWithFullPath(const std::string& fullPath);
    virtual ~FXHTTPRequest() = default;

    Kind kind() const { return kind_; }

    std::shared_ptr<FXHTTPClient> client() const { return client_; }
    // Takes the client's three flags that this request has not set itself.
    void setClient(std::shared_ptr<FXHTTPClient> client);
    std::int64_t requestId() const { return requestId_; }
    void setRequestId(std::int64_t v) { requestId_ = v; }
    const std::string& path() const { return path_; }
    void setPath(std::string v) { path_ = std::move(v); }
    const std::string& fullPath() const { return fullPath_; }
    void setFullPath(std::string v) { fullPath_ = std::move(v); }
    platform::Value& parameters() { return parameters_; }
    void setParameters(platform::Value v) { parameters_ = std::move(v); }
    const platform::HttpHeaders& requestHeaders() const { return requestHeaders_; }
    std::optional<std::string> valueForHTTPHeaderField(const std::string& name) const { return requestHeaders_.value(name); }
    // No value removes the header.
    void setValueForHTTPHeaderField(const std::optional<std::string>& value, const std::string& name);
    platform::Bytes& postData() { return postData_; }
    void setPostData(platform::Bytes v) { postData_ = std::move(v); }
    const std::string& requestMethod() const { return requestMethod_; }
    void setRequestMethod(std::string v) { requestMethod_ = std::move(v); }
    double timeOutSeconds() const { return timeOutSeconds_; }
    void setTimeOutSeconds(double v) { timeOutSeconds_ = v; }
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t v) { tag_ = v; }
    const std::any& userData() const { return userData_; }
    void setUserData(std::any v) { userData_ = std::move(v); }
    bool autoRedirect() const { return autoRedirect_; }
    void setAutoRedirect(bool v) { autoRedirect_ = v; }
    bool shouldContinueWhenAppEntersBackground() const { return shouldContinueWhenAppEntersBackground_; }
    void setShouldContinueWhenAppEntersBackground(bool v);
    bool shouldCompressRequestBody() const { return shouldCompressRequestBody_; }
    void setShouldCompressRequestBody(bool v);
    bool isAllowCompressResponse() const { return isAllowCompressResponse_; }
    void setIsAllowCompressResponse(bool v);
    bool hasSetContinueWhenAppEntersBackgroundProperty() const { return hasSetContinue_; }
    bool hasSetCompressRequestBodyProperty() const { return hasSetCompressBody_; }
    bool hasSetAllowCompressResponseProperty() const { return hasSetAllowCompress_; }
    bool shouldUrlEncode() const { return shouldUrlEncode_; }
    void setShouldUrlEncode(bool v) { shouldUrlEncode_ = v; }
    bool isValidatesSecureCertificate() const { return isValidatesSecureCertificate_; }
    void setIsValidatesSecureCertificate(bool v) { isValidatesSecureCertificate_ = v; }
    std::shared_ptr<FXHTTPRequestDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<FXHTTPRequestDelegate>& v) { delegate_ = v; }
    const SuccessBlock& successBlock() const { return successBlock_; }
    void setSuccessBlock(SuccessBlock v) { successBlock_ = std::move(v); }
    const FailBlock& failBlock() const { return failBlock_; }
    void setFailBlock(FailBlock v) { failBlock_ = std::move(v); }
    const ProgressBlock& progressBlock() const { return progressBlock_; }
    void setProgressBlock(ProgressBlock v) { progressBlock_ = std::move(v); }
    const ResponseBlock& responseBlock() const { return responseBlock_; }
    void setResponseBlock(ResponseBlock v) { responseBlock_ = std::move(v); }

    // The address: fullPath when set, else the base URL, "/", path; escaped
    // for UTF-8 when shouldUrlEncode, separators left alone.
    std::string URL() const;
    static std::string escapeURLText(const std::string& text);

protected:
    explicit FXHTTPRequest(Kind kind);

private:
    const Kind kind_;
    std::shared_ptr<FXHTTPClient> client_;
    std::int64_t requestId_ = 0;
    std::string path_;
    std::string fullPath_;
    platform::Value parameters_ = platform::Value::object();
    platform::HttpHeaders requestHeaders_;
    platform::Bytes postData_;
    std::string requestMethod_ = "GET";
    double timeOutSeconds_ = 30;
    std::int64_t tag_ = 0;
    std::any userData_;
    bool autoRedirect_;
    bool shouldContinueWhenAppEntersBackground_ = false;
    bool shouldCompressRequestBody_ = false;
    bool isAllowCompressResponse_ = false;
    bool shouldUrlEncode_ = true;
    bool isValidatesSecureCertificate_;
    bool hasSetContinue_ = false;
    bool hasSetCompressBody_ = false;
    bool hasSetAllowCompress_ = false;
    std::weak_ptr<FXHTTPRequestDelegate> delegate_;
    SuccessBlock successBlock_;
    FailBlock failBlock_;
    ProgressBlock progressBlock_;
    ResponseBlock responseBlock_;
};

// A form posted URL-encoded (postFormat 1) or as multipart form data.
class FXFormRequest : public FXHTTPRequest {
public:
    static std::shared_ptr<FXFormRequest> init();
    static std::shared_ptr<FXFormRequest> initWithPath(const std::string& path);
    static std::shared_ptr<FXFormRequest> initWithFullPath(const std::string& fullPath);

    std::int32_t postFormat() const { return postFormat_; }
    void setPostFormat(std::int32_t v) { postFormat_ = v; }
    // {"key", "value"} per field and {"key", "fileName", "contentType", "data"} per file, in order.
    const platform::Value& formData() const { return formData_; }
    const platform::Value& fileData() const { return fileData_; }
    void addPostValueForKey(const std::string& value, const std::string& key);
    void addFileWithFileNameAndContentTypeForKey(const std::string& path, const std::string& fileName,
                                                 const std::string& contentType, const std::string& key);
    void addFileForKey(const std::string& path, const std::string& key);

private:
    FXFormRequest() : FXHTTPRequest(Kind::Form) { setRequestMethod("POST"); }
    std::int32_t postFormat_ = 0;
    platform::Value formData_ = platform::Value::array();
    platform::Value fileData_ = platform::Value::array();
};

// An upload of postData, or of a file, from byte `range` on.
class FXUploadRequest : public FXHTTPRequest {
public:
    static std::shared_ptr<FXUploadRequest> init();
    static std::shared_ptr<FXUploadRequest> initWithPath(const std::string& path);
    static std::shared_ptr<FXUploadRequest> initWithFullPath(const std::string& fullPath);

    const std::string& file() const { return file_; }
    void setFile(std::string v) { file_ = std::move(v); }
    std::uint64_t range() const { return range_; }
    void setRange(std::uint64_t v) { range_ = v; }
    bool shouldKeepRequestBody() const { return shouldKeepRequestBody_; }
    void setShouldKeepRequestBody(bool v) { shouldKeepRequestBody_ = v; }

private:
    FXUploadRequest() : FXHTTPRequest(Kind::Upload) { setRequestMethod("POST"); }
    std::string file_;
    std::uint64_t range_ = 0;
    bool shouldKeepRequestBody_ = true;
};

// A download into savePath (a file, or an existing folder that the reply names the file in).
class FXDownloadRequest : public FXHTTPRequest {
public:
    static std::shared_ptr<FXDownloadRequest> init();
    static std::shared_ptr<FXDownloadRequest> initWithPath(const std::string& path);
    static std::shared_ptr<FXDownloadRequest> initWithFullPath(const std::string& fullPath);

    const std::string& savePath() const { return savePath_; }
    void setSavePath(std::string v) { savePath_ = std::move(v); }

private:
    FXDownloadRequest() : FXHTTPRequest(Kind::Download) {}
    std::string savePath_;
};
