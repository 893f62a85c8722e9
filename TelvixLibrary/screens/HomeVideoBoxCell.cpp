/*
 * Lays out a home row once and refills it per box, using the header helpers of HomeBoxCell. Two
 * paths lead out of the cell, both through a weakly held delegate: a tapped card hands on its
 * film, and the button in the header hands on the whole box, which setBoxes keeps for that
 * purpose. The factory runs initViews before setBoxes can be called, as setBoxes fills only views
 * that already exist.
 */
#include "TelvixLibrary/screens/HomeVideoBoxCell.h"

#include "TelvixLibrary/TelvixGlobals.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using namespace platform;

std::shared_ptr<HomeVideoBoxCell> HomeVideoBoxCell::initWithStyleReuseIdentifier(TableViewCellStyle style,
                                                                                 const std::string& reuseIdentifier) {
    auto cell = std::make_shared<HomeVideoBoxCell>(style, reuseIdentifier);
    cell->setBackgroundColor(HomeBoxCell::grey242());
    cell->initViews();
    return cell;
}

void HomeVideoBoxCell::initViews() {
    double s = TelvixGlobals::getDPScale();
    header_ = HomeBoxCell::buildBoxHeader(*this, 240 * s, Color::rgb(251, 117, 44));
    auto self = std::static_pointer_cast<HomeVideoBoxCell>(shared_from_this());
    Rect h = header_.header->frame();
    auto more = std::make_shared<Button>(Rect{h.width() - 60, 0, 60, h.height()});
    more->setTitleForState(kMoreTitle);
    more->titleLabel()->setFont(Font::systemFontOfSize(12));
    more->setTitleColorForState(Color::darkGray());
    // The target is weak because the cell owns the button through its subviews; a strong one would
    // keep both alive for good.
    more->addTargetActionForControlEvents(std::weak_ptr<HomeVideoBoxCell>(self), &HomeVideoBoxCell::moreButtonClick,
                                          ControlEventTouchUpInside);
    header_.header->addSubview(more);
    double w = (Screen::mainScreen().bounds().width() - 5) / 3;
    for (int k = 0; k < 3; ++k) {
        // At scale 1 the cards run from 40 to 240, the container's height; on a 320-point screen
        // each is 105 wide, at 0, 105 and 210.
        auto card = ImageCardView::initWithFrame({w * k, 40, w, 200 * s});
        card->setDelegate(std::weak_ptr<ImageCardDelegate>(self));
        header_.container->addSubview(card);
        cards_.push_back(card);
    }
}

void HomeVideoBoxCell::setBoxes(const BoxesModel& box) {
    boxes_ = box;
    HomeBoxCell::fillHeader(header_, box);
    for (std::size_t k = 0; k < cards_.size(); ++k) {
        if (box.videos.is_array() && k < box.videos.size())
            cards_[k]->setVideo(VideosModel::initWithDict(box.videos[k]));
        else
            cards_[k]->setVideo(std::nullopt);
    }
}

// A tap before the first setBoxes finds no box and is dropped.
void HomeVideoBoxCell::moreButtonClick(Control&) {
    if (auto d = delegate_.lock())
        if (boxes_) d->moreButtonTag(*boxes_);
}

void HomeVideoBoxCell::didSelectImageCardVideo(ImageCardView& card, const std::optional<VideosModel>& video) {
    Log::system().debug("imageCard.tag:{}", card.tag());
    if (auto d = delegate_.lock()) d->didSelectHomeBox(video);
}
