/*
 * Downloads one resource at a time into memory and reports to a delegate. The static calls work on
 * the shared instance: download stores the address and start builds the request, whose handlers
 * collect chunks, report progress and finish through cleanup. The busy flag ties this together,
 * turning away a second download until cleanup or a failure lowers it.
 */
#include "shell/DownLoadHelper.h"

#include <cstdlib>

#include "platform/crypto/Base64.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTask.h"

using namespace platform;

namespace {

// The name a response suggests: the Content-Disposition file name, else the
// last component of the address.
std::string suggestedName(const HttpResponse& head) {
    if (auto disposition = head.headers.value("Content-Disposition")) {
        auto at = disposition->find("filename=");
        if (at != std::string::npos) {
            std::string name = disposition->substr(at + 9);
            // Takes the text between the quotes: for "a.zip" with its quotes the closing one is at
            // 6, so 5 characters are taken. Without a closing quote the rest is used.
            if (!name.empty() && name.front() == '"') name = name.substr(1, name.find('"', 1) - 1);
            return name;
        }
    }
    // Query and fragment go first, so a slash inside them cannot count: "x/b.zip?p=c/d" gives
    // "b.zip".
    std::string path = head.url.substr(0, head.url.find_first_of("?#"));
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

std::shared_ptr<DownLoadHelper> DownLoadHelper::sharedInstance() {
    static std::shared_ptr<DownLoadHelper> shared(new DownLoadHelper());
    return shared;
}

void DownLoadHelper::download(const std::string& url) {
    auto helper = sharedInstance();
    // A busy helper answers with nullopt and leaves the running transfer and its urlString
    // untouched.
    if (helper->downloading_) {
        if (helper->delegate) helper->delegate->didReceiveData(std::nullopt);
        return;
    }
    helper->urlString = url;
    helper->start();
}

void DownLoadHelper::cancel() {
    auto helper = sharedInstance();
    // Only the connection goes: the helper stays busy, as it always has.
    if (helper->downloading_ && helper->urlconnection_) helper->urlconnection_->clearHandlersAndCancel();
}

void DownLoadHelper::fail(const std::string& reason) {
    if (delegate) delegate->dataDownloadFailed(reason);
}

void DownLoadHelper::start() {
    downloading_ = false;
    const bool looksLikeUrl = urlString.find("://") != std::string::npos;
    if (!looksLikeUrl) return fail("Could not create URL from string " + urlString);
    HttpRequest request;
    request.url = urlString;
    // A credential for this request only, when both parts are set.
    if (username && userpassword) {
        const std::string pair = *username + ":" + *userpassword;
        request.headers.set("Authorization", "Basic " + Base64::encode(Bytes(pair.begin(), pair.end())));
    }
    // The helper holds the task, so handlers holding the helper strongly could keep both alive in
    // a circle.
    std::weak_ptr<DownLoadHelper> weak = shared_from_this();
    request.onResponse = [weak](const HttpResponse& head) {
        auto self = weak.lock();
        if (!self) return;
        self->respone_ = head;
        auto length = head.headers.value("Content-Length");
        if (!length) {
            // Must come before cleanup, which clears the urlString used in the message.
            self->fail("Invalid URL [" + self->urlString + "]");
            if (self->urlconnection_) self->urlconnection_->clearHandlersAndCancel();
            self->cleanup();
            return;
        }
        if (self->delegate) {
            const std::string name = suggestedName(head);
            if (!name.empty()) self->delegate->didReceiveFilename(name);
        }
    };
    request.onData = [weak](const Bytes& chunk) {
        auto self = weak.lock();
        if (!self) return;
        self->data_.insert(self->data_.end(), chunk.begin(), chunk.end());
        if (!self->respone_ || !self->delegate) return;
        auto length = self->respone_->headers.value("Content-Length");
        // atof gives 0 for text that is no number, and then no progress is reported. The delegate
        // gets a fraction: 50 of 200 bytes is 0.25.
        const double expected = length ? std::atof(length->c_str()) : 0;
        if (expected > 0) self->delegate->dataDownloadAtPercent(float(double(self->data_.size()) / expected));
    };
    request.onCompletion = [weak](const HttpResponse&) {
        auto self = weak.lock();
        if (!self) return;
        self->respone_.reset();
        // Delivered before cleanup empties the buffer. The helper still counts as busy during this
        // call.
        if (self->delegate) self->delegate->didReceiveData(self->data_);
        self->cleanup();
    };
    request.onFailure = [weak](const Error&) {
        auto self = weak.lock();
        if (!self) return;
        self->downloading_ = false;
        self->fail("Failed Connection");
        self->cleanup();
    };
    // Flag and buffers are made ready before the task starts, so no handler meets bytes of an
    // earlier transfer.
    downloading_ = true;
    data_.clear();
    respone_.reset();
    urlconnection_ = HttpClient::shared().start(std::move(request));
    if (!urlconnection_) {
        downloading_ = false;
        fail("URL connection failed for string " + urlString);
    }
}

// Returns the helper to idle. The delegate, username and userpassword are kept and serve the next
// transfer unless the caller changes them.
void DownLoadHelper::cleanup() {
    data_.clear();
    respone_.reset();
    urlconnection_.reset();
    urlString.clear();
    downloading_ = false;
}
