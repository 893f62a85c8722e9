#pragma once
// The photo grid of the feedback form: its first subview is the add button,
// every other one a RuvexShowImageView in the order added, four tiles to a
// row; at most eight photos, and the add button hides while there are eight.
#include <memory>
#include <vector>

#include "QuorinPlugIn/Account/RuvexShowImageView.h"
#include "platform/foundation/Bytes.h"

class HWComposePhotosView;

class HWComposePhotosViewDelegate {
public:
    virtual ~HWComposePhotosViewDelegate() = default;
    virtual void composePhotosViewDidClickAddPhoto(HWComposePhotosView&) {}
};

class HWComposePhotosView : public platform::View, public RuvexShowImageViewDelegate {
public:
    static constexpr const char* kClassName = "HWComposePhotosView";
    static constexpr std::size_t kMaxPhotos = 8;
    static std::shared_ptr<HWComposePhotosView> create(const platform::Rect& frame = {});
    const char* className() const override { return kClassName; }

    void setDelegate(std::weak_ptr<HWComposePhotosViewDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<platform::Button>& addPhotoButton() const { return addPhotoButton_; }
    void clickAddPhotoButton(platform::Control&);
    // Ignored once the grid holds eight photos.
    void addPhoto(std::shared_ptr<platform::Image> image);
    // The photos' tiles in order.
    std::vector<std::shared_ptr<RuvexShowImageView>> photoViews() const;
    // Each photo as the JPEG data it is uploaded as.
    std::vector<platform::Bytes> getphotos() const;
    bool hasComposePhotos() const { return !photoViews().empty(); }

    void ruvexshowImageViewDidClickDeleteBtn(RuvexShowImageView&) override;
    void layoutSubviews() override;

private:
    explicit HWComposePhotosView(const platform::Rect& frame) : platform::View(frame) {}
    void setupAddButton();

    std::weak_ptr<HWComposePhotosViewDelegate> delegate_;
    std::shared_ptr<platform::Button> addPhotoButton_;
};
