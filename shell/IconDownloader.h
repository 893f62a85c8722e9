#pragma once
// One table-row icon: loaded into memory, kept under Library/Caches unless a
// side is 48 points, and handed to the delegate with the row it belongs to.
#include <memory>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/ui/IndexPath.h"

namespace platform {
class HttpTask;
}

class IconDownloaderDelegate {
public:
    virtual ~IconDownloaderDelegate() = default;
    virtual void appImageDidLoadTableViewTagTableViewImageImageUrl(const platform::IndexPath& indexPath, int tableViewTag,
                                                                   bool tableViewImage, const std::string& imageUrl) = 0;
};

class IconDownloader : public std::enable_shared_from_this<IconDownloader> {
public:
    static std::shared_ptr<IconDownloader> create() { return std::shared_ptr<IconDownloader>(new IconDownloader()); }
    ~IconDownloader();

    void startDownload();
    void cancelDownload();

    std::string imgUrl;
    platform::IndexPath indexPathInTableView;
    int tableViewIndex = 0;
    bool TABLEVIEW_IMAGE = false;
    std::weak_ptr<IconDownloaderDelegate> delegate;
    const platform::Bytes& activeDownload() const { return activeDownload_; }

private:
    IconDownloader() = default;
    void finish();
    platform::Bytes activeDownload_;
    std::shared_ptr<platform::HttpTask> imageConnection_;
};
