#pragma once
// A text view that grows with its text between a least and a greatest number
// of lines (or a greatest height), then scrolls; it tells its delegate the
// new height before and after it changes, so that the bar holding it can move.
// The top edge stays where it is. A placeholder shows while it is empty.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace platform {

class GrowingTextView;

class GrowingTextViewDelegate {
public:
    virtual ~GrowingTextViewDelegate() = default;
    virtual bool growingTextViewShouldBeginEditing(GrowingTextView&) { return true; }
    virtual void growingTextViewDidChange(GrowingTextView&) {}
    virtual void growingTextViewWillChangeHeight(GrowingTextView&, double /*height*/) {}
    virtual void growingTextViewDidChangeHeight(GrowingTextView&, double /*height*/) {}
    // The return key; false keeps the line break out of the text.
    virtual bool growingTextViewShouldReturn(GrowingTextView&) { return true; }
};

class GrowingTextView : public View {
public:
    explicit GrowingTextView(const Rect& frame);
    const char* className() const override { return "GrowingTextView"; }

    const std::string& text() const { return textView_->text(); }
    void setText(const std::string& t);
    void setFont(const Font& f);
    void setPlaceholder(const std::string& p);
    int minNumberOfLines() const { return minLines_; }
    void setMinNumberOfLines(int n);
    int maxNumberOfLines() const { return maxLines_; }
    void setMaxNumberOfLines(int n);
    // Overrides the line count when set (> 0).
    void setMaxHeight(double h);
    void setDelegate(std::weak_ptr<GrowingTextViewDelegate> d) { delegate_ = std::move(d); }
    void setAnimateHeightChange(bool a) { animate_ = a; }

    std::shared_ptr<TextView> internalTextView() const { return textView_; }
    std::shared_ptr<Label> placeholderLabel() const { return placeholder_; }
    bool becomeFirstResponder() override { return textView_->becomeFirstResponder(); }
    bool resignFirstResponder() override { return textView_->resignFirstResponder(); }

    // Recomputes the height from the text (typing does this by itself).
    void refreshHeight();
    double minHeight() const;
    double maxHeight() const;

    void layoutSubviews() override;

private:
    class Forwarder;
    void textChanged();

    std::shared_ptr<TextView> textView_;
    std::shared_ptr<Label> placeholder_;
    std::shared_ptr<Forwarder> forwarder_;
    std::weak_ptr<GrowingTextViewDelegate> delegate_;
    int minLines_ = 1, maxLines_ = 3;
    double maxHeight_ = 0;
    bool animate_ = true;
};

}  // namespace platform
