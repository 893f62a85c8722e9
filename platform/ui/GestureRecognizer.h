#pragma once
// Gesture recognisers: they see a touch sequence before the view does; the
// first to recognise wins the sequence (unless delegates allow several at
// once), may cancel the view's touches, and others can wait for it to fail.
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Event.h"

namespace platform {

class GestureRecognizer;
class View;

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };
inline constexpr GestureRecognizerState GestureRecognizerStateRecognized = GestureRecognizerState::Ended;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&,
                                                                                   GestureRecognizer&) {
        return false;
    }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;
    GestureRecognizer() = default;
    explicit GestureRecognizer(Action action);
    virtual ~GestureRecognizer();
    virtual const char* className() const { return "GestureRecognizer"; }

    void addAction(Action action) { actions_.push_back(std::move(action)); }
    template <class T>
    void addTarget(std::weak_ptr<T> target, void (T::*method)(GestureRecognizer&)) {
        addAction([target, method](GestureRecognizer& g) {
            if (auto t = target.lock()) ((*t).*method)(g);
        });
    }
    void removeAllActions() { actions_.clear(); }

    GestureRecognizerState state() const { return state_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool v) { cancelsTouchesInView_ = v; }
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool v) { delaysTouchesBegan_ = v; }
    std::weak_ptr<GestureRecognizerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> d) { delegate_ = std::move(d); }
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    virtual Point locationInView(const View* view) const;
    std::size_t numberOfTouches() const { return touches_.size(); }

    // The window's delivery (also for recognisers that wait between sequences).
    static void deliver(const TouchSet& touches, const Event& event);
    static void beginSequence(const TouchPtr& touch);
    // Resets recognisers that reached an end once no finger is down.
    static void settleArena();
    static bool isInArena(const GestureRecognizer* g);
    // How many fingers are down; forgetTouches lets go of them all and resets
    // every recogniser of their sequence (a test's end: a finger never lifted
    // would keep the next sequence's recognisers from ever resetting).
    static int fingersDownCount();
    static void forgetTouches();

    // Set by View.
    void attachToView(const std::shared_ptr<View>& view) { view_ = view; }

protected:
    virtual void touchesBegan(const TouchSet&, const Event&) {}
    virtual void touchesMoved(const TouchSet&, const Event&) {}
    virtual void touchesEnded(const TouchSet&, const Event&) {}
    virtual void touchesCancelled(const TouchSet&, const Event&);
    virtual void reset() {}
    void setState(GestureRecognizerState s);
    // Single taps of recognisers on an ancestor give way to controls.
    virtual bool yieldsToControls() const { return false; }
    Point centroidInWindow() const;

    TouchSet touches_;
    std::vector<RunLoop::CallId> timers_;

private:
    void fire();
    void win();
    void failed();
    bool mayRunWith(GestureRecognizer& other);
    bool waitsForOthers() const;
    void doReset();

    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    std::weak_ptr<View> view_;
    std::vector<Action> actions_;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<std::weak_ptr<GestureRecognizer>> requiresFailureOf_;
    std::optional<GestureRecognizerState> held_;
};

using GestureRecognizerPtr = std::shared_ptr<GestureRecognizer>;

}  // namespace platform
