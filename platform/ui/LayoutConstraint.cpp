/*
 * Turns relations between view edges, sizes and centres into linear equations and writes the
 * solved frames back to the views. One table, keyed by view address, holds the state shared by
 * both halves: settings, and active constraints listed under the views they name. Activating a
 * constraint enters it there and installs the global layout hook; later changes to an active
 * constraint merely mark views for layout. When the hook runs for a superview, the pass gathers
 * the constraints that place its subviews, adds weak pulls towards current frames and intrinsic
 * sizes, solves, and sets bounds and centres. Activation therefore has to come before the layout
 * that should show it.
 */
#include "platform/ui/LayoutConstraint.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/foundation/Log.h"
#include "platform/ui/LayoutSolver.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// The view is held weakly, so an entry never keeps it alive, while the constraints are held
// strongly: an active one lives on here even when its creator drops the pointer. The two arrays
// are indexed by LayoutConstraintAxis, 0 for horizontal and 1 for vertical. Their defaults, and
// that of `translates`, have to match what the getters of AutoLayout answer for a view with no
// entry.
struct ViewState {
    std::weak_ptr<View> view;
    bool translates = true;
    double hugging[2] = {LayoutPriorityDefaultLow, LayoutPriorityDefaultLow};
    double compression[2] = {LayoutPriorityDefaultHigh, LayoutPriorityDefaultHigh};
    std::vector<LayoutConstraintPtr> constraints;  // active ones naming the view
};

// Keyed by address; an entry whose view has gone (or whose address now
// belongs to another view) is stale and dropped on sight.
std::unordered_map<const View*, ViewState>& states() {
    static std::unordered_map<const View*, ViewState> s;
    return s;
}

// Null means the view has no state, which callers read as the defaults. Comparing the locked
// pointer with the address tells a living owner from a new view that was allocated where an old
// one died; without it the newcomer would inherit the old settings and constraints.
ViewState* findState(const View& v) {
    auto& s = states();
    auto it = s.find(&v);
    if (it == s.end()) return nullptr;
    auto alive = it->second.view.lock();
    if (alive.get() != &v) {
        s.erase(it);
        return nullptr;
    }
    return &it->second;
}

// Makes the entry on first use. The view must already be owned by a shared_ptr, because the weak
// pointer comes from shared_from_this; a view's constructor is too early. The reference returned
// survives later insertions, since an unordered_map does not move its elements, but not the
// erasing of this entry.
ViewState& stateOf(View& v) {
    if (auto* st = findState(v)) return *st;
    auto& st = states()[&v];
    st.view = std::static_pointer_cast<View>(v.shared_from_this());
    return st;
}

// Runs on every activation but registers the hook once, so a program that activates no constraint
// has no solving in its layout passes.
void installHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    View::setGlobalLayoutHook([](View& v) { AutoLayout::solveSubviewsOf(v); });
}

// Priorities are mapped so that each 200 steps weigh ten times more; what no
// constraint decides stays where it was at a strength far below priority 1.
double weightOfPriority(double p) {
    // Priority 250 weighs about 18, 500 about 316 and 750 about 5600. The clamp stops at 999
    // because 1000 is no weight at all: it becomes the solver's Required strength.
    return std::pow(10.0, std::clamp(p, 1.0, 999.0) / 200.0);
}
// Priority 1 weighs about 1.01, so even the weakest constraint outweighs a stay a thousand times.
constexpr double kStayStrength = 1e-3;

// The superview is marked because its pass is what places the view. The view is marked too, since
// it may itself be the container in the relation, and then its own pass has to place the children
// again.
void markForLayout(const std::shared_ptr<View>& v) {
    if (!v) return;
    if (auto s = v->superview()) s->setNeedsLayout();
    v->setNeedsLayout();
}

// The four solver variables of a view placed at this level.
struct Unknown {
    LayoutSolver::Variable x, y, w, h;
};

}  // namespace

// ---- names ----

const char* layoutAttributeName(LayoutAttribute a) {
    switch (a) {
        case LayoutAttribute::NotAnAttribute: return "notAnAttribute";
        case LayoutAttribute::Left: return "left";
        case LayoutAttribute::Right: return "right";
        case LayoutAttribute::Top: return "top";
        case LayoutAttribute::Bottom: return "bottom";
        case LayoutAttribute::Leading: return "leading";
        case LayoutAttribute::Trailing: return "trailing";
        case LayoutAttribute::Width: return "width";
        case LayoutAttribute::Height: return "height";
        case LayoutAttribute::CenterX: return "centerX";
        case LayoutAttribute::CenterY: return "centerY";
        case LayoutAttribute::Baseline: return "baseline";
        case LayoutAttribute::FirstBaseline: return "firstBaseline";
    }
    return "notAnAttribute";
}

std::optional<LayoutAttribute> layoutAttributeFromName(const std::string& name) {
    // Relies on the enumerators running from 0 without gaps and on FirstBaseline being the last;
    // one added after it would not be found by name.
    for (int i = 0; i <= static_cast<int>(LayoutAttribute::FirstBaseline); ++i) {
        auto a = static_cast<LayoutAttribute>(i);
        if (name == layoutAttributeName(a)) return a;
    }
    // An alias for reading alone: writing the attribute back gives "baseline".
    if (name == "lastBaseline") return LayoutAttribute::Baseline;
    return std::nullopt;
}

// ---- the constraint ----

LayoutConstraintPtr LayoutConstraint::constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(
    const std::shared_ptr<View>& view1, LayoutAttribute attr1, LayoutRelation relation,
    const std::shared_ptr<View>& view2, LayoutAttribute attr2, double multiplier, double c) {
    auto k = std::make_shared<LayoutConstraint>();
    k->first_ = view1;
    k->firstAttribute_ = attr1;
    k->relation_ = relation;
    k->second_ = view2;
    // Remembered as a flag because the weak pointer alone cannot tell a second item that has died
    // from one that was never given. A view passed with NotAnAttribute leaves the constraint a
    // plain constant, though activation still lists it under that view.
    k->hasSecond_ = view2 != nullptr && attr2 != LayoutAttribute::NotAnAttribute;
    k->secondAttribute_ = k->hasSecond_ ? attr2 : LayoutAttribute::NotAnAttribute;
    k->multiplier_ = multiplier;
    k->constant_ = c;
    return k;
}

void LayoutConstraint::invalidate() const {
    // An inactive constraint affects no frame, so it asks for no layout. This is also why the
    // active flag must be set before this call when activating and cleared after it when
    // deactivating.
    if (!active_) return;
    markForLayout(firstItem());
    markForLayout(secondItem());
}

void LayoutConstraint::setConstant(double c) {
    if (c == constant_) return;
    constant_ = c;
    invalidate();
}

void LayoutConstraint::setPriority(double p) {
    if (p == priority_) return;
    // Kept within 1 to 1000: a priority of 0 is stored as 1, and 1500 becomes required.
    priority_ = std::clamp(p, 1.0, LayoutPriorityRequired);
    invalidate();
}

void LayoutConstraint::setActive(bool active) {
    if (active == active_) return;
    // Holds the constraint through the call: deactivating erases it from the table, which may have
    // owned the last other reference.
    auto self = shared_from_this();
    if (active) AutoLayout::activate(self);
    else AutoLayout::deactivate(self);
}

void LayoutConstraint::activateConstraints(const std::vector<LayoutConstraintPtr>& constraints) {
    for (auto& c : constraints)
        if (c) c->setActive(true);
}

void LayoutConstraint::deactivateConstraints(const std::vector<LayoutConstraintPtr>& constraints) {
    for (auto& c : constraints)
        if (c) c->setActive(false);
}

// Gives, for example, "Label.width == Panel.width * 0.5 - 7.5"; a multiplier of 1, a constant of 0
// beside a second item and a required priority are left out. An item that has gone reads "nil".
std::string LayoutConstraint::description() const {
    auto name = [](const std::shared_ptr<View>& v) { return v ? std::string(v->className()) : std::string("nil"); };
    const char* rel = relation_ == LayoutRelation::Equal ? "==" : relation_ == LayoutRelation::LessThanOrEqual ? "<=" : ">=";
    std::string text = fmt::format("{}.{} {} ", name(firstItem()), layoutAttributeName(firstAttribute_), rel);
    if (hasSecond_) {
        text += fmt::format("{}.{}", name(secondItem()), layoutAttributeName(secondAttribute_));
        if (multiplier_ != 1) text += fmt::format(" * {}", multiplier_);
        if (constant_ != 0) text += fmt::format(" {} {}", constant_ < 0 ? "-" : "+", std::abs(constant_));
    } else {
        text += fmt::format("{}", constant_);
    }
    if (priority_ < LayoutPriorityRequired) text += fmt::format(" @{}", priority_);
    return text;
}

// ---- per-view state ----

bool AutoLayout::translatesAutoresizingMaskIntoConstraints(const View& v) {
    auto* st = findState(v);
    return st ? st->translates : true;
}

void AutoLayout::setTranslatesAutoresizingMaskIntoConstraints(View& v, bool translates) {
    auto& st = stateOf(v);
    if (st.translates == translates) return;
    st.translates = translates;
    // Goes through the stored weak pointer because markForLayout takes a shared_ptr and only a
    // reference is at hand.
    markForLayout(st.view.lock());
}

double AutoLayout::contentHuggingPriorityForAxis(const View& v, LayoutConstraintAxis axis) {
    auto* st = findState(v);
    return st ? st->hugging[static_cast<int>(axis)] : LayoutPriorityDefaultLow;
}

void AutoLayout::setContentHuggingPriorityForAxis(View& v, double priority, LayoutConstraintAxis axis) {
    stateOf(v).hugging[static_cast<int>(axis)] = priority;
    invalidateIntrinsicContentSize(v);
}

double AutoLayout::contentCompressionResistancePriorityForAxis(const View& v, LayoutConstraintAxis axis) {
    auto* st = findState(v);
    return st ? st->compression[static_cast<int>(axis)] : LayoutPriorityDefaultHigh;
}

void AutoLayout::setContentCompressionResistancePriorityForAxis(View& v, double priority, LayoutConstraintAxis axis) {
    stateOf(v).compression[static_cast<int>(axis)] = priority;
    invalidateIntrinsicContentSize(v);
}

void AutoLayout::invalidateIntrinsicContentSize(View& v) {
    // The superview alone is marked, since the intrinsic size enters the equations of its pass and
    // not those of the view's own.
    if (auto s = v.superview()) s->setNeedsLayout();
}

std::vector<LayoutConstraintPtr> AutoLayout::constraintsAffectingView(const View& v) {
    auto* st = findState(v);
    // Returns a copy, so a caller may deactivate the constraints while walking the list;
    // removeConstraintsOfView depends on this, as each deactivation erases from the table's own
    // vector.
    return st ? st->constraints : std::vector<LayoutConstraintPtr>{};
}

void AutoLayout::removeConstraintsOfView(const View& v) {
    LayoutConstraint::deactivateConstraints(constraintsAffectingView(v));
}

void AutoLayout::activate(const LayoutConstraintPtr& c) {
    auto first = c->firstItem();
    // The constraint then stays inactive, and isActive goes on answering false after
    // setActive(true).
    if (!first) return;  // nothing to place
    installHook();
    c->active_ = true;
    stateOf(*first).constraints.push_back(c);
    auto second = c->secondItem();
    // A constraint relating a view to itself, such as width to height, is listed once. Callers
    // come through setActive, whose check of the flag keeps a second activation from listing it
    // again.
    if (second && second != first) stateOf(*second).constraints.push_back(c);
    c->invalidate();
}

void AutoLayout::deactivate(const LayoutConstraintPtr& c) {
    // Must come before the flag is cleared, or invalidate would return at once and the views would
    // keep the frames this constraint gave them.
    c->invalidate();
    c->active_ = false;
    for (auto& item : {c->firstItem(), c->secondItem()}) {
        if (!item) continue;
        if (auto* st = findState(*item)) std::erase(st->constraints, c);
    }
}

// ---- solving ----

bool AutoLayout::solveSubviewsOf(View& parent) {
    // True means that no required constraints contradict each other, so having nothing to place
    // counts as success.
    if (states().empty()) return true;
    // The subviews this pass places, with their variables.
    LayoutSolver solver;
    std::unordered_map<const View*, Unknown> unknowns;
    std::vector<std::pair<std::shared_ptr<View>, Unknown>> placed;
    std::vector<LayoutConstraintPtr> constraints;
    std::unordered_set<const LayoutConstraint*> seen;
    for (auto& s : parent.subviews()) {
        auto* st = findState(*s);
        // A view takes part when it has turned the translation off and at least one active
        // constraint names it; any other subview enters the equations as a fixed rectangle.
        if (!st || st->translates || st->constraints.empty()) continue;
        Unknown u{solver.newVariable(), solver.newVariable(), solver.newVariable(), solver.newVariable()};
        unknowns.emplace(s.get(), u);
        placed.emplace_back(s, u);
        // A constraint is solved where the view it places lives: its first
        // item when that one is constrained, else its second.
        for (auto& c : st->constraints) {
            auto first = c->firstItem();
            // With two constrained siblings the constraint turns up in both lists, and `seen` lets
            // it in once. If the first item is constrained but lives under another superview, the
            // constraint is left to that superview's pass, where this subview is read as a fixed
            // rectangle.
            auto placedItem = first && !translatesAutoresizingMaskIntoConstraints(*first) ? first : c->secondItem();
            if (placedItem && placedItem->superviewPointer() == &parent && seen.insert(c.get()).second)
                constraints.push_back(c);
        }
    }
    if (placed.empty()) return true;

    using Expr = LayoutSolver::Expression;
    // An attribute of an item as an expression: variables for a view placed
    // here, the rectangle in this view's coordinates for any other.
    auto attribute = [&](const std::shared_ptr<View>& item, LayoutAttribute a, Expr& out, double scale) -> bool {
        // Adds the attribute, times `scale`, to `out`, so both items of a constraint can gather in
        // one expression. False means it cannot be expressed here, and the caller drops the
        // constraint for this pass; it stays active and is tried again in the next.
        auto it = unknowns.find(item.get());
        if (it != unknowns.end()) {
            const Unknown& u = it->second;
            auto add = [&](LayoutSolver::Variable v, double k) { out.terms.push_back({v, k * scale}); };
            switch (a) {
                case LayoutAttribute::Left:
                case LayoutAttribute::Leading: add(u.x, 1); break;
                case LayoutAttribute::Right:
                case LayoutAttribute::Trailing: add(u.x, 1), add(u.w, 1); break;
                case LayoutAttribute::Top:
                case LayoutAttribute::FirstBaseline: add(u.y, 1); break;
                case LayoutAttribute::Bottom:
                case LayoutAttribute::Baseline: add(u.y, 1), add(u.h, 1); break;
                case LayoutAttribute::Width: add(u.w, 1); break;
                case LayoutAttribute::Height: add(u.h, 1); break;
                case LayoutAttribute::CenterX: add(u.x, 1), add(u.w, 0.5); break;
                case LayoutAttribute::CenterY: add(u.y, 1), add(u.h, 0.5); break;
                case LayoutAttribute::NotAnAttribute: return false;
            }
            return true;
        }
        Rect r;
        if (item.get() == &parent) {
            r = Rect(0, 0, parent.bounds().width(), parent.bounds().height());
        } else {
            // Only views of one tree can be related.
            const View* top1 = item.get();
            while (top1->superviewPointer()) top1 = top1->superviewPointer();
            const View* top2 = &parent;
            while (top2->superviewPointer()) top2 = top2->superviewPointer();
            if (top1 != top2) return false;
            // Reads the rectangle as it stands now, so a view that moves later in the same layout
            // is not followed until this superview is laid out again.
            r = parent.convertRectFromView(item->bounds(), item.get());
        }
        double v = 0;
        switch (a) {
            case LayoutAttribute::Left:
            case LayoutAttribute::Leading: v = r.minX(); break;
            case LayoutAttribute::Right:
            case LayoutAttribute::Trailing: v = r.maxX(); break;
            case LayoutAttribute::Top:
            case LayoutAttribute::FirstBaseline: v = r.minY(); break;
            case LayoutAttribute::Bottom:
            case LayoutAttribute::Baseline: v = r.maxY(); break;
            case LayoutAttribute::Width: v = r.width(); break;
            case LayoutAttribute::Height: v = r.height(); break;
            case LayoutAttribute::CenterX: v = r.midX(); break;
            case LayoutAttribute::CenterY: v = r.midY(); break;
            case LayoutAttribute::NotAnAttribute: return false;
        }
        out.constant += v * scale;
        return true;
    };

    auto relationOf = [](LayoutRelation r) {
        return r == LayoutRelation::Equal              ? LayoutSolver::Relation::Equal
               : r == LayoutRelation::LessThanOrEqual ? LayoutSolver::Relation::LessThanOrEqual
                                                       : LayoutSolver::Relation::GreaterThanOrEqual;
    };
    auto strengthOf = [](double priority) {
        return priority >= LayoutPriorityRequired ? LayoutSolver::Required : weightOfPriority(priority);
    };

    std::vector<const LayoutConstraint*> used;
    for (auto& c : constraints) {
        auto first = c->firstItem();
        if (!first) continue;
        Expr e;
        // first − multiplier × second − constant (relation) 0
        if (!attribute(first, c->firstAttribute(), e, 1)) continue;
        if (c->hasSecond_) {
            auto second = c->secondItem();
            // A second item that has gone drops the constraint. Treating it as absent would turn
            // "width == panel.width" into "width == 0" and collapse the view.
            if (!second || !attribute(second, c->secondAttribute(), e, -c->multiplier())) continue;
        }
        // For right == 0.5 × parent width − 8 in a parent 300 wide, the terms are x + w and the
        // constant is −150 + 8 = −142, so the right edge lands at 142.
        e.constant -= c->constant();
        solver.addConstraint(std::move(e), relationOf(c->relation()), strengthOf(c->priority()));
        used.push_back(c.get());
    }

    for (auto& [view, u] : placed) {
        // The entry is known to exist: the first loop found it, and `placed` has kept the view
        // alive since.
        const auto& st = *findState(*view);
        Rect b = view->bounds();
        Point p = view->center();
        Point anchor = view->layer()->anchorPoint();
        // Works back from centre to top left corner: centre (50, 40), size 20 × 10 and anchor
        // (0.5, 0.5) give (40, 35). The loop at the end does the reverse and must use the same
        // anchor rule, or views would drift with each pass.
        double current[4] = {p.x - anchor.x * b.width(), p.y - anchor.y * b.height(), b.width(), b.height()};
        LayoutSolver::Variable vars[4] = {u.x, u.y, u.w, u.h};
        for (int i = 0; i < 4; ++i)
            solver.addConstraint({{{vars[i], 1}}, -current[i]}, LayoutSolver::Relation::Equal, kStayStrength);
        // Sizes do not go below zero unless something required insists.
        solver.addConstraint({{{u.w, 1}}, 0}, LayoutSolver::Relation::GreaterThanOrEqual, weightOfPriority(999));
        solver.addConstraint({{{u.h, 1}}, 0}, LayoutSolver::Relation::GreaterThanOrEqual, weightOfPriority(999));
        Size intrinsic = view->intrinsicContentSize();
        double sizes[2] = {intrinsic.width, intrinsic.height};
        LayoutSolver::Variable sizeVars[2] = {u.w, u.h};
        for (int axis = 0; axis < 2; ++axis) {
            // Zero or a negative size means no intrinsic size on that axis, so nothing pulls there
            // except the stay and the constraints.
            if (sizes[axis] <= 0) continue;
            // One expression serves both directions. For an intrinsic width of 80, hugging asks w
            // − 80 <= 0 and compression resistance w − 80 >= 0. At the default priorities, a width
            // of 100 asked at 500 outweighs hugging (316 against 18), while a width of 60 asked at
            // 500 is outweighed by the resistance (316 against 5600).
            Expr e{{{sizeVars[axis], 1}}, -sizes[axis]};
            solver.addConstraint(e, LayoutSolver::Relation::LessThanOrEqual, strengthOf(st.hugging[axis]));
            solver.addConstraint(e, LayoutSolver::Relation::GreaterThanOrEqual, strengthOf(st.compression[axis]));
        }
    }

    bool ok = solver.solve();
    // A contradiction does not end the pass; the solver's values are still applied below. The list
    // names every constraint handed to the solver, optional ones included, not just those in
    // conflict.
    if (!ok) {
        std::string list;
        for (auto* c : used) list += "\n  " + c->description();
        Log::system().warn("layout: unable to satisfy the required constraints of {} at once:{}", parent.className(), list);
    }

    // Removes rounding noise from the solver: 99.99999999 becomes 100, while 33.3333 stays as it
    // is.
    auto clean = [](double v) { return std::abs(v - std::round(v)) < 1e-7 ? std::round(v) : v; };
    for (auto& [view, u] : placed) {
        double w = clean(solver.value(u.w)), h = clean(solver.value(u.h));
        double x = clean(solver.value(u.x)), y = clean(solver.value(u.y));
        // The bounds origin is carried over, so a view whose content is scrolled keeps its offset
        // when its size changes. Bounds and centre are set only when they differ, so a pass that
        // changes nothing touches no view.
        Rect b = view->bounds();
        if (std::abs(b.width() - w) > 1e-9 || std::abs(b.height() - h) > 1e-9)
            view->setBounds(Rect(b.origin, Size{w, h}));
        Point anchor = view->layer()->anchorPoint();
        // The centre is computed from the new size, not the old, so the top left corner lands on
        // the solved x and y even when the size has just changed.
        Point c{x + anchor.x * w, y + anchor.y * h};
        Point old = view->center();
        if (std::abs(old.x - c.x) > 1e-9 || std::abs(old.y - c.y) > 1e-9) view->setCenter(c);
    }
    return ok;
}

}  // namespace platform
