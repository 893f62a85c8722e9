/*
 * Wraps a text field and a cancel button and turns their events into calls on the search bar's own
 * delegate. Questions and editing events from the field pass through FieldDelegate, while text
 * changes and cancel taps come through control actions set up in init. Layout decides whether the
 * cancel button is in the view tree and gives the field the width that is left.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/Screen.h"

namespace platform {

// Passes the field's questions on to the search bar's delegate.
class SearchBar::FieldDelegate : public TextFieldDelegate {
public:
    // The bar owns this object, hence the plain pointer back to it.
    explicit FieldDelegate(SearchBar* bar) : bar_(bar) {}
    bool textFieldShouldBeginEditing(TextField&) override {
        auto d = bar_->delegate_.lock();
        // Without a delegate the answer is yes, so a bar nobody listens to can still be edited.
        return !d || d->searchBarShouldBeginEditing(*bar_);
    }
    void textFieldDidBeginEditing(TextField&) override {
        if (auto d = bar_->delegate_.lock()) d->searchBarTextDidBeginEditing(*bar_);
    }
    bool textFieldShouldEndEditing(TextField&) override {
        auto d = bar_->delegate_.lock();
        return !d || d->searchBarShouldEndEditing(*bar_);
    }
    void textFieldDidEndEditing(TextField&) override {
        if (auto d = bar_->delegate_.lock()) d->searchBarTextDidEndEditing(*bar_);
    }
    bool textFieldShouldChangeCharactersInRangeReplacementString(TextField&, Range r, const std::string& s) override {
        auto d = bar_->delegate_.lock();
        return !d || d->searchBarShouldChangeTextInRangeReplacementText(*bar_, r, s);
    }
    bool textFieldShouldReturn(TextField&) override {
        if (auto d = bar_->delegate_.lock()) d->searchBarSearchButtonClicked(*bar_);
        return true;
    }

private:
    SearchBar* bar_;
};

SearchBar::SearchBar() : SearchBar(Rect{0, 0, Screen::mainScreen().bounds().width(), 44}) {}

SearchBar::SearchBar(const Rect& frame) : View(frame) { init(); }

void SearchBar::init() {
    setBackgroundColor(Color::rgb(201, 201, 206));
    field_ = std::make_shared<TextField>();
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setFont(Font::systemFontOfSize(14));
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    fieldDelegate_ = std::make_shared<FieldDelegate>(this);
    field_->setDelegate(fieldDelegate_);
    // The action captures the bar unowned, as the bar holds the field; the delegate is looked up
    // at each event, so it may be set or replaced later.
    field_->addTargetActionForControlEvents([this](Control&) {
        if (auto d = delegate_.lock()) d->searchBarTextDidChange(*this, field_->text());
    }, ControlEventEditingChanged);
    addSubview(field_);
    // Created here but not added: layoutSubviews puts it in the bar when it is to show.
    cancel_ = Button::buttonWithType(ButtonType::System);
    cancel_->setTitleForState("取消");
    cancel_->addTargetActionForControlEvents([this](Control&) {
        if (auto d = delegate_.lock()) d->searchBarCancelButtonClicked(*this);
    }, ControlEventTouchUpInside);
}

void SearchBar::setBarTintColor(std::optional<Color> c) {
    barTint_ = c;
    // No colour brings back the default grey that init sets.
    setBackgroundColor(c ? *c : Color::rgb(201, 201, 206));
}

void SearchBar::setBackgroundImage(ImagePtr i) {
    background_ = std::move(i);
    layer()->setContents(background_);
}

// In a 320 wide bar with a 50 wide cancel button, the button starts at 262 and the field runs from
// 8 to 254. Without the button the field ends at 312.
void SearchBar::layoutSubviews() {
    Rect b = bounds();
    double right = b.width() - 8;
    if (showsCancel_) {
        cancel_->sizeToFit();
        double w = std::max(44.0, cancel_->frame().width());
        cancel_->setFrame({b.width() - w - 8, 0, w, b.height()});
        // Layout runs repeatedly, so the button is added only when it is not already here.
        if (cancel_->superview().get() != this) addSubview(cancel_);
        right = b.width() - w - 16;
    } else if (cancel_->superview()) {
        cancel_->removeFromSuperview();
    }
    // A bar too narrow for both gives the field a width of zero, not a negative one.
    field_->setFrame({8, (b.height() - 28) / 2, std::max(0.0, right - 8), 28});
}

}  // namespace platform
