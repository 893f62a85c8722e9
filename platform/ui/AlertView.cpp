/*
 * Shows a title, a message, optional text fields and buttons as a box in an overlay window, and
 * reports the button chosen. The titles_ list decides the button indexes, and layoutSubviews makes
 * the buttons, orders them and sizes the box around its content. A tap runs the button handler,
 * then the delegate, then the dismissal, which takes the alert off the shown list and closes its
 * window. The shown list owns its alerts, so one stays alive on screen without its creator.
 */
#include "platform/ui/AlertView.h"
#include "platform/ui/Notices.h"

#include <algorithm>

#include "platform/ui/Keyboard.h"
#include "platform/ui/OverlayWindow.h"

namespace platform {
namespace {
std::vector<std::shared_ptr<AlertView>>& shownAlerts() {
    static std::vector<std::shared_ptr<AlertView>> v;
    return v;
}
constexpr double Width = 270, ButtonHeight = 44;
}  // namespace

AlertView::AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle, std::vector<std::string> otherButtonTitles)
    : View(Rect{0, 0, Width, 120}), title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
    setBackgroundColor(Color::white(0.97));
    layer()->setCornerRadius(12);
    setClipsToBounds(true);
    // Cancel comes first here: "Cancel" with "OK" and "Later" get the indexes 0, 1 and 2. Where
    // they appear on screen is settled in layoutSubviews.
    if (cancelButtonTitle) {
        titles_.push_back(*cancelButtonTitle);
        cancelIndex_ = 0;
    }
    for (auto& t : otherButtonTitles) titles_.push_back(t);
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::boldSystemFontOfSize(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    messageLabel_ = std::make_shared<Label>();
    messageLabel_->setFont(Font::systemFontOfSize(13));
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    addSubview(titleLabel_);
    addSubview(messageLabel_);
}

long AlertView::addButtonWithTitle(const std::string& title) {
    titles_.push_back(title);
    setNeedsLayout();
    return static_cast<long>(titles_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const {
    return index >= 0 && index < numberOfButtons() ? titles_[index] : std::string();
}

// Gives -1 when the cancel button is the only one, or when there are no buttons.
long AlertView::firstOtherButtonIndex() const {
    for (long i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_) return i;
    return -1;
}

// The old fields are thrown away along with the text typed in them, so choose the style before
// filling in or reading a field.
void AlertView::setAlertViewStyle(AlertViewStyle s) {
    style_ = s;
    for (auto& f : fields_) f->removeFromSuperview();
    fields_.clear();
    auto field = [&](bool secure, const char* placeholder) {
        auto f = std::make_shared<TextField>();
        f->setBorderStyle(TextBorderStyle::RoundedRect);
        f->setFont(Font::systemFontOfSize(13));
        f->setSecureTextEntry(secure);
        f->setPlaceholder(placeholder);
        addSubview(f);
        fields_.push_back(f);
    };
    if (s == AlertViewStyle::PlainTextInput) field(false, "");
    if (s == AlertViewStyle::SecureTextInput) field(true, "");
    // The order makes the login field index 0 and the password field index 1 for textFieldAtIndex.
    if (s == AlertViewStyle::LoginAndPasswordInput) field(false, "Login"), field(true, "Password");
    setNeedsLayout();
}

// An index out of range gives a null pointer, as does every index while the style has no fields.
std::shared_ptr<TextField> AlertView::textFieldAtIndex(long index) const {
    return index >= 0 && index < static_cast<long>(fields_.size()) ? fields_[index] : nullptr;
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() { return shownAlerts(); }

void AlertView::show() {
    if (visible_) return;
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (auto d = delegate_.lock()) d->willPresentAlertView(*this);
    // This pass gives the box a size before the window takes it, with 320 by 568 standing for the
    // screen. Marking it again on the next line lets it be laid out anew once window_ is set, and
    // so centred on the real screen.
    layoutIfNeeded();
    setNeedsLayout();
    window_ = OverlayWindow::showContent(self);
    visible_ = true;
    // Passes on whichever text there is, or both with a space between: "Backup" and "Finished"
    // become "Backup Finished".
    Notices::told(title_.empty() ? message_ : message_.empty() ? title_ : title_ + " " + message_);
    shownAlerts().push_back(self);
    layoutIfNeeded();
    // The first field takes the focus only now that it is in a window and has its frame.
    if (!fields_.empty()) fields_.front()->becomeFirstResponder();
    if (auto d = delegate_.lock()) d->didPresentAlertView(*this);
}

// Content put here takes the place of title and message, and its width becomes the width of the
// alert. A null view brings the texts back.
void AlertView::setContainerView(std::shared_ptr<View> view) {
    if (container_) container_->removeFromSuperview();
    container_ = std::move(view);
    if (container_) addSubview(container_);
    setNeedsLayout();
}

void AlertView::tapped(long index) {
    // Holds the alert while the handler and the delegate run. Either may dismiss it, and then the
    // last call here returns at once.
    auto self = shared_from_this();
    if (onButton_) onButton_(*this, index);
    if (auto d = delegate_.lock()) d->alertViewClickedButtonAtIndex(*this, index);
    dismissWithClickedButtonIndexAnimated(index, true);
}

void AlertView::dismissWithClickedButtonIndexAnimated(long index, bool) {
    if (!visible_) return;
    // Erasing the alert from the shown list may release the last other reference, and members are
    // still used after that.
    auto self = std::static_pointer_cast<AlertView>(shared_from_this());
    if (auto d = delegate_.lock()) d->alertViewWillDismissWithButtonIndex(*this, index);
    // Editing ends while the fields are still in their window, before it is closed.
    endEditing(true);
    visible_ = false;
    std::erase(shownAlerts(), self);
    if (window_) window_->close();
    window_.reset();
    // Called last, with the alert already off the list and without a window, so the delegate can
    // show it again.
    if (auto d = delegate_.lock()) d->alertViewDidDismissWithButtonIndex(*this, index);
}

void AlertView::layoutSubviews() {
    double width = container_ ? container_->frame().width() : Width;
    double y = 20, inner = width - 32;
    titleLabel_->setHidden(container_ != nullptr);
    messageLabel_->setHidden(container_ != nullptr);
    if (container_) {
        // The container keeps its own size and moves to the top left corner; fields and buttons
        // start right below it. The hidden labels still get frames, but no longer push y down.
        container_->setFrame({0, 0, width, container_->frame().height()});
        y = container_->frame().height();
    }
    titleLabel_->setText(title_);
    Size ts = title_.empty() ? Size{} : titleLabel_->sizeThatFits({inner, 0});
    titleLabel_->setFrame({16, y, inner, ts.height});
    if (!container_) y += ts.height + (title_.empty() ? 0 : 4);
    messageLabel_->setText(message_);
    Size ms = message_.empty() ? Size{} : messageLabel_->sizeThatFits({inner, 0});
    messageLabel_->setFrame({16, y, inner, ms.height});
    if (!container_) y += ms.height + 16;
    for (auto& f : fields_) {
        f->setFrame({16, y, inner, 26});
        // Each field is 26 high, which leaves a gap of 4 before the next.
        y += 30;
    }
    // Makes buttons just for titles that have none yet. Titles are only appended, so the captured
    // index stays right.
    while (buttons_.size() < titles_.size()) {
        auto b = Button::buttonWithType(ButtonType::System);
        long index = static_cast<long>(buttons_.size());
        b->addTargetActionForControlEvents([this, index](Control&) { tapped(index); }, ControlEventTouchUpInside);
        addSubview(b);
        buttons_.push_back(b);
    }
    // Two buttons side by side (cancel on the left); otherwise stacked with cancel last.
    std::vector<long> order;
    // order lists button indexes by their place on screen. With cancel at 0, three buttons give 1,
    // 2, 0 from top to bottom, and two give 0, 1 from left to right.
    for (long i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_) order.push_back(i);
    if (cancelIndex_ >= 0) {
        if (numberOfButtons() == 2) order.insert(order.begin(), cancelIndex_);
        else order.push_back(cancelIndex_);
    }
    bool sideBySide = numberOfButtons() == 2;
    // k is the place on screen and order[k] the button's index; mixing them up would put a title
    // on a button that reports another index.
    for (std::size_t k = 0; k < order.size(); ++k) {
        auto& b = buttons_[order[k]];
        b->setTitleForState(titles_[order[k]]);
        b->titleLabel()->setFont(order[k] == cancelIndex_ ? Font::boldSystemFontOfSize(17) : Font::systemFontOfSize(17));
        if (sideBySide) b->setFrame({k * width / 2, y, width / 2, ButtonHeight});
        else b->setFrame({0, y + k * ButtonHeight, width, ButtonHeight});
    }
    // A title 20 high, no message and three buttons give y = 20 + 24 + 16 = 60 and a height of 60
    // + 132 = 192; with two buttons it is 60 + 44 = 104.
    double height = y + (sideBySide ? ButtonHeight : ButtonHeight * order.size());
    Rect screen = window_ ? window_->bounds() : Rect{0, 0, 320, 568};
    // With the keyboard up, the box is centred in the space above it: on a screen 568 high, a box
    // of 192 moves from 188 to 80 for a keyboard of 216.
    double top = Keyboard::shared().isVisible() ? (screen.height() - Keyboard::shared().frame().height() - height) / 2
                                                : (screen.height() - height) / 2;
    // A box too tall for the space still starts 20 from the top, so its title stays in view and
    // the overflow goes downwards.
    View::setFrame({(screen.width() - width) / 2, std::max(20.0, top), width, height});
}

}  // namespace platform
