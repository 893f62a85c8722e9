#pragma once
// The base of the merchant section cells: the band under each section, the
// optional background picture, the section's items in display order ("sort"
// ascending) and the delegate that hears taps. Lengths are on a 750-unit grid
// over the screen width taken at creation (`unit`). Cells are made with
// make<T>(), which builds their views once the cell has its shared owner.
#include <memory>
#include <string>
#include <vector>

#include "features/merchants/SectionTypeClickDelegate.h"
#include "platform/ui/TableViewCell.h"

class EMAsyncImageView;
namespace platform {
class Control;
}

class SectionTypeBaseTableViewCell : public platform::TableViewCell {
public:
    template <class T>
    static std::shared_ptr<T> make() {
        auto cell = std::make_shared<T>();
        static_cast<SectionTypeBaseTableViewCell&>(*cell).buildViews();
        return cell;
    }
    explicit SectionTypeBaseTableViewCell(const std::string& reuseIdentifier);
    ~SectionTypeBaseTableViewCell() override;

    virtual int sectionType() const = 0;

    std::shared_ptr<SectionTypeClickDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SectionTypeClickDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<platform::View>& separateView() const { return separateView_; }
    const std::shared_ptr<EMAsyncImageView>& bacImageview() const { return bacImageview_; }
    int width() const { return width_; }
    const std::vector<MerchantModel>& modelArray() const { return modelArray_; }
    const MerchantSection& currentDict() const { return currentDict_; }

    // The common parts: record, band, background, sorted items, layout.
    virtual void updateCellData(const MerchantSection& record);
    void changeSeparateViewFrame(const std::string& borderType);
    void layoutSubviews() override;
    void buttonTouch(platform::Control& sender);
    virtual void startScrollTimer() {}
    virtual void stopScrollTimer() {}

    // k units of the grid over width w, in whole points.
    static int units(int w, int k) { return w * k / 750; }
    int unit(int k) const { return units(width_, k); }
    // The band under a section of that border type.
    static int borderHeight(int w, const std::string& borderType);
    // The section's items sorted by "sort" (stable; a missing one counts as 0),
    // with the position each had in the list as received.
    struct SortedItems {
        std::vector<MerchantModel> items;
        std::vector<std::size_t> received;
    };
    static SortedItems sortedBySort(const google::protobuf::RepeatedPtrField<MerchantModel>& list);

protected:
    // Views of the concrete cell; called once, after the base's.
    virtual void buildViews();
    // The background over the content and the band right under it.
    void layoutContent(double contentHeight);
    // The received position of the item shown at sorted position `i`; past
    // the items, `i` itself (which the tab finds outside the list).
    unsigned long receivedIndex(std::size_t sortedPosition) const;
    void reportItem(unsigned long receivedPosition);
    void reportSorted(std::size_t sortedPosition) { reportItem(receivedIndex(sortedPosition)); }
    // The non-empty "imgUrl" texts of the sorted items; `shown` gets their sorted positions.
    std::vector<std::string> nonEmptyImgUrls(std::vector<std::size_t>& shown) const;
    // The item behind the 1-based `position` among those shown.
    void reportShown(std::size_t position, const std::vector<std::size_t>& shown);
    // A button of the cell reporting the item at the sorted position of its tag.
    void tileClicked(platform::Control& sender);
    template <class T>
    std::weak_ptr<T> weakCell() {
        return std::weak_ptr<T>(sharedAs<T>());
    }

private:
    std::weak_ptr<SectionTypeClickDelegate> delegate_;
    std::shared_ptr<platform::View> separateView_;
    std::shared_ptr<EMAsyncImageView> bacImageview_;
    int width_ = 0;
    std::vector<MerchantModel> modelArray_;
    std::vector<std::size_t> received_;
    MerchantSection currentDict_;
};
