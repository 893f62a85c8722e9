/*
 * Shows a list of button titles as a sheet at the bottom of an overlay window and reports the
 * choice to a delegate. A button's index is its place in titles_, and layoutSubviews makes the
 * Button objects to match. Taps on a button and on the dimmed screen both end in
 * dismissWithClickedButtonIndexAnimated, which closes the window and takes the sheet off the list
 * of shown sheets. That list holds strong references, so a sheet on screen lives on when its
 * creator lets go of it.
 */
#include "platform/ui/ActionSheet.h"

#include <algorithm>

#include "platform/ui/OverlayWindow.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform {
namespace {
std::vector<std::shared_ptr<ActionSheet>>& shownSheets() {
    static std::vector<std::shared_ptr<ActionSheet>> v;
    return v;
}
constexpr double RowHeight = 57, Margin = 8;
}  // namespace

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), delegate_(std::move(delegate)) {
    // The order of the pushes fixes the indexes: destructive "Delete", others "Copy" and "Move"
    // and cancel "Cancel" become 0, 1, 2 and 3.
    if (destructiveButtonTitle) {
        destructiveIndex_ = 0;
        titles_.push_back(*destructiveButtonTitle);
    }
    for (auto& t : otherButtonTitles) titles_.push_back(t);
    if (cancelButtonTitle) {
        cancelIndex_ = static_cast<long>(titles_.size());
        titles_.push_back(*cancelButtonTitle);
    }
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFontOfSize(13));
    titleLabel_->setTextColor(Color::gray());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
}

// A button added after construction gets an index above the cancel button's, yet layoutSubviews
// still places the cancel button at the bottom.
long ActionSheet::addButtonWithTitle(const std::string& title) {
    titles_.push_back(title);
    setNeedsLayout();
    return static_cast<long>(titles_.size()) - 1;
}

std::string ActionSheet::buttonTitleAtIndex(long index) const {
    return index >= 0 && index < numberOfButtons() ? titles_[index] : std::string();
}

// Gives -1 when there is no button besides cancel and destructive.
long ActionSheet::firstOtherButtonIndex() const {
    for (long i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_ && i != destructiveIndex_) return i;
    return -1;
}

std::vector<std::shared_ptr<ActionSheet>> ActionSheet::visibleSheets() { return shownSheets(); }

void ActionSheet::showInView(const std::shared_ptr<View>&) {
    if (visible_) return;
    // The sheet must already be owned by a shared_ptr, or shared_from_this throws.
    auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
    if (auto d = delegate_.lock()) d->willPresentActionSheet(*this);
    window_ = OverlayWindow::showContent(self);
    visible_ = true;
    shownSheets().push_back(self);
    // A tap on the dimmed screen cancels, when there is a cancel button.
    auto tap = std::make_shared<TapGestureRecognizer>([weak = std::weak_ptr<ActionSheet>(self)](GestureRecognizer&) {
        // The gesture holds the sheet weakly because the sheet owns the window whose dim view gets
        // the gesture; a strong pointer would close a cycle.
        if (auto s = weak.lock(); s && s->cancelIndex_ >= 0) {
            if (auto d = s->delegate_.lock()) d->actionSheetCancel(*s);
            s->dismissWithClickedButtonIndexAnimated(s->cancelIndex_, true);
        }
    });
    window_->dim()->addGestureRecognizer(tap);
    setNeedsLayout();
    // Laid out now that window_ is set, so the real screen size is used and the frames are in
    // place before the delegate hears didPresent.
    layoutIfNeeded();
    if (auto d = delegate_.lock()) d->didPresentActionSheet(*this);
}

void ActionSheet::tapped(long index) {
    // Keeps the sheet alive through the delegate's call. If the delegate dismisses the sheet
    // itself, the dismissal below finds visible_ false and does nothing more.
    auto self = shared_from_this();
    if (auto d = delegate_.lock()) d->actionSheetClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndexAnimated(index, true);
}

void ActionSheet::dismissWithClickedButtonIndexAnimated(long index, bool) {
    if (!visible_) return;
    // Leaving the shown list may drop the last other reference, so this one must last until the
    // final delegate call.
    auto self = std::static_pointer_cast<ActionSheet>(shared_from_this());
    if (auto d = delegate_.lock()) d->actionSheetWillDismissWithButtonIndex(*this, index);
    visible_ = false;
    std::erase(shownSheets(), self);
    if (window_) window_->close();
    window_.reset();
    // By now the sheet is off the list and has no window, so the delegate may show it again from
    // this call.
    if (auto d = delegate_.lock()) d->actionSheetDidDismissWithButtonIndex(*this, index);
}

void ActionSheet::layoutSubviews() {
    Rect screen = window_ ? window_->bounds() : Rect{0, 0, 320, 568};
    double w = screen.width() - 2 * Margin, y = 0;
    if (!title_.empty()) {
        titleLabel_->setText(title_);
        double h = titleLabel_->sizeThatFits({w - 32, 0}).height + 28;
        titleLabel_->setFrame({16, 0, w - 32, h});
        y = h;
    }
    // Buttons are only ever appended, so the index each one captures keeps matching its title.
    while (buttons_.size() < titles_.size()) {
        auto b = Button::buttonWithType(ButtonType::System);
        long index = static_cast<long>(buttons_.size());
        b->addTargetActionForControlEvents([this, index](Control&) { tapped(index); }, ControlEventTouchUpInside);
        b->setBackgroundColor(Color::white(0.97));
        addSubview(b);
        buttons_.push_back(b);
    }
    for (long i = 0; i < numberOfButtons(); ++i) {
        auto& b = buttons_[i];
        b->setTitleForState(titles_[i]);
        b->titleLabel()->setFont(i == cancelIndex_ ? Font::boldSystemFontOfSize(20) : Font::systemFontOfSize(20));
        if (i == destructiveIndex_) b->setTitleColorForState(Color::rgb(255, 59, 48));
        // The cancel button is skipped without moving y; it is placed below the others, after a
        // gap.
        if (i == cancelIndex_) continue;
        b->setFrame({0, y, w, RowHeight});
        y += RowHeight;
    }
    // Without a title, three buttons and a cancel button on a 320 by 568 screen give y = 171 and
    // total = 171 + 8 + 57 = 236, so the sheet starts at 568 - 236 - 8 = 324.
    double total = y + (cancelIndex_ >= 0 ? Margin + RowHeight : 0);
    if (cancelIndex_ >= 0) buttons_[cancelIndex_]->setFrame({0, y + Margin, w, RowHeight});
    View::setFrame({Margin, screen.height() - total - Margin, w, total});
}

}  // namespace platform
