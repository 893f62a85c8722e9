/*
 * Shows an image from the disk cache when it can and otherwise downloads it, stores the bytes and
 * then shows it. setImageUrl drives this: it drops the running load, records the new address,
 * tries the cache file and starts a request as the last resort. url_ tells late replies whether
 * they are still wanted, and task_ is set while a load runs. The static download function is
 * separate and touches neither the cache nor a view.
 */
#include "app/widgets/EMAsyncImageView.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "platform/foundation/Files.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

// Interface files name it.
const RegisterView<EMAsyncImageView> registeredEMAsyncImageView("EMAsyncImageView");

// Works byte by byte, so "a/b.c" becomes "a_b_c" and a UTF-8 character of several bytes can give
// several underscores. The cast matters because isalnum is undefined for negative values.
std::string fileSafe(const std::string& text) {
    std::string out;
    for (char c : text)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out;
}

// Unsigned overflow in the product wraps by definition. The result is 16 hex digits, padded with
// zeros, and the buffer has one more place for the terminator.
std::string hashText(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(h));
    return buffer;
}

}  // namespace

EMAsyncImageView::~EMAsyncImageView() { cancel(); }

std::filesystem::path EMAsyncImageView::cacheFolder() { return Files::cachesDir() / "EMAsyncImageView"; }

// With a query the path is ignored: "p?x=1&imageId=7" gives "7", and a query without the key gives
// an empty id. Without one, "p/abc.def.png" gives "abc".
std::string EMAsyncImageView::imageIdForUrl(const std::string& url, const std::string& key) {
    const auto query = url.find('?');
    if (query != std::string::npos) {
        const std::string params = url.substr(query + 1);
        std::size_t start = 0;
        // The last pair sets end to params.size(), so start becomes one more than that and the
        // loop ends.
        while (start <= params.size()) {
            std::size_t end = params.find('&', start);
            if (end == std::string::npos) end = params.size();
            const std::string pair = params.substr(start, end - start);
            if (pair.rfind(key + "=", 0) == 0) return fileSafe(pair.substr(key.size() + 1));
            start = end + 1;
        }
        return {};
    }
    std::string last = url.substr(url.find_last_of('/') == std::string::npos ? 0 : url.find_last_of('/') + 1);
    return fileSafe(last.substr(0, last.find('.')));
}

std::filesystem::path EMAsyncImageView::cachePathForUrl(const std::string& url, const std::string& key, int size) {
    const char* kind = size == 3 ? "large_" : size == 2 ? "small_" : "thumb_";
    // The hash covers the whole address, so two addresses with the same or an empty id still get
    // different names.
    return cacheFolder() / (kind + imageIdForUrl(url, key) + "_" + hashText(url));
}

void EMAsyncImageView::cancel() {
    // Handlers go before the cancel, so that the dropped load does not report back to this view.
    if (task_) task_->clearHandlersAndCancel();
    task_.reset();
}

void EMAsyncImageView::setImageUrl(const std::optional<std::string>& url) {
    cancel();
    url_ = url;
    if (!url || url->empty()) {
        setImage(nullptr);
        return;
    }
    // The id key and size are read here, so changing them later does not affect a load already
    // started.
    const auto path = cachePathForUrl(*url, imageIdKey_, imageSize_);
    std::error_code ec;
    // symlink_status does not follow links, so a link at this path counts as no cached file. A
    // missing file or one that does not decode falls through to the download.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
        if (auto image = Image::imageWithContentsOfFile(path)) {
            setImage(image);
            return;
        }
    }
    HttpRequest request;
    request.url = *url;
    request.replyKind = HttpReplyKind::Picture;
    std::weak_ptr<EMAsyncImageView> weak = sharedAs<EMAsyncImageView>();
    const std::string wanted = *url;
    request.onCompletion = [weak, wanted, path](const HttpResponse& response) {
        auto self = weak.lock();
        // A reply for an address that has since been replaced must not clear the newer task or
        // overwrite its image.
        if (!self || self->url_ != wanted) return;
        self->task_.reset();
        if (response.status < 200 || response.status >= 300) return;
        // Decoding comes before writing, so a body that is no image is not cached. On this path
        // and on a bad status the view keeps the image it had.
        auto image = Image::imageWithData(response.body);
        if (!image) return;
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        Files::writeAtomically(path, response.body);
        self->setImage(image);
    };
    request.onFailure = [weak, wanted](const Error&) {
        if (auto self = weak.lock(); self && self->url_ == wanted) self->task_.reset();
    };
    task_ = HttpClient::shared().start(std::move(request));
}

void EMAsyncImageView::downloadImageWithURLCompleted(const std::string& url, Completed completed) {
    HttpRequest request;
    request.url = url;
    request.replyKind = HttpReplyKind::Picture;
    // Both handlers share one block. Each takes it out with exchange before calling it, so a
    // second report finds it empty and does nothing; an empty block is skipped the same way.
    auto once = std::make_shared<Completed>(std::move(completed));
    request.onCompletion = [once, url](const HttpResponse& response) {
        std::shared_ptr<Image> image;
        if (response.status >= 200 && response.status < 300) image = Image::imageWithData(response.body);
        if (auto block = std::exchange(*once, nullptr)) block(image, url);
    };
    request.onFailure = [once, url](const Error&) {
        if (auto block = std::exchange(*once, nullptr)) block(nullptr, url);
    };
    HttpClient::shared().start(std::move(request));
}
