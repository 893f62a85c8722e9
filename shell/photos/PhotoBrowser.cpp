#include "shell/photos/PhotoBrowser.h"

#include <algorithm>
#include <cmath>

#include "app/widgets/EMAsyncImageView.h"
#include "platform/ui/Color.h"

using namespace platform;

PhotoBrowser::PhotoBrowser(std::weak_ptr<PhotoBrowserDataSource> dataSource) : dataSource_(std::move(dataSource)) {}

std::vector<std::shared_ptr<EMAsyncImageView>> PhotoBrowser::addPages(ScrollView& scroll,
                                                                      const std::vector<std::string>& urls) {
    const auto old = scroll.subviews();
    for (const auto& sub : old)
        if (std::dynamic_pointer_cast<EMAsyncImageView>(sub)) sub->removeFromSuperview();
    const Size page = scroll.bounds().size;
    std::vector<std::shared_ptr<EMAsyncImageView>> views;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        auto image = std::make_shared<EMAsyncImageView>(Rect{double(i) * page.width, 0, page.width, page.height});
        image->setContentMode(ContentMode::ScaleAspectFit);
        image->setClipsToBounds(true);
        scroll.addSubview(image);
        views.push_back(image);
    }
    scroll.setContentSize({double(urls.size()) * page.width, 0});
    return views;
}

void PhotoBrowser::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color{0, 0, 0, 1});
    scroll_ = std::make_shared<ScrollView>(Rect{0, 0, double(width()), double(height() - 64)});
    scroll_->setPagingEnabled(true);
    scroll_->setBackgroundColor(Color{0, 0, 0, 1});
    scroll_->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<PhotoBrowser>()));
    view()->addSubview(scroll_);
    reloadData();
}

void PhotoBrowser::setCurrentPhotoIndex(std::size_t index) {
    current_ = index;
    if (!scroll_) return;
    if (!photos_.empty() && current_ >= photos_.size()) current_ = photos_.size() - 1;
    scroll_->setContentOffset({double(current_) * scroll_->bounds().width(), 0});
}

std::shared_ptr<BrowserPhoto> PhotoBrowser::currentPhoto() const {
    return current_ < photos_.size() ? photos_[current_] : nullptr;
}

void PhotoBrowser::reloadData() {
    photos_.clear();
    if (auto source = dataSource_.lock()) {
        const auto n = source->numberOfPhotosInPhotoBrowser(*this);
        for (std::size_t i = 0; i < n; ++i) photos_.push_back(source->photoBrowserPhotoAtIndex(*this, i));
    }
    if (!scroll_) return;
    std::vector<std::string> urls;
    for (const auto& p : photos_) urls.push_back(p ? p->url() : std::string());
    auto pages = addPages(*scroll_, urls);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        pages[i]->setAccessibilityLabel("图片" + std::to_string(i + 1));
        pages[i]->setImageUrl(urls[i].empty() ? std::nullopt : std::optional<std::string>(urls[i]));
    }
    setCurrentPhotoIndex(current_);
}

void PhotoBrowser::scrollViewDidScroll(ScrollView& scroll) { scrollViewDidEndDecelerating(scroll); }

void PhotoBrowser::scrollViewDidEndDecelerating(ScrollView& scroll) {
    const double page = scroll.bounds().width();
    if (page <= 0 || photos_.empty()) return;
    const long index = std::lround(scroll.contentOffset().x / page);
    current_ = std::size_t(std::clamp<long>(index, 0, long(photos_.size()) - 1));
}
