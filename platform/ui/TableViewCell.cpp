/*
 * Builds the cell's labels and image view once, then works from recorded state: most setters store
 * a value and call setNeedsLayout(), and layoutSubviews() turns the lot into frames, colours and
 * attached or detached views. The delete button exists only while it is shown, whereas the editing
 * control is made on first use and kept. Before a cell serves another row, prepareForReuse()
 * clears selection, highlight and delete button.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

namespace platform {

namespace {
// The disclosure mark's grey: dark enough to read at 3:1 on white and on the
// grey of a selected row.
const Color kDisclosureColour = Color::rgb(118, 118, 118);
}  // namespace

// Both labels and the image view are created for every style, so their accessors don't return
// null. The accessory mark is created but not attached; layoutSubviews() adds it when the
// accessory type calls for it.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, 44}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    contentView_ = std::make_shared<View>(bounds());
    addSubview(contentView_);
    imageView_ = std::make_shared<ImageView>();
    textLabel_ = std::make_shared<Label>();
    textLabel_->setFont(Font::systemFontOfSize(style == TableViewCellStyle::Subtitle ? 18 : 17));
    detailTextLabel_ = std::make_shared<Label>();
    detailTextLabel_->setFont(Font::systemFontOfSize(style == TableViewCellStyle::Subtitle ? 12 : 17));
    detailTextLabel_->setTextColor(style == TableViewCellStyle::Value1 ? Color::gray() : Color::black());
    // Has to follow the general font setup above, because it replaces both fonts.
    if (style == TableViewCellStyle::Value2) {
        textLabel_->setFont(Font::boldSystemFontOfSize(12));
        textLabel_->setTextColor(Color::systemBlue());
        textLabel_->setTextAlignment(TextAlignment::Right);
        detailTextLabel_->setFont(Font::boldSystemFontOfSize(15));
    }
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    contentView_->addSubview(detailTextLabel_);
    accessoryMark_ = std::make_shared<Label>();
    accessoryMark_->setTextColor(kDisclosureColour);
    accessoryMark_->setTextAlignment(TextAlignment::Center);
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(v);
    // Index 0 puts it behind the content view and every other subview.
    if (backgroundView_) insertSubviewAtIndex(backgroundView_, 0);
    setNeedsLayout();
}

// The new view is not attached here: layoutSubviews() positions and adds it. Passing null lets the
// built-in mark for the accessory type show again.
void TableViewCell::setAccessoryView(std::shared_ptr<View> v) {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(v);
    setNeedsLayout();
}

void TableViewCell::setSelectedAnimated(bool s, bool) {
    selected_ = s;
    setNeedsLayout();
}

// The labels learn of the highlight at once, while the background follows at the next layout.
void TableViewCell::setHighlightedAnimated(bool h, bool) {
    highlighted_ = h;
    textLabel_->setHighlighted(h);
    detailTextLabel_->setHighlighted(h);
    setNeedsLayout();
}

void TableViewCell::setEditingAnimated(bool e, bool) {
    editing_ = e;
    if (!e) hideDeleteConfirmation();
    // Created on first entry into editing and reused later, so the tap handler is registered only
    // once.
    if (e && !editingControl_) {
        editingControl_ = std::make_shared<Button>();
        editingControl_->setTitleForState("\xE2\x8A\x96");  // a circled minus
        editingControl_->setTitleColorForState(Color::rgb(255, 59, 48));
        editingControl_->titleLabel()->setFont(Font::systemFontOfSize(22));
        editingControl_->setAccessibilityLabel("Delete row");
        // Reads onEditingControl at tap time, so the callback may be set or replaced after the
        // control exists. Capturing a shared pointer instead would make cell and button keep each
        // other alive.
        editingControl_->addTargetActionForControlEvents([this](Control&) {
            if (onEditingControl) onEditingControl();
        }, ControlEventTouchUpInside);
    }
    if (editingControl_) {
        if (e) addSubview(editingControl_);
        else editingControl_->removeFromSuperview();
    }
    setNeedsLayout();
}

void TableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> onDelete) {
    // A second call thus replaces the button instead of stacking another on top.
    hideDeleteConfirmation();
    deleteButton_ = std::make_shared<Button>();
    deleteButton_->setTitleForState(title);
    deleteButton_->titleLabel()->setFont(Font::systemFontOfSize(17));
    // The system's red a shade darker, so that its white word reads at 4.5:1.
    deleteButton_->setBackgroundColor(Color::rgb(215, 0, 21));
    // Copies the callback, since the parameter is gone when the tap comes. The tap doesn't hide
    // the button itself; that is left to the callback.
    deleteButton_->addTargetActionForControlEvents([onDelete](Control&) {
        if (onDelete) onDelete();
    }, ControlEventTouchUpInside);
    addSubview(deleteButton_);
    setNeedsLayout();
}

void TableViewCell::hideDeleteConfirmation() {
    if (deleteButton_) deleteButton_->removeFromSuperview();
    deleteButton_.reset();
    setNeedsLayout();
}

// Text, image, accessory and editing state survive, so whoever hands out the cell must set them
// again for the new row.
void TableViewCell::prepareForReuse() {
    hideDeleteConfirmation();
    setSelected(false);
    setHighlighted(false);
}

// Order matters: accessory and delete button are measured first because they determine the content
// view's frame, and the labels are then placed inside it. A 320-wide cell with the built-in mark
// puts it at x 285, leaving a 285-wide content view and, for the Default style, a text label 270
// wide from x 15.
void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    double accessoryWidth = 0;
    std::shared_ptr<View> accessory = accessoryView_;
    if (!accessory && accessoryType_ != TableViewCellAccessoryType::None) {
        accessoryMark_->setText(accessoryType_ == TableViewCellAccessoryType::Checkmark ? "\xE2\x9C\x93" : "\xE2\x80\xBA");
        accessoryMark_->setFont(Font::systemFontOfSize(accessoryType_ == TableViewCellAccessoryType::Checkmark ? 17 : 24));
        accessoryMark_->setTextColor(accessoryType_ == TableViewCellAccessoryType::Checkmark ? tintColor() : kDisclosureColour);
        accessoryMark_->setFrame({0, 0, 20, b.height()});
        accessory = accessoryMark_;
    }
    if (accessoryMark_ != accessory && accessoryMark_->superview()) accessoryMark_->removeFromSuperview();
    if (accessory) {
        Rect f = accessory->frame();
        // A view without a size gets a width of 20 and the full cell height. Height is capped at
        // the cell's: a 30 by 60 view in a 320 by 44 cell becomes 30 by 44 at x 275.
        double w = f.width() > 0 ? f.width() : 20, h = f.height() > 0 ? std::min(f.height(), b.height()) : b.height();
        accessory->setFrame({b.width() - 15 - w, (b.height() - h) / 2, w, h});
        if (accessory->superview().get() != this) addSubview(accessory);
        accessoryWidth = w + 15;
    }
    // The 38 is the editing control's left edge, 4, plus its width, 34.
    double editIndent = editing_ ? 38 : 0;
    double deleteWidth = 0;
    if (deleteButton_) {
        // At least 74 wide: a title of 34 gives 64 and is raised to 74, while a title of 60 gives
        // 90.
        deleteWidth = std::max(74.0, deleteButton_->sizeThatFits({}).width + 30);
        deleteButton_->setFrame({b.width() - deleteWidth, 0, deleteWidth, b.height()});
        // In front because it overlaps the accessory, which does not slide aside.
        bringSubviewToFront(deleteButton_);
    }
    // The content slides left without shrinking for the button. At width 320 with a 74-wide button
    // and no accessory it spans -74 to 246, exactly where the button begins.
    contentView_->setFrame({editIndent - (deleteButton_ ? deleteWidth : 0), 0,
                            std::max(0.0, b.width() - accessoryWidth - editIndent), b.height()});
    if (backgroundView_) backgroundView_->setFrame(b);
    if (editing_ && editingControl_) {
        editingControl_->setFrame({4, 0, 34, b.height()});
        bringSubviewToFront(editingControl_);
    }
    bool showSelected = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (selectedBackgroundView_) {
        if (showSelected) {
            selectedBackgroundView_->setFrame(b);
            // Placed directly under the content view, so it covers the background view but not the
            // text.
            if (selectedBackgroundView_->superview().get() != this) insertSubviewBelowSubview(selectedBackgroundView_, contentView_);
        } else if (selectedBackgroundView_->superview()) {
            selectedBackgroundView_->removeFromSuperview();
        }
    }
    // Written to the layer and not through setBackgroundColor(), so the cell's own colour is still
    // there to restore once the selection ends.
    layer()->setBackgroundColor(showSelected && !selectedBackgroundView_ ? Color::rgb(217, 217, 217)
                                                                        : (backgroundColor() ? *backgroundColor() : Color::clear()));

    Rect c = contentView_->bounds();
    double x = 15 + indentation_ * 10;
    if (auto img = imageView_->image()) {
        Size s = img->size();
        // Images shrink to fit but are never enlarged. A 60 by 88 image in a 44-high cell becomes
        // 30 by 44, and unindented text then starts at 60. The lower bound of 1 avoids dividing by
        // a zero height.
        double h = std::min(s.height, c.height());
        imageView_->setFrame({x, (c.height() - h) / 2, s.width * (h / std::max(1.0, s.height)), h});
        x = imageView_->frame().maxX() + 15;
    } else {
        imageView_->setFrame({});
    }
    // With an accessory the content view already stops short of it, so no further right margin is
    // taken.
    double right = c.width() - (accessory ? 0 : 15);
    Size ts = textLabel_->sizeThatFits({});
    Size ds = detailTextLabel_->sizeThatFits({});
    bool hasDetail = style_ != TableViewCellStyle::Default && !detailTextLabel_->text().empty();
    detailTextLabel_->setHidden(!hasDetail);
    switch (style_) {
        case TableViewCellStyle::Default:
            textLabel_->setFrame({x, 0, std::max(0.0, right - x), c.height()});
            break;
        case TableViewCellStyle::Value1: {
            // The detail is served first and the title gets the rest, less a gap of 8. With x 15,
            // right 305 and a detail 80 wide, the title may take up to 202.
            double dw = std::min(ds.width, std::max(0.0, right - x));
            detailTextLabel_->setFrame({right - dw, 0, dw, c.height()});
            textLabel_->setFrame({x, 0, std::max(0.0, std::min(ts.width, right - dw - 8 - x)), c.height()});
            break;
        }
        case TableViewCellStyle::Value2:
            // A fixed title column of 67 plus a gap of 6 lines up the details across rows,
            // whatever the title lengths.
            textLabel_->setFrame({x, 0, 67, c.height()});
            detailTextLabel_->setFrame({x + 73, 0, std::max(0.0, right - x - 73), c.height()});
            break;
        case TableViewCellStyle::Subtitle: {
            // Centres both lines as one block; without a detail the title is centred alone.
            // Heights of 22 and 15 in a 44-high cell put the title at 3.5 and the detail at 25.5.
            double total = ts.height + (hasDetail ? ds.height : 0);
            double y = (c.height() - total) / 2;
            textLabel_->setFrame({x, y, std::max(0.0, right - x), ts.height});
            detailTextLabel_->setFrame({x, y + ts.height, std::max(0.0, right - x), ds.height});
            break;
        }
    }
}

// Gives "selected deleting" when both apply and an empty string when neither does.
std::string TableViewCell::outlineState() const {
    std::string s;
    if (selected_) s = "selected";
    if (deleteButton_) s += s.empty() ? "deleting" : " deleting";
    return s;
}

}  // namespace platform
