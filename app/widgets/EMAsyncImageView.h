#pragma once
// An image view that loads its image by address in the background and keeps
// a copy of each image in its own folder below Library/Caches, named
// "thumb_<image id>_<address hash>", so that a shown icon comes from disk
// next time. The image id of an address is its last path component up to
// the first "." (with a query: its "imageId" parameter).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"

namespace platform {
class HttpTask;
}

class EMAsyncImageView : public platform::ImageView {
public:
    using platform::ImageView::ImageView;
    ~EMAsyncImageView() override;
    const char* className() const override { return "EMAsyncImageView"; }

    // Nothing cancels a running load and clears the image.
    void setImageUrl(const std::optional<std::string>& url);
    const std::optional<std::string>& imageUrl() const { return url_; }
    bool isLoadingImage() const override { return task_ != nullptr; }

    // Downloads the image at the address; the block hears it (nothing on a
    // failure or a body that is no image) and the address, once, on the main thread.
    using Completed = std::function<void(std::shared_ptr<platform::Image>, const std::string& url)>;
    static void downloadImageWithURLCompleted(const std::string& url, Completed completed);

    static std::filesystem::path cacheFolder();
    // The query parameter naming the image ("imageId" when none is set).
    void setImageIdKey(std::string key) { imageIdKey_ = std::move(key); }
    // 1 thumb, 2 small, 3 large: the kind of image the cache file is named after.
    void setImageSize(int size) { imageSize_ = size; }

    // Only letters, digits, "-" and "_" of the id are kept in a file name.
    static std::string imageIdForUrl(const std::string& url, const std::string& key = "imageId");
    static std::filesystem::path cachePathForUrl(const std::string& url, const std::string& key = "imageId",
                                                 int size = 1);

private:
    void cancel();
    std::optional<std::string> url_;
    std::shared_ptr<platform::HttpTask> task_;
    std::string imageIdKey_ = "imageId";
    int imageSize_ = 1;
};
