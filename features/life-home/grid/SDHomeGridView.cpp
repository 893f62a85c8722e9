/*
 * Builds a four-column grid of module tiles, lets a long press reorder them and writes the
 * resulting order to the module cache. The list items_ decides where everything sits: taps, drags
 * and removals change or search it, and layoutSubviews turns each index into a cell. During a drag
 * a placeholder stands in that list for the lifted tile, which leaves a gap that can be moved.
 * Cache writes come before the delegate is told, so the delegate can read the new state. models_
 * keeps the order of the last fill and does not follow drags.
 */
#include "features/life-home/grid/SDHomeGridView.h"

#include <algorithm>

#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "features/life-home/grid/SDHomeGridViewListItemView.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

std::shared_ptr<SDHomeGridView> SDHomeGridView::make(const Rect& frame) { return std::make_shared<SDHomeGridView>(frame); }

SDHomeGridView::SDHomeGridView(const Rect& frame) : View(frame) {
    // The placeholder is never shown; it only occupies an index in items_, so layout keeps a cell
    // free for the lifted tile.
    placeholderButton_ = std::make_shared<Button>(Rect{});
    UserContext::getInstance()->openDataBase(sqlite_);
    setBackgroundColor(Color::white());
}

SDHomeGridView::~SDHomeGridView() = default;

void SDHomeGridView::setGridModelsArray(std::vector<SDHomeGridItemModel> models) {
    models_ = std::move(models);
    for (auto& v : items_) v->removeFromSuperview();
    for (auto& v : rowLines_) v->removeFromSuperview();
    for (auto& v : columnLines_) v->removeFromSuperview();
    items_.clear();
    rowLines_.clear();
    columnLines_.clear();
    const double c = bounds().size.width / 4;
    // The grid owns the tiles and the tiles own their blocks, so a strong capture of the grid, or
    // of the tile in its own block, would be a cycle that is never freed.
    std::weak_ptr<SDHomeGridView> weak = sharedAs<SDHomeGridView>();
    auto deleteImage = Image::named(cornerImageName());
    for (const auto& model : models_) {
        auto tile = SDHomeGridViewListItemView::make({0, 0, c, c});
        tile->setIconImage(deleteImage);
        tile->setItemModel(model);
        std::weak_ptr<SDHomeGridViewListItemView> weakTile = tile;
        tile->setItemLongPressedOperationBlock([weak, weakTile](GestureRecognizer& g) {
            auto self = weak.lock();
            auto t = weakTile.lock();
            if (self && t) self->longPressed(*t, g);
        });
        tile->setIconViewClickedOperationBlock([weak](SDHomeGridViewListItemView& t) {
            if (auto self = weak.lock()) self->iconTapped(t);
        });
        tile->setButtonClickedOperationBlock([weak](SDHomeGridViewListItemView& t) {
            if (auto self = weak.lock()) self->tileTapped(t);
        });
        addSubview(tile);
        items_.push_back(tile);
    }

    if (hasMoreTile()) addMoreTile(c);

    // There is one line more than there are rows. On the home grid, whose count includes the more
    // tile, 7 modules give 2 rows and 3 lines, while 8 modules give 3 rows and 4 lines.
    const long rows = rowCount(long(models_.size()));
    for (long j = 0; j <= rows; ++j) {
        auto line = std::make_shared<View>(Rect{});
        line->setBackgroundColor(UIColorExtend::getColor("d2d2d2"));
        addSubview(line);
        rowLines_.push_back(line);
    }
    for (int j = 0; j < 5; ++j) {
        auto line = std::make_shared<View>(Rect{});
        line->setBackgroundColor(UIColorExtend::getColor("d2d2d2"));
        addSubview(line);
        columnLines_.push_back(line);
    }
    // The separators have empty frames until the next layout, and this flag makes that layout
    // place them.
    shouldAdjustedSeparators_ = true;
    setNeedsLayout();
}

void SDHomeGridView::addMoreTile(double c) {
    std::weak_ptr<SDHomeGridView> weak = sharedAs<SDHomeGridView>();
    more_ = std::make_shared<Button>(Rect{0, 0, c, c});
    more_->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->moreTapped();
        },
        ControlEventTouchUpInside);
    auto icon = std::make_shared<ImageView>(Rect{(c - 30) / 2, (c - 53) / 2, 30, 30});
    icon->setImage(Image::named("3_更多"));
    more_->addSubview(icon);
    auto caption = std::make_shared<Label>(Rect{0, (c - 53) / 2 + 40, c, 13});
    caption->setText(localized("life_module_more"));
    caption->setTextAlignment(TextAlignment::Center);
    caption->setFont(Font::systemFontOfSize(13));
    caption->setTextColor(UIColorExtend::getColor("313131"));
    more_->addSubview(caption);
    moreBadge_ = std::make_shared<ImageView>(Rect{c - 24, 0, 24, 24});
    moreBadge_->setImage(Image::named("2_new"));
    moreBadge_->setHidden(true);
    more_->addSubview(moreBadge_);
    addSubview(more_);
    // The more tile goes in last and shares the layout of the modules, so code that walks items_
    // must expect an entry that is not a module tile.
    items_.push_back(more_);
}

void SDHomeGridView::layoutSubviews() {
    View::layoutSubviews();
    const double c = bounds().size.width / 4;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // A lifted tile keeps its scale; its place is set through the centre.
        const Rect place{double(i % 4) * c, double(i / 4) * c, c, c};
        items_[i]->setCenter(place.center());
        items_[i]->setBounds({0, 0, c, c});
    }
    const bool follow = separatorsFollowLayout();
    // Without the follow hook the lines are placed once after a fill and then left alone; with it
    // they are placed again at each layout.
    if (!shouldAdjustedSeparators_ && !follow) return;
    const double columnHeight = follow ? double(rowCount(long(models_.size()))) * c : bounds().size.height;
    for (std::size_t j = 0; j < rowLines_.size(); ++j) {
        rowLines_[j]->setFrame({0, double(j) * c, bounds().size.width, 0.5});
        rowLines_[j]->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
        if (follow) bringSubviewToFront(rowLines_[j]);
    }
    for (std::size_t j = 0; j < columnLines_.size(); ++j) {
        columnLines_[j]->setFrame({double(j) * c, 0, 0.5, columnHeight});
        columnLines_[j]->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
        if (follow) bringSubviewToFront(columnLines_[j]);
    }
    shouldAdjustedSeparators_ = false;
}

void SDHomeGridView::setMoreIsNewImageHidden(bool show) {
    // The badge is null before the first fill and in a grid without a more tile.
    if (moreBadge_) moreBadge_->setHidden(!show);
}

void SDHomeGridView::hiddenDeleteIcon() {
    auto pressed = currentPressedView_.lock();
    if (pressed && !pressed->hidenIcon()) pressed->setHidenIcon(true);
}

// Compares addresses, so it also finds the placeholder and the more tile. The result is -1 when
// the view is not in the list, as for a tile that is being dragged.
long SDHomeGridView::indexOf(const View* view) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == view) return long(i);
    return -1;
}

void SDHomeGridView::writeSequence(const std::string& moduleId, long position) {
    sqlite_.updataShenghuoDataSetModuleIdSetKeySetValue(Sqlite::kTable, moduleId, Sqlite::name(Sqlite::Column::Sequence),
                                                   std::to_string(position));
}

void SDHomeGridView::tileTapped(SDHomeGridViewListItemView& tile) {
    auto pressed = currentPressedView_.lock();
    if (pressed && !pressed->hidenIcon()) {
        pressed->setHidenIcon(true);  // the tap only ends the editing
        return;
    }
    // Checked before the write, so a module stays marked as new when nobody handles the tap.
    if (!respondsToSelect()) return;
    sqlite_.updataShenghuoDataSetModuleIdSetKeySetValue(Sqlite::kTable, tile.itemModel().moduleId,
                                                   Sqlite::name(Sqlite::Column::IsNew), "no");
    auto keep = sharedAs<SDHomeGridView>();
    // The index counts places in items_, which change with drops, not places in models_.
    selectItemAtIndex(indexOf(&tile));
}

bool SDHomeGridView::respondsToSelect() const {
    auto delegate = delegate_.lock();
    return delegate && delegate->respondsToSelectItemAtIndex();
}

void SDHomeGridView::selectItemAtIndex(long index) {
    if (auto delegate = delegate_.lock()) delegate->homeGrideViewSelectItemAtIndex(*this, index);
}

void SDHomeGridView::moreTapped() {
    moreBadge_->setHidden(true);
    auto keep = sharedAs<SDHomeGridView>();
    if (auto delegate = delegate_.lock()) delegate->homeGrideViewmoreItemButtonClicked(*this);
}

// The layout is forced inside the animation block so that the frame changes are animated; marking
// it as needed alone would put it off until after the block.
void SDHomeGridView::animateLayout(double duration, std::function<void(bool)> completion) {
    std::weak_ptr<SDHomeGridView> weak = sharedAs<SDHomeGridView>();
    ViewAnimation::animate(duration, 0, 0, [weak] {
        if (auto self = weak.lock()) {
            self->setNeedsLayout();
            self->layoutIfNeeded();
        }
    }, std::move(completion));
}

// Began lifts the tile and then runs on into the movement code, as later states do. The tile is
// out of items_ until the press ends, so layouts in between do not pull it back from the finger.
void SDHomeGridView::longPressed(SDHomeGridViewListItemView& tile, GestureRecognizer& g) {
    const Point p = g.locationInView(this);
    auto shared = std::static_pointer_cast<SDHomeGridViewListItemView>(tile.sharedView());
    const auto state = g.state();
    if (state == GestureRecognizerState::Began) {
        if (auto previous = currentPressedView_.lock(); previous && previous != shared) previous->setHidenIcon(true);
        currentPressedView_ = shared;
        // Taken before the tile is enlarged, so it can be compared with the resting frame after
        // the drop.
        currentPresssViewFrame_ = tile.frame();
        pressedStartIndex_ = indexOf(&tile);
        tile.setTransform(AffineTransform::scale(1.2, 1.2));
        tile.setHidenIcon(false);
        if (pressedStartIndex_ >= 0) items_[std::size_t(pressedStartIndex_)] = placeholderButton_;
        // Makes the first movement zero, so the tile does not jump to the finger.
        lastPoint_ = p;
        bringSubviewToFront(shared);
    }
    // Ignores events from a tile that is not the lifted one, and events that arrive when no gap is
    // open.
    if (currentPressedView_.lock() != shared || indexOf(placeholderButton_.get()) < 0) return;
    if (state == GestureRecognizerState::Cancelled || state == GestureRecognizerState::Failed) {
        // Back to where the press began, nothing written.
        items_.erase(items_.begin() + indexOf(placeholderButton_.get()));
        items_.insert(items_.begin() + std::min<long>(pressedStartIndex_, long(items_.size()) - 1), shared);
        tile.setTransform(AffineTransform::identity());
        tile.setHidenIcon(true);
        sendSubviewToBack(shared);
        setNeedsLayout();
        layoutIfNeeded();
        return;
    }

    const Point c = tile.center();
    // Moves by the finger's step since the last event: from (100, 100) to (110, 95) shifts the
    // centre by 10 and -5. The centre is used because the frame is affected by the scaling.
    tile.setCenter({c.x + p.x - lastPoint_.x, c.y + p.y - lastPoint_.y});
    lastPoint_ = p;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& entry = items_[i];
        // The more tile is passed over, so a module cannot be dropped in its place.
        if (entry == more_ || entry == shared || !entry->frame().contains(p)) continue;
        const long from = indexOf(placeholderButton_.get());
        if (from != long(i)) {
            // The gap takes the index of the tile under the finger. With the gap at 1 and the
            // finger on index 3, A _ B C D becomes A B C _ D; from 3 to 1, A B C _ D becomes A _ B
            // C D.
            items_.erase(items_.begin() + from);
            items_.insert(items_.begin() + long(i), placeholderButton_);
            animateLayout(0.5);
        }
        // The list may just have been changed, so the search must not go on.
        break;
    }

    if (state != GestureRecognizerState::Ended) return;
    items_[std::size_t(indexOf(placeholderButton_.get()))] = shared;
    sendSubviewToBack(shared);
    const long offset = dropSequenceOffset();
    // The cast leaves out the more tile. Each module is renumbered, not just the moved one, from
    // the offset upwards.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (auto t = std::dynamic_pointer_cast<SDHomeGridViewListItemView>(items_[i]))
            writeSequence(t->itemModel().moduleId, long(i) + offset);
    saveItemsSettingCache();
    std::weak_ptr<SDHomeGridViewListItemView> weakTile = shared;
    const Rect started = currentPresssViewFrame_;
    std::weak_ptr<SDHomeGridView> weak = sharedAs<SDHomeGridView>();
    ViewAnimation::animate(
        0.4, 0, 0,
        [weak, weakTile] {
            auto self = weak.lock();
            auto t = weakTile.lock();
            if (!self || !t) return;
            // The scale is removed here, before the completion compares frames; an enlarged tile
            // would never match its starting frame.
            t->setTransform(AffineTransform::identity());
            self->setNeedsLayout();
            self->layoutIfNeeded();
        },
        [weakTile, started](bool) {
            // Dropped elsewhere: editing ends; back in its place: the minus icon stays.
            if (auto t = weakTile.lock(); t && t->frame() != started) t->setHidenIcon(true);
        });
}

void SDHomeGridView::hide(SDHomeGridViewListItemView& tile) {
    auto keep = sharedAs<SDHomeGridView>();
    // Copied because the tile may be gone after it leaves the list and its superview, while the id
    // is needed for the writes below.
    const std::string id = tile.itemModel().moduleId;
    const long at = indexOf(&tile);
    if (at >= 0) items_.erase(items_.begin() + at);
    tile.removeFromSuperview();

    // Positions as stored before this hide (a drop may have moved them since the fill).
    allModels_ = sqlite_.getShenghuoData(Sqlite::kTable).value_or(Value::array());
    const long count = long(allModels_.size());
    long position = -1;
    for (long i = 0; i < count; ++i)
        if (Sqlite::rowText(allModels_[std::size_t(i)], Sqlite::Column::ModuleId) == id) position = i;
    // The hidden module goes to the end. With 6 rows and the module at index 2, it gets 5, and
    // rows 3, 4 and 5 move up to 2, 3 and 4.
    writeSequence(id, count - 1);
    sqlite_.updataShenghuoDataSetModuleIdSetKeySetValue(Sqlite::kTable, id, Sqlite::name(Sqlite::Column::Desktop), "no");
    if (position >= 0)
        for (long i = position + 1; i < count; ++i)
            writeSequence(Sqlite::rowText(allModels_[std::size_t(i)], Sqlite::Column::ModuleId), i - 1);
    saveItemsSettingCache();
    animateLayout(0.4);
    if (auto delegate = delegate_.lock()) delegate->homeGrideViewDidDeleteItems(*this);
}

void SDHomeGridView::saveItemsSettingCache() { itemsChanged(); }

void SDHomeGridView::itemsChanged() {
    auto delegate = delegate_.lock();
    // When the delegate does not respond, the method ends here and allModels_ is not reloaded.
    if (!delegate || !delegate->respondsToDidChangeItems()) return;
    delegate->homeGrideViewDidChangeItems(*this);
    // Read after the delegate call, so changes the delegate makes to the cache are included.
    allModels_ = sqlite_.getShenghuoData(Sqlite::kTable).value_or(Value::array());
}
