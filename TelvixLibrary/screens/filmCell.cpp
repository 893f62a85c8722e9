/*
 * Lays three film cards side by side and passes a tapped card's film to the cell's delegate. The
 * factory makes the cards once, and setVideos then fills, shows or hides them whenever the row
 * gets other films.
 */
#include "TelvixLibrary/screens/filmCell.h"

#include "TelvixLibrary/screens/HomeBoxCell.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"

using namespace platform;

std::shared_ptr<filmCell> filmCell::initWithStyleReuseIdentifier(TableViewCellStyle style,
                                                                 const std::string& reuseIdentifier) {
    auto cell = std::make_shared<filmCell>(style, reuseIdentifier);
    cell->setBackgroundColor(HomeBoxCell::grey242());
    // A 320-point screen gives cards (320 - 5) / 3 = 105 wide at 0, 105 and 210, with 5 points
    // left over at the right edge.
    double w = (Screen::mainScreen().bounds().width() - 5) / 3;
    std::weak_ptr<ImageCardDelegate> self = cell;
    for (int k = 0; k < 3; ++k) {
        auto card = ImageCardView::initWithFrame({w * k, 0, w, kCardHeight});
        card->setDelegate(self);
        cell->contentView()->addSubview(card);
        cell->cards_.push_back(card);
    }
    return cell;
}

// Two films fill the first two cards and hide the third; films past the third are ignored.
void filmCell::setVideos(const std::vector<VideosModel>& videos) {
    for (std::size_t k = 0; k < cards_.size(); ++k) {
        // A hidden card keeps its last film; it takes no taps while hidden.
        cards_[k]->setHidden(k >= videos.size());
        if (k < videos.size()) cards_[k]->setVideo(videos[k]);
    }
}

void filmCell::didSelectImageCardVideo(ImageCardView& card, const std::optional<VideosModel>& video) {
    Log::system().debug("imageCard.tag:{}", card.tag());
    if (auto d = delegate_.lock()) d->didSelectHomeBox(video);
}
