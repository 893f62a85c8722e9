#pragma once
// The add-module page's grid: the hidden modules in the home grid's tiles,
// without a more tile, with a plus icon that puts the module back on the
// home grid while it holds fewer than eleven. Drops write the order after
// the home grid's modules.
#include <memory>

#include "app/widgets/PelixAlertView.h"
#include "features/life-home/grid/SDHomeGridView.h"

class SDAddItemGridView;

class SDAddGridViewDeleate {
public:
    virtual ~SDAddGridViewDeleate() = default;
    virtual bool respondsToSelectItemAtIndex() const { return false; }
    virtual void addGrideViewSelectItemAtIndex(SDAddItemGridView&, long) {}
    // The grid rewrote the order in the cache (after a drop and after an add).
    virtual void addGrideViewDidChangeItems(SDAddItemGridView&) {}
    // A module went to the home grid.
    virtual void addGrideViewDeleteDidChangeItems(SDAddItemGridView&) {}
};

class SDAddItemGridView : public SDHomeGridView, public PelixAlertDeleate {
public:
    static constexpr long kDesktopLimit = 11;

    static std::shared_ptr<SDAddItemGridView> make(const platform::Rect& frame = {});
    using SDHomeGridView::SDHomeGridView;
    const char* className() const override { return "SDAddItemGridView"; }

    void setGridViewDelegate(std::weak_ptr<SDAddGridViewDeleate> d) { addDelegate_ = std::move(d); }
    static long rowCountWithItemsCount(long count) { return (count + 3) / 4; }
    void clickAtSureBtn(PelixAlertView& alert) override;
    const std::shared_ptr<PelixAlertView>& addAlert() const { return addAlert_; }

protected:
    const char* cornerImageName() const override { return "2_添加"; }
    bool hasMoreTile() const override { return false; }
    long rowCount(long count) const override { return rowCountWithItemsCount(count); }
    void iconTapped(SDHomeGridViewListItemView& tile) override;
    bool respondsToSelect() const override;
    void selectItemAtIndex(long index) override;
    void itemsChanged() override;
    long dropSequenceOffset() override;
    bool separatorsFollowLayout() const override { return true; }

private:
    long desktopCount();

    std::weak_ptr<SDAddGridViewDeleate> addDelegate_;
    std::shared_ptr<PelixAlertView> addAlert_;
};
