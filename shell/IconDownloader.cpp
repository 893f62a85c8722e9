/*
 * Fetches one picture over HTTP, gathers its chunks in memory and tells a weakly held delegate
 * once the response completes. The request's handlers hold the object only weakly, so a running
 * download does not keep it alive: whoever starts one must hold its shared_ptr until the delegate
 * is called. A failure or a cancel drops the bytes and tells the delegate nothing.
 */
#include "shell/IconDownloader.h"

#include "platform/foundation/Files.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/Image.h"

using namespace platform;

IconDownloader::~IconDownloader() { cancelDownload(); }

void IconDownloader::startDownload() {
    activeDownload_.clear();
    HttpRequest request;
    request.url = imgUrl;
    // shared_from_this needs a shared owner already in place, which create() guarantees.
    std::weak_ptr<IconDownloader> weak = shared_from_this();
    request.onData = [weak](const Bytes& chunk) {
        if (auto self = weak.lock()) self->activeDownload_.insert(self->activeDownload_.end(), chunk.begin(), chunk.end());
    };
    request.onCompletion = [weak](const HttpResponse&) {
        if (auto self = weak.lock()) self->finish();
    };
    request.onFailure = [weak](const Error&) {
        auto self = weak.lock();
        if (!self) return;
        self->activeDownload_.clear();
        self->imageConnection_.reset();
    };
    imageConnection_ = HttpClient::shared().start(std::move(request));
}

void IconDownloader::cancelDownload() {
    if (imageConnection_) imageConnection_->clearHandlersAndCancel();
    imageConnection_.reset();
    activeDownload_.clear();
}

void IconDownloader::finish() {
    // Bytes that do not decode count as an image of no size, and are kept too.
    auto image = Image::imageWithData(activeDownload_);
    const Size size = image ? image->size() : Size{};
    // Both sides must differ from 48 for the file to be written: 60x60 is kept, 48x60 is not.
    if (size.width != 48 && size.height != 48) {
        // The name is the address's last component, kept inside the caches folder.
        const std::string name = imgUrl.substr(imgUrl.find_last_of('/') + 1);
        // An address ending in "/a/b.png" gives the name "b.png"; one ending in "/" gives an empty
        // name and writes nothing.
        if (!name.empty() && name != "." && name != "..") Files::writeAtomically(Files::cachesDir() / name, activeDownload_);
    }
    activeDownload_.clear();
    imageConnection_.reset();
    if (auto d = delegate.lock())
        d->appImageDidLoadTableViewTagTableViewImageImageUrl(indexPathInTableView, tableViewIndex, TABLEVIEW_IMAGE, imgUrl);
}
