/*
 * Answers a request for an address from memory, then disk, then the network. Callers waiting for
 * one download queue under its address; the first starts the request and one result goes to them
 * all. Loads for views add a ticket per view and slot, and a reply whose ticket is no longer
 * current is dropped. The queues and the ticket table have no lock, so they belong to the main
 * thread, and results decoded on a worker return there before touching them.
 */
#include "platform/ui/kit/ImageLoader.h"

#include <unordered_map>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/kit/ImageCache.h"

namespace platform {

namespace {

// The address each view (and slot of a button) waits for; a reply for an
// older address finds another one here and is dropped.
struct Wanted {
    std::weak_ptr<View> view;
    std::string url;
    // Tells two loads for one slot apart even when their addresses are the same.
    std::uint64_t ticket = 0;
};
std::unordered_map<std::string, Wanted>& wanted() {
    static std::unordered_map<std::string, Wanted> w;
    return w;
}
// The slash ends the number, so the prefix "12/" of one view does not match the key "123/image" of
// another.
std::string slotKey(const View& v, const std::string& slot) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(&v)) + "/" + slot;
}

}  // namespace

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader(ImageCache::shared());
    return loader;
}

// The loader keeps a reference, so the cache must outlive it. Request handlers capture the loader
// in turn, so it must outlive its downloads.
ImageLoader::ImageLoader(ImageCache& cache) : cache_(cache) {}

void ImageLoader::loadImageWithURL(const std::string& url, Completion completion) {
    if (url.empty()) {
        if (completion) completion(nullptr, Error{kErrorDomain, -1, "no address"}, ImageCacheType::None);
        return;
    }
    // Memory is asked separately so that the completion can tell a memory hit from a disk hit.
    if (auto image = cache_.imageFromMemoryCacheForKey(url)) {
        if (completion) completion(image, std::nullopt, ImageCacheType::Memory);
        return;
    }
    if (auto image = cache_.imageFromCacheForKey(url)) {
        if (completion) completion(image, std::nullopt, ImageCacheType::Disk);
        return;
    }
    auto& list = waiting_[url];
    // An empty completion is queued as well, because the length of the list shows whether a
    // request is already running.
    list.push_back(std::move(completion));
    if (list.size() > 1) return;  // already on its way

    ++requestsStarted_;
    auto finish = [this, url](ImagePtr image, std::optional<Error> error) {
        // The list is taken out of the map before its completions run, so one that asks for the
        // same address again starts a new request and does not alter the list being walked.
        auto node = waiting_.extract(url);
        if (node.empty()) return;
        for (auto& c : node.mapped())
            if (c) c(image, error, ImageCacheType::None);
    };
    HttpRequest request;
    request.url = url;
    request.replyKind = HttpReplyKind::Picture;
    request.idleTimeout = std::chrono::seconds(30);
    // On the main thread: the decoded image (or nothing) goes to the cache and the waiting views.
    auto decoded = [this, url, finish](ImagePtr image, const Bytes& body) {
        if (!image) {
            finish(nullptr, Error{kErrorDomain, -2, "the reply is not an image"});
            return;
        }
        // Stored before the completions run, so one that loads the address again can find it in
        // the cache.
        cache_.storeImageDataForKey(image, body, url);
        finish(image, std::nullopt);
    };
    // Copied once, because the setting may change during the download while the handlers and their
    // delivery thread must still agree.
    bool onWorker = decompress_;
    // Handlers run on the worker when decoding there; what follows belongs on the main thread.
    auto onMain = [onWorker](Task task) {
        if (onWorker) Dispatch::main().async(std::move(task));
        else task();
    };
    request.onCompletion = [onMain, finish, decoded](const HttpResponse& response) {
        if (response.status < 200 || response.status >= 300) {
            // The status is copied since this task may run after the handler has returned. A 404
            // reaches the completions as an error with code 404.
            onMain([finish, status = response.status] {
                finish(nullptr, Error{kErrorDomain, status, "HTTP status " + std::to_string(status)});
            });
            return;
        }
        // Decoding happens on whichever thread the handler runs on: the worker with decompression
        // on, the main thread with it off.
        auto image = Image::imageWithData(response.body);
        onMain([decoded, image, body = response.body] { decoded(image, body); });
    };
    request.onFailure = [onMain, finish](const Error& e) { onMain([finish, e] { finish(nullptr, e); }); };
    if (onWorker) request.deliverOn(Dispatch::global());
    HttpClient::shared().start(std::move(request));
}

void ImageLoader::setFor(const std::shared_ptr<View>& view, const std::string& url, ImagePtr placeholder,
                         std::function<void(ImagePtr)> apply, Completion completion, const std::string& slot) {
    if (!view) return;
    static std::uint64_t tickets = 0;
    std::string key = slotKey(*view, slot);
    auto& w = wanted()[key];
    // Overwriting the record is what makes an earlier load for this slot stale.
    w = {view, url, ++tickets};
    // Kept as a copy because the load below may answer at once and erase the record that w refers
    // to.
    std::uint64_t ticket = w.ticket;
    // Shared on the heap because the completion may run during the call below or long after this
    // method has returned.
    auto answered = std::make_shared<bool>(false);
    // A cached image shows at once, without the placeholder in between.
    shared().loadImageWithURL(url, [key, ticket, apply, completion, answered, weak = std::weak_ptr<View>(view)](
                                       ImagePtr image, const std::optional<Error>& error, ImageCacheType from) {
        *answered = true;
        auto it = wanted().find(key);
        if (it == wanted().end() || it->second.ticket != ticket) return;
        // Erased before the callbacks, so a completion that sets another address on the same slot
        // keeps its new record.
        wanted().erase(it);
        auto v = weak.lock();
        if (!v) return;
        // A failed load brings no image, and the view keeps what it shows.
        if (image) apply(image);
        if (completion) completion(image, error, from);
    });
    // Reached without an answer only when the image has to be downloaded.
    if (!*answered) apply(placeholder);
}

void ImageLoader::setImageWithURLPlaceholderImage(const std::shared_ptr<ImageView>& view, const std::string& url,
                                                  ImagePtr placeholder, Completion completion) {
    // The block waits with the download, so it holds the view weakly and does not keep it alive.
    std::weak_ptr<ImageView> weak = view;
    setFor(view, url, std::move(placeholder), [weak](ImagePtr i) {
        if (auto v = weak.lock()) v->setImage(std::move(i));
    }, std::move(completion), "image");
}

void ImageLoader::setImageWithURLForStatePlaceholderImage(const std::shared_ptr<Button>& button, const std::string& url,
                                                          unsigned state, ImagePtr placeholder, Completion completion) {
    std::weak_ptr<Button> weak = button;
    setFor(button, url, std::move(placeholder), [weak, state](ImagePtr i) {
        // The state is part of the slot name, so images for different states of one button load
        // side by side: "image0" and "image1" are separate records.
        if (auto b = weak.lock()) b->setImageForState(std::move(i), state);
    }, std::move(completion), "image" + std::to_string(state));
}

void ImageLoader::setBackgroundImageWithURLForStatePlaceholderImage(const std::shared_ptr<Button>& button,
                                                                    const std::string& url, unsigned state,
                                                                    ImagePtr placeholder, Completion completion) {
    std::weak_ptr<Button> weak = button;
    setFor(button, url, std::move(placeholder), [weak, state](ImagePtr i) {
        if (auto b = weak.lock()) b->setBackgroundImageForState(std::move(i), state);
    }, std::move(completion), "background" + std::to_string(state));
}

// Forgets all slots of the view, whose completions are then not called. The download itself goes
// on and its image still enters the cache.
void ImageLoader::cancelCurrentImageLoad(const View& view) {
    std::string prefix = slotKey(view, "");
    std::erase_if(wanted(), [&](const auto& e) { return e.first.rfind(prefix, 0) == 0; });
}

}  // namespace platform
