/*
 * Presents a text field as a search bar while leaving the editing state in the field: text,
 * placeholder, keyboard and input views are passed straight through, with no copy in the bar.
 * Callers give it a SearchBarDelegate, which is held weakly and must be kept alive elsewhere.
 * Showing the cancel button only sets a flag and asks for layout, where the button is really added
 * or removed.
 */
#pragma once
// A search bar: a search field with a placeholder and an optional cancel
// button; its delegate hears edits, the search key and the cancel button.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace platform {

class SearchBar;

// The methods that ask a question agree by default, so a delegate overrides only those it wants to
// refuse or hear.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar&) {}
    virtual bool searchBarShouldEndEditing(SearchBar&) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar&) {}
    virtual void searchBarTextDidChange(SearchBar&, const std::string&) {}
    virtual bool searchBarShouldChangeTextInRangeReplacementText(SearchBar&, Range, const std::string&) { return true; }
    virtual void searchBarSearchButtonClicked(SearchBar&) {}
    virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

class SearchBar : public View {
public:
    SearchBar();
    explicit SearchBar(const Rect& frame);
    const char* className() const override { return "SearchBar"; }

    const std::string& text() const { return field_->text(); }
    void setText(const std::string& t) { field_->setText(t); }
    const std::string& placeholder() const { return field_->placeholder(); }
    void setPlaceholder(const std::string& p) { field_->setPlaceholder(p); }
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool s) { showsCancel_ = s, setNeedsLayout(); }
    // The second argument is ignored: the change appears at the next layout, without animation.
    void setShowsCancelButtonAnimated(bool s, bool) { setShowsCancelButton(s); }
    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> c);
    ImagePtr backgroundImage() const { return background_; }
    void setBackgroundImage(ImagePtr i);
    KeyboardType keyboardType() const { return field_->keyboardType(); }
    void setKeyboardType(KeyboardType t) { field_->setKeyboardType(t); }
    void setInputAccessoryView(std::shared_ptr<View> v) { field_->setInputAccessoryView(std::move(v)); }
    void setInputView(std::shared_ptr<View> v) { field_->setInputView(std::move(v)); }
    std::shared_ptr<View> inputView() const override { return field_->inputView(); }

    std::weak_ptr<SearchBarDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<SearchBarDelegate> d) { delegate_ = std::move(d); }

    std::shared_ptr<TextField> searchField() const { return field_; }
    // Exists even while it is not shown, so it can be styled beforehand.
    std::shared_ptr<Button> cancelButton() const { return cancel_; }
    // Focus goes to the inner field, not to the bar; isFirstResponderInside tells whether the
    // field has it.
    bool becomeFirstResponder() override { return field_->becomeFirstResponder(); }
    bool resignFirstResponder() override { return field_->resignFirstResponder(); }
    bool isFirstResponderInside() const { return field_->isFirstResponder(); }

    void layoutSubviews() override;

private:
    // Nested so that it can reach the bar's private delegate_ while the bar's public interface
    // stays free of text field callbacks.
    class FieldDelegate;
    void init();
    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancel_;
    // Held here so that the adapter lives as long as the bar.
    std::shared_ptr<FieldDelegate> fieldDelegate_;
    std::weak_ptr<SearchBarDelegate> delegate_;
    bool showsCancel_ = false;
    std::optional<Color> barTint_;
    ImagePtr background_;
};

}  // namespace platform
