#pragma once
// A full-screen image viewer on the key window: grows out of a rectangle of
// a reference view, scales the presenting screen's view back behind it, and
// closes itself on a tap, giving the screen its size again.
#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Image;
class ImageView;
class ViewController;
}  // namespace platform

class FullScreenImageViewer : public platform::View {
public:
    static constexpr double kBackgroundScale = 0.95;

    static std::shared_ptr<FullScreenImageViewer> present(const std::shared_ptr<platform::Image>& image,
                                                          const platform::Rect& referenceRect,
                                                          const std::shared_ptr<platform::View>& referenceView,
                                                          platform::ContentMode referenceMode,
                                                          const std::shared_ptr<platform::ViewController>& from);
    explicit FullScreenImageViewer(const platform::Rect& frame);
    const char* className() const override { return "FullScreenImageViewer"; }

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    void close();

private:
    std::shared_ptr<platform::ImageView> imageView_;
    std::weak_ptr<platform::View> scaledBack_;
};
