#pragma once
// One film card: the poster, the title under it and two captions nothing
// fills; a tap reports the card and its film to the delegate.
#include <memory>
#include <optional>

#include "TelvixLibrary/screens/VideosModel.h"
#include "platform/ui/View.h"

namespace platform {
class GestureRecognizer;
class ImageView;
class Label;
}  // namespace platform

class ImageCardView;

class ImageCardDelegate {
public:
    virtual ~ImageCardDelegate() = default;
    virtual void didSelectImageCardVideo(ImageCardView& card, const std::optional<VideosModel>& video) = 0;
};

class ImageCardView : public platform::View {
public:
    static constexpr const char* kClassName = "ImageCardView";
    static constexpr const char* kPlaceholderImage = "rec_holder";

    // With the tap that reports to the delegate.
    static std::shared_ptr<ImageCardView> initWithFrame(const platform::Rect& frame);
    // The same views without the tap; the film is neither kept nor shown.
    static std::shared_ptr<ImageCardView> initWithFrameVideo(const platform::Rect& frame, const VideosModel& video);
    explicit ImageCardView(const platform::Rect& frame);
    const char* className() const override { return kClassName; }

    void setVideo(std::optional<VideosModel> video);
    const std::optional<VideosModel>& video() const { return video_; }
    void OnTapImageCard(platform::GestureRecognizer&);

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& pvLabel() const { return pvLabel_; }
    const std::shared_ptr<platform::Label>& yaofengLabel() const { return yaofengLabel_; }
    std::weak_ptr<ImageCardDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ImageCardDelegate> d) { delegate_ = std::move(d); }

private:
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Label> titleLabel_, pvLabel_, yaofengLabel_;
    std::weak_ptr<ImageCardDelegate> delegate_;
    std::optional<VideosModel> video_;
};
