#pragma once
// A progress HUD over a view: a dark rounded panel in the middle with an
// activity indicator (or a progress figure, a custom view, or text only), a
// label and a details label; shown and hidden with a fade, hidden after a
// delay on the run loop's clock, removed from its superview when hidden if
// asked. It covers the view, so touches below wait until it goes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

enum class ProgressHUDMode { Indeterminate, Determinate, CustomView, Text };

class ProgressHUD;
class ProgressHUDDelegate {
public:
    virtual ~ProgressHUDDelegate() = default;
    virtual void hudWasHidden(ProgressHUD&) {}
};

class ProgressHUD : public View {
public:
    // As large as the view it will cover.
    explicit ProgressHUD(const std::shared_ptr<View>& view);
    explicit ProgressHUD(const Rect& frame);
    const char* className() const override { return "ProgressHUD"; }

    // A new HUD added to `view` and shown; removed from it when hidden.
    static std::shared_ptr<ProgressHUD> showHUDAddedToAnimated(const std::shared_ptr<View>& view, bool animated);
    // Hides the topmost HUD of the view (all of them); false (0) when it has none.
    static bool hideHUDForViewAnimated(const std::shared_ptr<View>& view, bool animated);
    static std::size_t hideAllHUDsForViewAnimated(const std::shared_ptr<View>& view, bool animated);
    static std::shared_ptr<ProgressHUD> HUDForView(const std::shared_ptr<View>& view);
    static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(const std::shared_ptr<View>& view);

    void show(bool animated);
    void hide(bool animated);
    void hideAfterDelay(bool animated, double delay);
    bool isShowing() const { return showing_; }

    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode m);
    const std::string& labelText() const { return label_->text(); }
    void setLabelText(const std::string& t);
    const std::string& detailsLabelText() const { return details_->text(); }
    void setDetailsLabelText(const std::string& t);
    void setLabelFont(const Font& f);
    void setDetailsLabelFont(const Font& f);
    // Space between the panel's edges and its contents (20).
    double margin() const { return margin_; }
    void setMargin(double m);
    // The panel's centre from the middle of the HUD.
    double xOffset() const { return xOffset_; }
    void setXOffset(double x);
    double yOffset() const { return yOffset_; }
    void setYOffset(double y);
    Size minSize() const { return minSize_; }
    void setMinSize(Size s);
    double progress() const { return progress_; }
    void setProgress(double p);
    void setCustomView(std::shared_ptr<View> v);
    void setColor(const Color& c);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool r) { removeOnHide_ = r; }
    void setCompletionBlock(std::function<void()> b) { completion_ = std::move(b); }
    void setDelegate(std::weak_ptr<ProgressHUDDelegate> d) { delegate_ = std::move(d); }

    // The panel (tests read its frame).
    std::shared_ptr<View> panel() const { return panel_; }
    std::shared_ptr<Label> label() const { return label_; }
    std::shared_ptr<Label> detailsLabel() const { return details_; }

    void layoutSubviews() override;
    std::string outlineState() const override;

private:
    void build();
    void done();
    void cancelDelayedHide();

    std::shared_ptr<View> panel_;
    std::shared_ptr<ActivityIndicatorView> indicator_;
    std::shared_ptr<Label> progressLabel_;
    std::shared_ptr<View> custom_;
    std::shared_ptr<Label> label_, details_;
    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    double margin_ = 20, xOffset_ = 0, yOffset_ = 0, progress_ = 0;
    Size minSize_;
    bool removeOnHide_ = false, showing_ = false;
    std::function<void()> completion_;
    std::weak_ptr<ProgressHUDDelegate> delegate_;
    RunLoop::CallId delayedHide_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace platform
