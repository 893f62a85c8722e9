/*
 * Declares the sheet and the delegate that hears about it. Buttons are known by index throughout,
 * in the delegate calls as in the accessors, and -1 stands for no such button. Showing a sheet
 * gives it a window and dismissing takes the window away, so one sheet can be shown again.
 */
#pragma once
// A sheet of choices from the bottom: the destructive button first, then the
// others, the cancel button last (its index is cancelButtonIndex).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {

class ActionSheet;
class OverlayWindow;

// The bodies are empty, so a delegate overrides just what it needs. A tapped button brings
// clicked, willDismiss and didDismiss in that order; a tap on the dimmed screen brings
// actionSheetCancel in place of clicked.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet&, long) {}
    virtual void actionSheetCancel(ActionSheet&) {}
    virtual void willPresentActionSheet(ActionSheet&) {}
    virtual void didPresentActionSheet(ActionSheet&) {}
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet&, long) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet&, long) {}
};

class ActionSheet : public View {
public:
    ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                std::optional<std::string> cancelButtonTitle, std::optional<std::string> destructiveButtonTitle,
                std::vector<std::string> otherButtonTitles = {});
    const char* className() const override { return "ActionSheet"; }

    const std::string& title() const { return title_; }
    std::weak_ptr<ActionSheetDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> d) { delegate_ = std::move(d); }
    long addButtonWithTitle(const std::string& title);
    std::string buttonTitleAtIndex(long index) const;
    long numberOfButtons() const { return static_cast<long>(titles_.size()); }
    long cancelButtonIndex() const { return cancelIndex_; }
    // Pass -1 for no cancel button, which also stops a tap on the dimmed screen from closing the
    // sheet. Otherwise it must be the index of an existing button, since layout uses it to look
    // one up.
    void setCancelButtonIndex(long i) { cancelIndex_ = i, setNeedsLayout(); }
    long destructiveButtonIndex() const { return destructiveIndex_; }
    long firstOtherButtonIndex() const;

    void showInView(const std::shared_ptr<View>& view);
    void dismissWithClickedButtonIndexAnimated(long index, bool animated);
    bool isVisible() const { return visible_; }
    // Returns a copy, so a caller can dismiss sheets while going through it.
    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();

    void layoutSubviews() override;
    std::string outlineText() const override { return title_; }

private:
    void tapped(long index);
    std::string title_;
    // Weak, so the sheet does not keep its delegate alive; once the delegate is gone the calls are
    // left out.
    std::weak_ptr<ActionSheetDelegate> delegate_;
    std::vector<std::string> titles_;
    long cancelIndex_ = -1, destructiveIndex_ = -1;
    std::shared_ptr<Label> titleLabel_;
    // Parallel to titles_, but shorter after a button is added until the next layout catches up.
    std::vector<std::shared_ptr<Button>> buttons_;
    std::shared_ptr<OverlayWindow> window_;
    bool visible_ = false;
};

}  // namespace platform
