#pragma once
// Pull-to-refresh and load-more for scroll views and tables. A header sits
// above the content: pulled down past its height and let go, it refreshes
// (stays in view, runs its block) until told that refreshing has ended. A
// footer sits below the content: pulled up past the end and let go, it loads
// more, until told it has ended, or that there is no more to load. Both follow
// the scroll view's own pan, so they need no forwarded scroll events.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace platform {

enum class RefreshState { Idle, Pulling, Refreshing, NoMoreData };

class RefreshComponent : public View {
public:
    using Block = std::function<void()>;
    ~RefreshComponent() override;

    // Adds itself to the scroll view (once).
    void attachTo(const std::shared_ptr<ScrollView>& scrollView);
    std::shared_ptr<ScrollView> scrollView() const { return scroll_.lock(); }

    void setRefreshingBlock(Block b) { block_ = std::move(b); }
    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const { return state_ == RefreshState::Refreshing; }
    RefreshState state() const { return state_; }
    // The text shown in each state.
    void setTitleForState(const std::string& title, RefreshState state);
    // Fades in as it is pulled into view.
    bool automaticallyChangeAlpha() const { return autoAlpha_; }
    void setAutomaticallyChangeAlpha(bool a);

    std::shared_ptr<Label> stateLabel() const { return label_; }
    std::string outlineState() const override;

protected:
    explicit RefreshComponent(double height);
    virtual void panned(ScrollView& s, GestureRecognizerState g) = 0;
    virtual void reveal(ScrollView& s) = 0;    // insets and offset while refreshing
    virtual void conceal(ScrollView& s) = 0;   // and back
    virtual void attached(ScrollView&) {}
    void setState(RefreshState s);
    double height_;
    EdgeInsets originalInset_;

private:
    std::weak_ptr<ScrollView> scroll_;
    Block block_;
    RefreshState state_ = RefreshState::Idle;
    bool autoAlpha_ = false;
    std::map<RefreshState, std::string> titles_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class RefreshHeader : public RefreshComponent {
public:
    static constexpr double kHeight = 54;
    RefreshHeader();
    static std::shared_ptr<RefreshHeader> headerWithRefreshingBlock(Block b);
    const char* className() const override { return "RefreshHeader"; }

protected:
    void panned(ScrollView& s, GestureRecognizerState g) override;
    void reveal(ScrollView& s) override;
    void conceal(ScrollView& s) override;
};

class RefreshFooter : public RefreshComponent {
public:
    static constexpr double kHeight = 44;
    RefreshFooter();
    static std::shared_ptr<RefreshFooter> footerWithRefreshingBlock(Block b);
    const char* className() const override { return "RefreshFooter"; }

    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

protected:
    void panned(ScrollView& s, GestureRecognizerState g) override;
    void reveal(ScrollView& s) override;
    void conceal(ScrollView& s) override;
    void attached(ScrollView& s) override;

private:
    void place(ScrollView& s);
};

}  // namespace platform
