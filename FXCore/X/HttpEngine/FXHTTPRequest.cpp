#include "FXCore/X/HttpEngine/FXHTTPRequest.h"

#include <cstdio>

#include "FXCore/X/HttpEngine/FXHTTPClient.h"
#include "FXCore/X/HttpEngine/FXHTTPConfig.h"

FXHTTPRequest::FXHTTPRequest(Kind kind)
    : kind_(kind),
      autoRedirect_(FXHTTPConfig::getInstance()->autoRedirect()),
      isValidatesSecureCertificate_(FXHTTPConfig::getInstance()->isValidatesSecureCertificate()) {}

std::shared_ptr<FXHTTPRequest> FXHTTPRequest::initWithPath(const std::string& path) {
    auto request = init();
    request->path_ = path;
    return request;
}

std::shared_ptr<FXHTTPRequest> FXHTTPRequest::initWithFullPath(const std::string& fullPath) {
    auto request = init();
    request->fullPath_ = fullPath;
    return request;
}

void FXHTTPRequest::setClient(std::shared_ptr<FXHTTPClient> client) {
    if (client) {
        if (!hasSetContinue_) shouldContinueWhenAppEntersBackground_ = client->shouldContinueWhenAppEntersBackground();
        if (!hasSetCompressBody_) shouldCompressRequestBody_ = client->shouldCompressRequestBody();
        if (!hasSetAllowCompress_) isAllowCompressResponse_ = client->isAllowCompressResponse();
    }
    client_ = std::move(client);
}

void FXHTTPRequest::setValueForHTTPHeaderField(const std::optional<std::string>& value, const std::string& name) {
    if (value)
        requestHeaders_.set(name, *value);
    else
        requestHeaders_.remove(name);
}

void FXHTTPRequest::setShouldContinueWhenAppEntersBackground(bool v) {
    shouldContinueWhenAppEntersBackground_ = v;
    hasSetContinue_ = true;
}

void FXHTTPRequest::setShouldCompressRequestBody(bool v) {
    shouldCompressRequestBody_ = v;
    hasSetCompressBody_ = true;
}

void FXHTTPRequest::setIsAllowCompressResponse(bool v) {
    isAllowCompressResponse_ = v;
    hasSetAllowCompress_ = true;
}

std::string FXHTTPRequest::escapeURLText(const std::string& text) {
    static const std::string kEscaped = "\"%<>[\\]^`{|} ";
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7F || kEscaped.find(static_cast<char>(c)) != std::string::npos) {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string FXHTTPRequest::URL() const {
    std::string text;
    if (!fullPath_.empty()) {
        text = fullPath_;
    } else {
        text = client_ ? client_->baseURL() : std::string();
        if (text.empty() || text.back() != '/') text += "/";
        text += path_;
    }
    return shouldUrlEncode_ ? escapeURLText(text) : text;
}

namespace {
template <class T>
std::shared_ptr<T> made(std::shared_ptr<T> request, const std::string& path, bool full) {
    if (full)
        request->setFullPath(path);
    else
        request->setPath(path);
    return request;
}
}  // namespace

std::shared_ptr<FXFormRequest> FXFormRequest::init() { return std::shared_ptr<FXFormRequest>(new FXFormRequest()); }
std::shared_ptr<FXFormRequest> FXFormRequest::initWithPath(const std::string& p) { return made(init(), p, false); }
std::shared_ptr<FXFormRequest> FXFormRequest::initWithFullPath(const std::string& p) { return made(init(), p, true); }

void FXFormRequest::addPostValueForKey(const std::string& value, const std::string& key) {
    formData_.push_back({{"key", key}, {"value", value}});
}

void FXFormRequest::addFileWithFileNameAndContentTypeForKey(const std::string& path, const std::string& fileName,
                                                            const std::string& contentType, const std::string& key) {
    fileData_.push_back({{"key", key}, {"fileName", fileName}, {"contentType", contentType}, {"data", path}});
}

void FXFormRequest::addFileForKey(const std::string& path, const std::string& key) {
    fileData_.push_back({{"key", key}, {"data", path}});
}

std::shared_ptr<FXUploadRequest> FXUploadRequest::init() { return std::shared_ptr<FXUploadRequest>(new FXUploadRequest()); }
std::shared_ptr<FXUploadRequest> FXUploadRequest::initWithPath(const std::string& p) { return made(init(), p, false); }
std::shared_ptr<FXUploadRequest> FXUploadRequest::initWithFullPath(const std::string& p) { return made(init(), p, true); }

std::shared_ptr<FXDownloadRequest> FXDownloadRequest::init() {
    return std::shared_ptr<FXDownloadRequest>(new FXDownloadRequest());
}
std::shared_ptr<FXDownloadRequest> FXDownloadRequest::initWithPath(const std::string& p) { return made(init(), p, false); }
std::shared_ptr<FXDownloadRequest> FXDownloadRequest::initWithFullPath(const std::string& p) {
    return made(init(), p, true);
}
