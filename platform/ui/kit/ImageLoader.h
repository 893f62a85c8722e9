#pragma once
// Loads images by address through the HTTP client, from the image cache when
// it holds them; requests for one address in flight at once are shared. An
// image view (or a button) given an address shows the placeholder at once and
// the image when it comes, unless it has been given another address since.
// Completions run on the main thread. With decompression on, a downloaded
// image is decoded on a worker before its completion; off, on the main
// thread as the reply arrives.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/Image.h"

namespace platform {

class Button;
class ImageCache;
class ImageView;
class View;

enum class ImageCacheType { None, Memory, Disk };

class ImageLoader {
public:
    // The image, or nothing with the error; where it came from.
    using Completion = std::function<void(ImagePtr image, const std::optional<Error>& error, ImageCacheType from)>;
    static constexpr const char* kErrorDomain = "ImageLoaderErrorDomain";

    static ImageLoader& shared();
    explicit ImageLoader(ImageCache& cache);

    void loadImageWithURL(const std::string& url, Completion completion);
    // Requests this loader has sent (tests read it).
    std::size_t requestsStarted() const { return requestsStarted_; }
    bool shouldDecompressImages() const { return decompress_; }
    void setShouldDecompressImages(bool on) { decompress_ = on; }

    static void setImageWithURLPlaceholderImage(const std::shared_ptr<ImageView>& view, const std::string& url,
                                                ImagePtr placeholder = nullptr, Completion completion = {});
    static void setImageWithURLForStatePlaceholderImage(const std::shared_ptr<Button>& button, const std::string& url,
                                                        unsigned state, ImagePtr placeholder = nullptr,
                                                        Completion completion = {});
    static void setBackgroundImageWithURLForStatePlaceholderImage(const std::shared_ptr<Button>& button,
                                                                  const std::string& url, unsigned state,
                                                                  ImagePtr placeholder = nullptr,
                                                                  Completion completion = {});
    // The view no longer wants the image of its last address.
    static void cancelCurrentImageLoad(const View& view);

private:
    static void setFor(const std::shared_ptr<View>& view, const std::string& url, ImagePtr placeholder,
                       std::function<void(ImagePtr)> apply, Completion completion, const std::string& slot);

    ImageCache& cache_;
    std::map<std::string, std::vector<Completion>> waiting_;
    std::size_t requestsStarted_ = 0;
    bool decompress_ = true;
};

}  // namespace platform
