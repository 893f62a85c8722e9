/*
 * Builds a table row once, then refills it for whichever box the row shows. The factory creates
 * the cell under a shared pointer and lays out the header and four cards; setBoxes later pours a
 * box into those same views. A tap travels from a card to the cell, which is the delegate of its
 * cards, and on to the cell's own delegate. The header helpers are static so that HomeVideoBoxCell
 * can share them.
 */
#include "TelvixLibrary/screens/HomeBoxCell.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/kit/ImageLoader.h"

using namespace platform;

std::shared_ptr<HomeBoxCell> HomeBoxCell::initWithStyleReuseIdentifier(TableViewCellStyle style,
                                                                       const std::string& reuseIdentifier) {
    auto cell = std::make_shared<HomeBoxCell>(style, reuseIdentifier);
    cell->setBackgroundColor(grey242());
    // Must follow make_shared: initViews calls shared_from_this, which has no owner to return
    // inside the constructor.
    cell->initViews();
    return cell;
}

HomeBoxCell::Header HomeBoxCell::buildBoxHeader(View& cell, double containerHeight, const Color& titleColor) {
    double w = Screen::mainScreen().bounds().width();
    Header h;
    h.container = std::make_shared<View>(Rect{0, 5, w, containerHeight});
    h.container->setBackgroundColor(Color::white());
    cell.addSubview(h.container);
    h.header = std::make_shared<View>(Rect{0, 0, w, 40});
    h.container->addSubview(h.header);
    h.icon = std::make_shared<ImageView>(Rect{5, 5, 30, 30});
    h.container->addSubview(h.icon);
    h.title = std::make_shared<Label>(Rect{50, 0, 100, 40});
    h.title->setTextColor(titleColor);
    h.header->addSubview(h.title);
    auto rule = std::make_shared<View>(Rect{5, 38, w - 10, 1});
    rule->setBackgroundColor(grey242());
    h.container->addSubview(rule);
    return h;
}

void HomeBoxCell::fillHeader(const Header& header, const BoxesModel& box) {
    header.title->setText(box.name);
    ImageLoader::setImageWithURLPlaceholderImage(header.icon, box.outerimg);
}

void HomeBoxCell::initViews() {
    header_ = buildBoxHeader(*this, 340, grey242());
    titleLabel_ = header_.title;
    imageView_ = header_.icon;
    // Five points stay free at the right, matching the 5-point left inset of a card's poster: a
    // 375-point screen gives cards 185 wide at x 0 and 185, ending at 370.
    double w = (Screen::mainScreen().bounds().width() - 5) / 2;
    const Point origins[] = {{0, 40}, {w, 40}, {0, 190}, {w, 190}};
    std::weak_ptr<ImageCardDelegate> self = std::static_pointer_cast<HomeBoxCell>(shared_from_this());
    long tag = kFirstCardTag;
    for (const auto& origin : origins) {
        auto card = ImageCardView::initWithFrame({origin, {w, 150}});
        card->setTag(tag++);
        card->setDelegate(self);
        header_.container->addSubview(card);
        cards_.push_back(card);
    }
}

void HomeBoxCell::setBoxes(const BoxesModel& box) {
    fillHeader(header_, box);
    // Walks the cards, not the films, so that a reused cell given fewer films loses the old ones;
    // a fifth film has no card.
    for (std::size_t k = 0; k < cards_.size(); ++k) {
        // Films are read by property name here, so a catalogue "id" does not become the film's tid.
        if (box.videos.is_array() && k < box.videos.size())
            cards_[k]->setVideo(VideosModel::modelWithPropertyNames(box.videos[k]));
        else
            cards_[k]->setVideo(std::nullopt);
    }
}

void HomeBoxCell::didSelectImageCardVideo(ImageCardView& card, const std::optional<VideosModel>& video) {
    Log::system().debug("imageCard.tag:{}", card.tag());
    if (auto d = delegate_.lock()) d->didSelectHomeBox(video);
}
