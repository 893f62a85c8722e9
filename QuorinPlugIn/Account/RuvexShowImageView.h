#pragma once
// One photo of the feedback grid: the picture, aspect-filled and clipped,
// with a delete button in its top right corner that tells the delegate and
// takes the tile away.
#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Button;
class Control;
class Image;
class ImageView;
}  // namespace platform

class RuvexShowImageView;

class RuvexShowImageViewDelegate {
public:
    virtual ~RuvexShowImageViewDelegate() = default;
    virtual void ruvexshowImageViewDidClickDeleteBtn(RuvexShowImageView&) {}
};

class RuvexShowImageView : public platform::View {
public:
    static constexpr const char* kClassName = "RuvexShowImageView";
    static std::shared_ptr<RuvexShowImageView> create(const platform::Rect& frame = {});
    const char* className() const override { return kClassName; }

    const std::shared_ptr<platform::Image>& image() const { return image_; }
    void setImage(std::shared_ptr<platform::Image> image);
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Button>& deleteBtn() const { return deleteBtn_; }
    void setDelegate(std::weak_ptr<RuvexShowImageViewDelegate> d) { delegate_ = std::move(d); }

    void clickDeleteBtn(platform::Control&);
    void layoutSubviews() override;

private:
    explicit RuvexShowImageView(const platform::Rect& frame) : platform::View(frame) {}
    void setupSubviews();

    std::shared_ptr<platform::Image> image_;
    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Button> deleteBtn_;
    std::weak_ptr<RuvexShowImageViewDelegate> delegate_;
};
