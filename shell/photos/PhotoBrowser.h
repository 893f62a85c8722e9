#pragma once
// The general photo browser: a base screen that pages sideways through the
// photos a data source supplies, one full page each, showing each photo's
// image from its address. It reports the current index and can reload; its
// options (controls always shown, action button, navigation arrows, photos
// zoomed to fill) are kept for the screens built on it.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/ScrollView.h"

class EMAsyncImageView;
class PhotoBrowser;

// One photo of the browser: the address of its image.
class BrowserPhoto {
public:
    explicit BrowserPhoto(std::string url) : url_(std::move(url)) {}
    virtual ~BrowserPhoto() = default;
    const std::string& url() const { return url_; }

private:
    std::string url_;
};

class PhotoBrowserDataSource {
public:
    virtual ~PhotoBrowserDataSource() = default;
    virtual std::size_t numberOfPhotosInPhotoBrowser(PhotoBrowser&) = 0;
    virtual std::shared_ptr<BrowserPhoto> photoBrowserPhotoAtIndex(PhotoBrowser&, std::size_t index) = 0;
    virtual void photoBrowserRemovePhotoAtIndex(PhotoBrowser&, std::size_t) {}
};

class PhotoBrowser : public PelixBaseViewController, public platform::ScrollViewDelegate {
public:
    static constexpr const char* kClassName = "PhotoBrowser";
    const char* className() const override { return kClassName; }
    explicit PhotoBrowser(std::weak_ptr<PhotoBrowserDataSource> dataSource);

    void setAlwaysShowControls(bool v) { alwaysShowControls_ = v; }
    void setDisplayActionButton(bool v) { displayActionButton_ = v; }
    void setDisplayNavArrows(bool v) { displayNavArrows_ = v; }
    void setZoomPhotosToFill(bool v) { zoomPhotosToFill_ = v; }
    bool alwaysShowControls() const { return alwaysShowControls_; }
    bool displayActionButton() const { return displayActionButton_; }
    bool displayNavArrows() const { return displayNavArrows_; }
    bool zoomPhotosToFill() const { return zoomPhotosToFill_; }

    void setCurrentPhotoIndex(std::size_t index);
    std::size_t currentIndex() const { return current_; }
    std::size_t numberOfPhotos() const { return photos_.size(); }
    std::shared_ptr<BrowserPhoto> currentPhoto() const;
    // Asks the data source again and redraws the pages, keeping the index in range.
    void reloadData();
    const std::shared_ptr<platform::ScrollView>& pagingScrollView() const { return scroll_; }
    const std::weak_ptr<PhotoBrowserDataSource>& dataSource() const { return dataSource_; }

    void viewDidLoad() override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scroll) override;
    void scrollViewDidScroll(platform::ScrollView& scroll) override;

    // One page per address in a paging scroll view: an image view each, the
    // image shown whole; the content is as wide as the pages and 0 high.
    static std::vector<std::shared_ptr<EMAsyncImageView>> addPages(platform::ScrollView& scroll,
                                                                   const std::vector<std::string>& urls);

private:
    std::weak_ptr<PhotoBrowserDataSource> dataSource_;
    bool alwaysShowControls_ = false, displayActionButton_ = true, displayNavArrows_ = true, zoomPhotosToFill_ = true;
    std::size_t current_ = 0;
    std::vector<std::shared_ptr<BrowserPhoto>> photos_;
    std::shared_ptr<platform::ScrollView> scroll_;
};
