/*
 * Holds one row's views and state and exposes them to the table and the data source. Changes made
 * through the setters become visible in layoutSubviews(), and the table reacts to the editing
 * controls through callbacks it supplies. Subclasses extend the virtual animated setters and
 * prepareForReuse(), and should call the base versions to keep the state here correct.
 */
#pragma once
// A table row: a content view with the text label, detail label and image
// view laid out by the cell style, an accessory, selection and the delete
// confirmation of swipe-to-delete. Cells are reused by identifier.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
public:
    // Style and identifier have no setters, so both stay fixed for the cell's life, and a reused
    // cell keeps its style.
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});
    const char* className() const override { return "TableViewCell"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    TableViewCellStyle style() const { return style_; }
    std::shared_ptr<View> contentView() const { return contentView_; }
    std::shared_ptr<Label> textLabel() const { return textLabel_; }
    std::shared_ptr<Label> detailTextLabel() const { return detailTextLabel_; }
    std::shared_ptr<ImageView> imageView() const { return imageView_; }
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> v);
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> v) { selectedBackgroundView_ = std::move(v), setNeedsLayout(); }

    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType t) { accessoryType_ = t, setNeedsLayout(); }
    std::shared_ptr<View> accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> v);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets e) { separatorInset_ = e; }
    long indentationLevel() const { return indentation_; }
    void setIndentationLevel(long l) { indentation_ = l, setNeedsLayout(); }

    bool isSelected() const { return selected_; }
    // Not virtual: it forwards to the animated form, so a subclass overrides that one method and
    // catches both calls. Highlighting works the same way.
    void setSelected(bool s) { setSelectedAnimated(s, false); }
    virtual void setSelectedAnimated(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h) { setHighlightedAnimated(h, false); }
    virtual void setHighlightedAnimated(bool highlighted, bool animated);
    bool isEditing() const { return editing_; }
    virtual void setEditingAnimated(bool editing, bool animated);
    // The button's existence is the state itself, so there is no separate flag to keep in step.
    bool showingDeleteConfirmation() const { return deleteButton_ != nullptr; }
    // Swipe-to-delete: shows the red button; its tap runs `onDelete`.
    void showDeleteConfirmation(const std::string& title, std::function<void()> onDelete);
    void hideDeleteConfirmation();

    // The round delete control in editing mode; the table sets what it does.
    std::function<void()> onEditingControl;
    // Null until the cell first enters editing; afterwards it remains, even while detached.
    std::shared_ptr<Button> editingControl() const { return editingControl_; }

    // Before the cell is handed out again.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    std::string outlineState() const override;

private:
    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    // The constructor sets only the content view. The other three are null until supplied, so code
    // must check them before use.
    std::shared_ptr<View> contentView_, backgroundView_, selectedBackgroundView_, accessoryView_;
    // The built-in mark is separate from accessoryView_, so setting a custom view and clearing it
    // again loses nothing.
    std::shared_ptr<Label> textLabel_, detailTextLabel_, accessoryMark_;
    std::shared_ptr<ImageView> imageView_;
    // These have different lifetimes: the first is dropped whenever the confirmation is hidden,
    // the second is kept for the next edit.
    std::shared_ptr<Button> deleteButton_, editingControl_;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    // Counted in levels, not points: each adds 10 to the left margin of 15, so level 2 starts
    // content at 35.
    long indentation_ = 0;
    bool selected_ = false, highlighted_ = false, editing_ = false;
};

using TableViewCellPtr = std::shared_ptr<TableViewCell>;

}  // namespace platform
