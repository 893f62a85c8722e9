#pragma once
// The life tab's module grid: square tiles four to a row, then a more tile.
// A long press lifts a tile: it follows the finger, can be dropped in another
// tile's place (the cache gets the new order at once) and shows a minus icon
// that moves the module to the more list. Every change is written to the
// module cache and reported to the delegate. The add-module page's grid
// shares the tiles, taps and dragging and differs through the hooks below.
#include <memory>
#include <vector>

#include "features/life-home/grid/SDHomeGridItemModel.h"
#include "features/life-home/home/Sqlite.h"
#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

class SDHomeGridView;
class SDHomeGridViewListItemView;
namespace platform {
class Button;
class GestureRecognizer;
class ImageView;
}  // namespace platform

class SDHomeGridViewDeleate {
public:
    virtual ~SDHomeGridViewDeleate() = default;
    // A module tile was tapped (its isNew is already "no" in the cache).
    virtual bool respondsToSelectItemAtIndex() const { return false; }
    virtual void homeGrideViewSelectItemAtIndex(SDHomeGridView&, long) {}
    virtual void homeGrideViewmoreItemButtonClicked(SDHomeGridView&) {}
    // The grid rewrote the order in the cache.
    virtual bool respondsToDidChangeItems() const { return false; }
    virtual void homeGrideViewDidChangeItems(SDHomeGridView&) {}
    // A module went to the more list.
    virtual void homeGrideViewDidDeleteItems(SDHomeGridView&) {}
};

class SDHomeGridView : public platform::View {
public:
    static std::shared_ptr<SDHomeGridView> make(const platform::Rect& frame = {});
    explicit SDHomeGridView(const platform::Rect& frame);
    ~SDHomeGridView() override;
    const char* className() const override { return "SDHomeGridView"; }

    void setGridViewDelegate(std::weak_ptr<SDHomeGridViewDeleate> d) { delegate_ = std::move(d); }
    // Fills the grid once; set the frame first (the tiles take a quarter of its width).
    void setGridModelsArray(std::vector<SDHomeGridItemModel> models);
    const std::vector<SDHomeGridItemModel>& gridModelsArray() const { return models_; }
    const platform::Value& allModelsArray() const { return allModels_; }
    // True shows the more tile's new badge.
    void setMoreIsNewImageHidden(bool show);
    void hiddenDeleteIcon();
    void saveItemsSettingCache();
    static long rowCountWithItemsCount(long count) { return (count + 4) / 4; }

    void layoutSubviews() override;

    const std::vector<std::shared_ptr<platform::View>>& itemsArray() const { return items_; }
    const std::vector<std::shared_ptr<platform::View>>& rowSeparatorsArray() const { return rowLines_; }
    const std::vector<std::shared_ptr<platform::View>>& columnSeparatorsArray() const { return columnLines_; }
    const std::shared_ptr<platform::Button>& moreItemButton() const { return more_; }
    const std::shared_ptr<platform::ImageView>& isNewMoreImage() const { return moreBadge_; }

protected:
    // ---- where a grid differs ----
    virtual const char* cornerImageName() const { return "2_删除"; }
    virtual bool hasMoreTile() const { return true; }
    virtual long rowCount(long count) const { return rowCountWithItemsCount(count); }
    // The corner icon's action on a tile: here the module goes to the more list.
    virtual void iconTapped(SDHomeGridViewListItemView& tile) { hide(tile); }
    virtual bool respondsToSelect() const;
    virtual void selectItemAtIndex(long index);
    // The cache's order or flags changed.
    virtual void itemsChanged();
    // Added to a tile's index for the "sequence" written at a drop.
    virtual long dropSequenceOffset() { return 0; }
    // Separators placed at every layout, in front of the tiles, as tall as the rows.
    virtual bool separatorsFollowLayout() const { return false; }

    long indexOf(const platform::View* view) const;
    void animateLayout(double duration, std::function<void(bool)> completion = {});
    void writeSequence(const std::string& moduleId, long position);
    std::shared_ptr<SDHomeGridViewListItemView> currentPressedView() const { return currentPressedView_.lock(); }
    std::vector<std::shared_ptr<platform::View>>& items() { return items_; }
    Sqlite& sqlite() { return sqlite_; }

private:
    void tileTapped(SDHomeGridViewListItemView& tile);
    void moreTapped();
    void longPressed(SDHomeGridViewListItemView& tile, platform::GestureRecognizer& g);
    void hide(SDHomeGridViewListItemView& tile);
    void addMoreTile(double side);

    std::weak_ptr<SDHomeGridViewDeleate> delegate_;
    std::vector<SDHomeGridItemModel> models_;
    platform::Value allModels_ = platform::Value::array();
    std::vector<std::shared_ptr<platform::View>> items_, rowLines_, columnLines_;
    bool shouldAdjustedSeparators_ = false;
    platform::Point lastPoint_;
    std::shared_ptr<platform::Button> placeholderButton_, more_;
    std::shared_ptr<platform::ImageView> moreBadge_;
    std::weak_ptr<SDHomeGridViewListItemView> currentPressedView_;
    platform::Rect currentPresssViewFrame_;
    long pressedStartIndex_ = -1;
    Sqlite sqlite_;
};
