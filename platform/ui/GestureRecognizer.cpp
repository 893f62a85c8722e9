/*
 * Decides which recognisers get a sequence of touches. beginSequence() gathers the candidates from
 * the touched view up through its superviews into one arena shared by all recognisers, and must
 * run for a touch before deliver() can find its targets. Recognisers report through setState(),
 * which may refuse, hold back or accept a result; an accepted one fails its rivals in win() and
 * then runs its actions in fire(). Finished recognisers keep their state until the last finger is
 * up, when settleArena() makes them ready again.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
// The recognisers taking part in the current (or a pending multi-tap) sequence.
std::vector<std::shared_ptr<GestureRecognizer>>& arena() {
    // The arena holds strong references, so a recogniser removed from its view lives on until
    // doReset() takes it out.
    static std::vector<std::shared_ptr<GestureRecognizer>> a;
    return a;
}
int& fingersDown() {
    static int n = 0;
    return n;
}
bool terminal(GestureRecognizerState s) {
    return s == GestureRecognizerState::Ended || s == GestureRecognizerState::Cancelled ||
           s == GestureRecognizerState::Failed;
}
}  // namespace

GestureRecognizer::GestureRecognizer(Action action) { actions_.push_back(std::move(action)); }

GestureRecognizer::~GestureRecognizer() {
    for (auto id : timers_) RunLoop::main().cancel(id);
}

// A gesture under way is cancelled and its actions hear of it. One still Possible keeps its place
// in the arena, but deliver() passes it over and waitsForOthers() no longer counts it.
void GestureRecognizer::setEnabled(bool e) {
    enabled_ = e;
    if (!e && (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed))
        setState(GestureRecognizerState::Cancelled);
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
    // A recogniser waiting for itself would stay held back for good.
    if (other && other.get() != this) requiresFailureOf_.push_back(other);
}

bool GestureRecognizer::isInArena(const GestureRecognizer* g) {
    for (auto& a : arena())
        if (a.get() == g) return true;
    return false;
}

Point GestureRecognizer::centroidInWindow() const {
    if (touches_.empty()) return {};
    Point sum;
    for (auto& t : touches_) sum = sum + t->location_;
    return {sum.x / touches_.size(), sum.y / touches_.size()};
}

Point GestureRecognizer::locationInView(const View* view) const {
    Point p = centroidInWindow();
    if (!touches_.empty()) {
        auto w = touches_.front()->window_.lock();
        // Without a view, or once the window is gone, the point stays in window coordinates.
        if (view && w) return view->convertPointFromView(p, w.get());
    }
    return p;
}

void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) {
    if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed)
        setState(GestureRecognizerState::Cancelled);
    else if (state_ == GestureRecognizerState::Possible)
        setState(GestureRecognizerState::Failed);
}

void GestureRecognizer::beginSequence(const TouchPtr& touch) {
    ++fingersDown();
    auto view = touch->view_.lock();
    bool onControl = false;
    if (auto c = std::dynamic_pointer_cast<Control>(view)) onControl = c->isEnabled();
    for (auto v = view; v; v = v->superview()) {
        for (auto& g : v->gestureRecognizers()) {
            if (!g->isEnabled() || terminal(g->state_)) continue;
            // An enabled control under the finger shuts out yielding recognisers of its
            // superviews; those attached to the control itself still take part.
            if (onControl && v != view && g->yieldsToControls()) continue;
            if (auto d = g->delegate_.lock())
                if (!d->gestureRecognizerShouldReceiveTouch(*g, *touch)) continue;
            touch->recognizers_.push_back(g);
            if (!isInArena(g.get())) arena().push_back(g);
        }
    }
}

void GestureRecognizer::deliver(const TouchSet& touches, const Event& event) {
    if (touches.empty()) return;
    // The first touch's phase stands for the whole batch, so callers must group touches by phase.
    TouchPhase phase = touches.front()->phase_;
    std::vector<std::shared_ptr<GestureRecognizer>> targets;
    for (auto& t : touches)
        for (auto& w : t->recognizers_)
            if (auto g = w.lock())
                if (std::find(targets.begin(), targets.end(), g) == targets.end()) targets.push_back(g);
    for (auto& g : targets) {
        // Checked at each turn, as an earlier target may have won and failed this one during the
        // same delivery.
        if (!g->enabled_ || terminal(g->state_)) continue;
        for (auto& t : touches) {
            if (phase == TouchPhase::Began) {
                if (std::find(g->touches_.begin(), g->touches_.end(), t) == g->touches_.end()) g->touches_.push_back(t);
            }
        }
        switch (phase) {
            case TouchPhase::Began: g->touchesBegan(touches, event); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: g->touchesMoved(touches, event); break;
            case TouchPhase::Ended: g->touchesEnded(touches, event); break;
            case TouchPhase::Cancelled: g->touchesCancelled(touches, event); break;
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // The count drops only after the handlers have run, so a recogniser that ends in
        // touchesEnded() is not reset in the middle of the delivery. The floor of 0 covers touches
        // that end after forgetTouches() cleared the count.
        fingersDown() = std::max(0, fingersDown() - static_cast<int>(touches.size()));
        for (auto& g : targets) std::erase_if(g->touches_, [&](const TouchPtr& t) {
            return std::find(touches.begin(), touches.end(), t) != touches.end();
        });
        settleArena();
    }
}

void GestureRecognizer::settleArena() {
    if (fingersDown() > 0) return;
    // doReset() erases from the arena, so the loop runs over a copy. Recognisers still Possible
    // stay in, as a multi-tap waiting for its next touch must.
    auto copy = arena();
    for (auto& g : copy) {
        if (terminal(g->state_)) g->doReset();
    }
}

int GestureRecognizer::fingersDownCount() { return fingersDown(); }

// Drops the sequence at once, whatever fingers are down: the states are reset directly, so no
// action runs.
void GestureRecognizer::forgetTouches() {
    fingersDown() = 0;
    auto copy = arena();
    for (auto& g : copy) g->doReset();
}

void GestureRecognizer::doReset() {
    for (auto id : timers_) RunLoop::main().cancel(id);
    timers_.clear();
    state_ = GestureRecognizerState::Possible;
    held_.reset();
    touches_.clear();
    reset();
    auto self = shared_from_this();
    std::erase(arena(), self);
}

// One delegate's consent is enough, whichever side it comes from; with none, the two exclude each
// other.
bool GestureRecognizer::mayRunWith(GestureRecognizer& other) {
    if (auto d = delegate_.lock())
        if (d->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(*this, other)) return true;
    if (auto d = other.delegate_.lock())
        if (d->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(other, *this)) return true;
    return false;
}

bool GestureRecognizer::waitsForOthers() const {
    for (auto& w : requiresFailureOf_) {
        auto o = w.lock();
        // A recogniser that is not in this sequence's arena cannot hold the result back, nor can a
        // disabled one or one that has already left Possible.
        if (o && o->enabled_ && isInArena(o.get()) && o->state_ == GestureRecognizerState::Possible) return true;
    }
    return false;
}

void GestureRecognizer::setState(GestureRecognizerState s) {
    using S = GestureRecognizerState;
    if (state_ == S::Possible && (s == S::Began || s == S::Ended)) {
        if (auto d = delegate_.lock()) {
            if (!d->gestureRecognizerShouldBegin(*this)) {
                failed();
                return;
            }
        }
        // Another one already owns the sequence.
        for (auto& o : arena()) {
            if (o.get() == this) continue;
            if ((o->state_ == S::Began || o->state_ == S::Changed || (o->state_ == S::Ended && o->held_)) &&
                !mayRunWith(*o)) {
                failed();
                return;
            }
        }
        if (waitsForOthers()) {
            // The state stays Possible while the result is held, and failed() of the awaited
            // recogniser releases it. If the finger lifts meanwhile, a held Began can be replaced
            // by Ended.
            held_ = s;
            return;
        }
        state_ = s;
        // Rivals are failed and the views' touches cancelled before the actions run, so an action
        // finds the contest settled.
        win();
        fire();
        if (s == S::Ended) settleArena();
        return;
    }
    if (s == S::Failed) {
        failed();
        return;
    }
    if (state_ == S::Possible) return;  // Changed/Cancelled need a begun gesture
    state_ = s;
    fire();
    if (terminal(s)) settleArena();
}

void GestureRecognizer::failed() {
    // Set before the loop, so that waitsForOthers() no longer counts this one. For a single tap
    // that waits on a double tap, the single tap's held Ended fires here once the double tap
    // fails.
    state_ = GestureRecognizerState::Failed;
    held_.reset();
    // Those waiting for this one to fail may now recognise.
    auto copy = arena();
    for (auto& o : copy) {
        // Looked at afresh for each one: a recogniser released earlier in the loop may have won
        // and dropped this one's result.
        if (!o->held_) continue;
        bool waitsOnMe = false;
        for (auto& w : o->requiresFailureOf_)
            if (w.lock().get() == this) waitsOnMe = true;
        if (!waitsOnMe || o->waitsForOthers()) continue;
        auto s = *o->held_;
        o->held_.reset();
        o->state_ = s;
        o->win();
        o->fire();
    }
    settleArena();
}

// Losers go to Failed without running their actions, and lose any held result.
void GestureRecognizer::win() {
    auto copy = arena();
    for (auto& o : copy) {
        if (o.get() == this || o->state_ != GestureRecognizerState::Possible || mayRunWith(*o)) continue;
        o->state_ = GestureRecognizerState::Failed;
        o->held_.reset();
    }
    if (!cancelsTouchesInView_) return;
    Event cancel;
    for (auto& t : touches_) {
        if (t->cancelledForView_) continue;
        // Marks the touch so that its view gets the cancellation once, even if a second recogniser
        // running alongside wins too.
        t->cancelledForView_ = true;
        if (auto v = t->view_.lock()) v->touchesCancelledWithEvent({t}, cancel);
    }
}

void GestureRecognizer::fire() {
    // An action may release the recogniser or change its action list, so both are kept here until
    // the loop ends.
    auto self = shared_from_this();
    auto actions = actions_;
    for (auto& a : actions) a(*this);
}

}  // namespace platform
