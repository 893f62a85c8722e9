/*
 * Defines the views that a collection view reuses: a base that carries the reuse identifier and a
 * reset hook, and a cell that adds layered subviews and two state flags. The flag setters store
 * the value and ask for a layout, and the next layout pass shows or hides the selected background.
 */
#pragma once
// Reusable views of collection views: cells (with a content view and
// selection) and supplementary views such as section headers.
#include <string>

#include "platform/ui/View.h"

namespace platform {

// Layouts, attributes and factory keys carry kinds as strings and compare them by content, so
// changing this text changes the keys built from it.
inline constexpr const char* CollectionElementKindSectionHeader = "UICollectionElementKindSectionHeader";
inline constexpr const char* CollectionElementKindSectionFooter = "UICollectionElementKindSectionFooter";

class CollectionReusableView : public View {
public:
    explicit CollectionReusableView(std::string reuseIdentifier = {}) : reuseIdentifier_(std::move(reuseIdentifier)) {}
    const char* className() const override { return "CollectionReusableView"; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    void setReuseIdentifier(std::string id) { reuseIdentifier_ = std::move(id); }
    // Hook for clearing what the last use left behind; the base has nothing to clear.
    virtual void prepareForReuse() {}

private:
    std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
public:
    explicit CollectionViewCell(std::string reuseIdentifier = {});
    const char* className() const override { return "CollectionViewCell"; }
    std::shared_ptr<View> contentView() const { return contentView_; }
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> v) { selectedBackgroundView_ = std::move(v), setNeedsLayout(); }
    bool isSelected() const { return selected_; }
    // Virtual so that subclasses can restyle themselves; an override should call this one, or the
    // flag and the selected background fall out of step.
    virtual void setSelected(bool s) { selected_ = s, setNeedsLayout(); }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h) { highlighted_ = h, setNeedsLayout(); }
    void prepareForReuse() override;
    void layoutSubviews() override;
    // Reports selection alone; a cell that is merely highlighted gives an empty string.
    std::string outlineState() const override { return selected_ ? "selected" : ""; }

private:
    // contentView_ is made in the constructor and has no setter, so layout uses it unchecked; the
    // other two may be null.
    std::shared_ptr<View> contentView_, backgroundView_, selectedBackgroundView_;
    bool selected_ = false, highlighted_ = false;
};

using CollectionViewCellPtr = std::shared_ptr<CollectionViewCell>;

}  // namespace platform
