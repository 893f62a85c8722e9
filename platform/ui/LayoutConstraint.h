#pragma once
// Layout constraints: first item's attribute (relation) multiplier × second
// item's attribute + constant, with a priority. Active constraints are solved
// in the layout pass of the superview of the views they place: a view whose
// `translatesAutoresizingMaskIntoConstraints` is off and that an active
// constraint names gets its frame (bounds size and centre) from the solver;
// every other view named is a fixed rectangle (the superview itself is
// (0, 0, width, height)). Views keep what no constraint decides, so a view
// with only a height constraint keeps the position it had. Labels and buttons
// bring their intrinsic size with hugging (250) and compression resistance (750).
//
// Changing a constant, priority or activation marks the superviews for layout;
// `layoutIfNeeded` inside an animation block animates the new frames on the
// run loop's clock.
//
// The pass runs top-down: a view's constrained children are placed from its
// own settled size, so sizes do not flow from children up to their parents.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

class View;

enum class LayoutAttribute {
    NotAnAttribute,
    Left,
    Right,
    Top,
    Bottom,
    Leading,
    Trailing,
    Width,
    Height,
    CenterX,
    CenterY,
    Baseline,  // the last baseline; taken as the bottom edge
    FirstBaseline,
};
enum class LayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };
enum class LayoutConstraintAxis { Horizontal, Vertical };

inline constexpr double LayoutPriorityRequired = 1000;
inline constexpr double LayoutPriorityDefaultHigh = 750;
inline constexpr double LayoutPriorityDefaultLow = 250;
inline constexpr double LayoutPriorityFittingSizeLevel = 50;

// Names used by interface files and descriptions ("top", "centerX", ...).
const char* layoutAttributeName(LayoutAttribute a);
// Nothing for an unknown name.
std::optional<LayoutAttribute> layoutAttributeFromName(const std::string& name);

class LayoutConstraint : public std::enable_shared_from_this<LayoutConstraint> {
public:
    static std::shared_ptr<LayoutConstraint> constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(
        const std::shared_ptr<View>& view1, LayoutAttribute attr1, LayoutRelation relation,
        const std::shared_ptr<View>& view2, LayoutAttribute attr2, double multiplier, double c);

    std::shared_ptr<View> firstItem() const { return first_.lock(); }
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutRelation relation() const { return relation_; }
    std::shared_ptr<View> secondItem() const { return second_.lock(); }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    double multiplier() const { return multiplier_; }
    double constant() const { return constant_; }
    void setConstant(double c);
    double priority() const { return priority_; }
    void setPriority(double p);
    bool isActive() const { return active_; }
    void setActive(bool active);
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }

    static void activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    static void deactivateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);

    std::string description() const;

    // Use the factory; public for make_shared.
    LayoutConstraint() = default;

private:
    void invalidate() const;

    std::weak_ptr<View> first_, second_;
    bool hasSecond_ = false;
    LayoutAttribute firstAttribute_ = LayoutAttribute::NotAnAttribute;
    LayoutAttribute secondAttribute_ = LayoutAttribute::NotAnAttribute;
    LayoutRelation relation_ = LayoutRelation::Equal;
    double multiplier_ = 1;
    double constant_ = 0;
    double priority_ = LayoutPriorityRequired;
    bool active_ = false;
    std::string identifier_;
    bool madeByMaker_ = false;  // remade and updated by ConstraintMaker

    friend class AutoLayout;
    friend class ConstraintMaker;
};

using LayoutConstraintPtr = std::shared_ptr<LayoutConstraint>;

// The auto-layout state kept beside each view, and the solving pass.
class AutoLayout {
public:
    static bool translatesAutoresizingMaskIntoConstraints(const View& v);
    static void setTranslatesAutoresizingMaskIntoConstraints(View& v, bool translates);
    static double contentHuggingPriorityForAxis(const View& v, LayoutConstraintAxis axis);
    static void setContentHuggingPriorityForAxis(View& v, double priority, LayoutConstraintAxis axis);
    static double contentCompressionResistancePriorityForAxis(const View& v, LayoutConstraintAxis axis);
    static void setContentCompressionResistancePriorityForAxis(View& v, double priority, LayoutConstraintAxis axis);
    // The intrinsic size changed (a label's text): lays the superview out again.
    static void invalidateIntrinsicContentSize(View& v);

    // Active constraints that name the view, as either item.
    static std::vector<LayoutConstraintPtr> constraintsAffectingView(const View& v);
    // Deactivates every constraint that names the view.
    static void removeConstraintsOfView(const View& v);

    // Places the constrained subviews of `v` now (the layout pass does this
    // before `layoutSubviews`). False when required constraints contradict
    // each other; they are then kept as strongly as possible and logged.
    static bool solveSubviewsOf(View& v);

private:
    friend class LayoutConstraint;
    static void activate(const LayoutConstraintPtr& c);
    static void deactivate(const LayoutConstraintPtr& c);
};

}  // namespace platform
