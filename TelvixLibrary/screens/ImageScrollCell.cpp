/*
 * Wraps a carousel in a table cell and passes on the index of a tapped picture. Both factories
 * create the cell first and call initCarousel afterwards, because the tap handler needs a weak
 * pointer to the shared cell. A tap runs onSelect, then the cell's own handler, then the delegate
 * if it still exists. The carousel is reachable from outside, so a screen can replace onSelect, as
 * MainViewController does; taps then bypass the cell's handler and delegate.
 */
#include "TelvixLibrary/screens/ImageScrollCell.h"

#include <chrono>

#include "TelvixLibrary/TelvixGlobals.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/kit/CarouselView.h"

using namespace platform;

std::shared_ptr<ImageScrollCell> ImageScrollCell::initWithStyleReuseIdentifier(TableViewCellStyle style,
                                                                               const std::string& reuseIdentifier) {
    auto cell = std::make_shared<ImageScrollCell>(style, reuseIdentifier);
    // The same height as MainViewController gives this row: 270 points at a scale of 1.5.
    cell->initCarousel({0, 0, Screen::mainScreen().bounds().width(), 180 * TelvixGlobals::getDPScale()});
    return cell;
}

std::shared_ptr<ImageScrollCell> ImageScrollCell::initWithStyleReuseIdentifierFrame(TableViewCellStyle style,
                                                                                    const std::string& reuseIdentifier,
                                                                                    const Rect& frame) {
    auto cell = std::make_shared<ImageScrollCell>(style, reuseIdentifier);
    cell->initCarousel(frame);
    // The block holds the cell strongly, so the cell lives at least until the block has run.
    Dispatch::main().after(std::chrono::milliseconds(500), [cell] { cell->setImageArray({}); });
    return cell;
}

void ImageScrollCell::initCarousel(const Rect& frame) {
    imageScrollView_ = std::make_shared<CarouselView>(frame);
    imageScrollView_->setPageControlAlignment(CarouselView::PageControlAlignment::Right);
    imageScrollView_->pageControl()->setCurrentPageIndicatorTintColor(Color::white());
    imageScrollView_->pageControl()->setPageIndicatorTintColor(Color::lightGray());
    // The cell owns the carousel and the carousel keeps this handler; a strong pointer here would
    // close a cycle and neither would be freed.
    std::weak_ptr<ImageScrollCell> weak = std::static_pointer_cast<ImageScrollCell>(shared_from_this());
    imageScrollView_->onSelect = [weak](long index) {
        if (auto self = weak.lock()) self->cycleScrollViewDidSelectItemAtIndex(*self->imageScrollView_, index);
    };
    imageScrollView_->setImageURLStringsGroupPlaceholderImage({}, Image::named(kPlaceholderImage));
    contentView()->addSubview(imageScrollView_);
}

void ImageScrollCell::setImageArray(const std::vector<std::string>& urls) {
    imageScrollView_->setImageURLStringsGroupPlaceholderImage(urls, Image::named(kPlaceholderImage));
}

void ImageScrollCell::cycleScrollViewDidSelectItemAtIndex(CarouselView& carousel, long index) {
    if (auto d = delegate_.lock()) d->cycleScrollViewDidSelectItemAtIndex(carousel, index);
    Log::system().debug("---点击了第{}张图片", index);
}
