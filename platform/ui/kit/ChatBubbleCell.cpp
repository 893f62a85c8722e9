/*
 * Lays out a chat line from its text, author and avatar image, measuring the text first and
 * fitting the bubble round it. The work is done in layoutSubviews, which asks the data source for
 * the inset. Both the data source and the delegate are addressed by index path, which the cell
 * finds by walking up to its table.
 */
#include "platform/ui/kit/ChatBubbleCell.h"

#include <algorithm>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextLayout.h"

namespace platform {

namespace {
const Color kBubbleColors[2] = {Color::rgb(162, 216, 247), Color::rgb(229, 229, 234)};
}

ChatBubbleCell::ChatBubbleCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    bubble_ = std::make_shared<View>(Rect{});
    bubble_->layer()->setCornerRadius(12);
    bubble_->setBackgroundColor(kBubbleColors[0]);
    // Placed at the back so that the text label is drawn over the bubble.
    contentView()->insertSubviewAtIndex(bubble_, 0);
    nameLabel_ = std::make_shared<Label>(Rect{});
    nameLabel_->setFont(Font::systemFontOfSize(11));
    nameLabel_->setTextColor(Color::darkGray());
    contentView()->addSubview(nameLabel_);
    textLabel()->setNumberOfLines(0);
}

// For a table 320 wide, an inset of 50 and an avatar this gives 320 - 50 - 30 - 58 = 182; it never
// goes below 0.
double ChatBubbleCell::textWidth(double tableWidth, double minInset, bool withAvatar) {
    double w = tableWidth - minInset - kBubblePadding;
    if (withAvatar) w -= kAvatarSize + kAvatarGap;
    return std::max(0.0, w);
}

void ChatBubbleCell::setBubbleColor(int index) {
    bubbleColor_ = index == 0 ? 0 : 1;
    bubble_->setBackgroundColor(kBubbleColors[bubbleColor_]);
}

// Gives nothing while the cell is in no table; the inset then stays at its default and avatar taps
// go unreported.
std::optional<IndexPath> ChatBubbleCell::indexPath() const {
    for (auto* v = superview().get(); v; v = v->superview().get())
        if (auto* table = dynamic_cast<TableView*>(v)) return table->indexPathForCell(*this);
    return std::nullopt;
}

void ChatBubbleCell::avatarTapped() {
    auto path = indexPath();
    if (auto d = delegate_.lock(); d && path) d->tappedImageOfCellAtIndexPath(*this, *path);
}

void ChatBubbleCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // Installed once, at the first layout, because no shared_ptr owns the cell yet in its
    // constructor. The block holds the cell weakly, since the cell's own image view keeps the
    // recognizer.
    if (!tapInstalled_) {
        tapInstalled_ = true;
        std::weak_ptr<ChatBubbleCell> weak = std::dynamic_pointer_cast<ChatBubbleCell>(sharedView());
        imageView()->setUserInteractionEnabled(true);
        imageView()->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer&) {
            if (auto self = weak.lock()) self->avatarTapped();
        }));
    }
    double width = bounds().width();
    double minInset = 50;
    if (auto source = dataSource_.lock())
        if (auto path = indexPath()) minInset = source->minInsetForCellAtIndexPath(*this, *path);
    bool withAvatar = imageView()->image() != nullptr;
    double limit = textWidth(width, minInset, withAvatar);
    Size text = TextLayout::sizeWithFontConstrainedToSize(textLabel()->text(), textLabel()->font(), Size{limit, 0});
    double bubbleWidth = text.width + kBubblePadding;
    double bubbleHeight = text.height + 10;
    bool own = author_ == ChatBubbleAuthor::Own;
    double avatarX = own ? width - kAvatarSize : 0;
    imageView()->setFrame(withAvatar ? Rect{avatarX, 0, kAvatarSize, kAvatarSize} : Rect{});
    double side = withAvatar ? kAvatarSize + kAvatarGap : 0;
    // An own line in a cell 320 wide, with an avatar and text 100 wide, has a bubble of 130 at 320
    // - 58 - 130 = 132, and its text starts at 147. The same line from another author has its
    // bubble at 58.
    double bubbleX = own ? width - side - bubbleWidth : side;
    nameLabel_->setFrame(Rect{bubbleX, 0, bubbleWidth, kNameHeight});
    nameLabel_->setTextAlignment(own ? TextAlignment::Right : TextAlignment::Left);
    bubble_->setFrame(Rect{bubbleX, kNameHeight, bubbleWidth, bubbleHeight});
    textLabel()->setFrame(Rect{bubbleX + kBubblePadding / 2, kNameHeight + 5, text.width, text.height});
}

}  // namespace platform
