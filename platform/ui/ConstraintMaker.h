#pragma once
// Block-style constraints for code that lays out with blocks:
//
//   ConstraintMaker::makeConstraints(player, [&](ConstraintMaker& make) {
//       make.top().left().right().equalTo(screenView);
//       make.height().equalTo(212);
//   });
//
// An attribute compared with a view means the same attribute of that view; a
// number for a size is the size itself, for an edge or centre it is an offset
// from the same attribute of the superview. `remakeConstraints` first removes
// what earlier makers made for the view; `updateConstraints` changes the
// constant of a made constraint with the same items, attributes, relation and
// multiplier, and adds the others. The view stops translating its
// autoresizing mask into constraints.
#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/ui/LayoutConstraint.h"

namespace platform {

class View;

// An attribute of a view, as the other side of a comparison.
struct ViewAttribute {
    std::shared_ptr<View> view;
    LayoutAttribute attribute;

    static ViewAttribute left(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Left}; }
    static ViewAttribute right(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Right}; }
    static ViewAttribute top(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Top}; }
    static ViewAttribute bottom(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Bottom}; }
    static ViewAttribute leading(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Leading}; }
    static ViewAttribute trailing(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Trailing}; }
    static ViewAttribute width(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Width}; }
    static ViewAttribute height(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Height}; }
    static ViewAttribute centerX(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::CenterX}; }
    static ViewAttribute centerY(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::CenterY}; }
    static ViewAttribute baseline(std::shared_ptr<View> v) { return {std::move(v), LayoutAttribute::Baseline}; }
};

class ConstraintDescription {
public:
    using Target = std::variant<std::shared_ptr<View>, ViewAttribute, double, Size, Point>;

    // More attributes on the same line: make.top().left().right()...
    ConstraintDescription& left() { return add(LayoutAttribute::Left); }
    ConstraintDescription& right() { return add(LayoutAttribute::Right); }
    ConstraintDescription& top() { return add(LayoutAttribute::Top); }
    ConstraintDescription& bottom() { return add(LayoutAttribute::Bottom); }
    ConstraintDescription& leading() { return add(LayoutAttribute::Leading); }
    ConstraintDescription& trailing() { return add(LayoutAttribute::Trailing); }
    ConstraintDescription& width() { return add(LayoutAttribute::Width); }
    ConstraintDescription& height() { return add(LayoutAttribute::Height); }
    ConstraintDescription& centerX() { return add(LayoutAttribute::CenterX); }
    ConstraintDescription& centerY() { return add(LayoutAttribute::CenterY); }
    ConstraintDescription& baseline() { return add(LayoutAttribute::Baseline); }
    ConstraintDescription& edges();
    ConstraintDescription& size();
    ConstraintDescription& center();

    ConstraintDescription& equalTo(Target t) { return compare(LayoutRelation::Equal, std::move(t)); }
    ConstraintDescription& greaterThanOrEqualTo(Target t) { return compare(LayoutRelation::GreaterThanOrEqual, std::move(t)); }
    ConstraintDescription& lessThanOrEqualTo(Target t) { return compare(LayoutRelation::LessThanOrEqual, std::move(t)); }
    // Overloads so that plain numbers and views need no spelling out.
    ConstraintDescription& equalTo(int v) { return equalTo(Target(static_cast<double>(v))); }
    ConstraintDescription& greaterThanOrEqualTo(int v) { return greaterThanOrEqualTo(Target(static_cast<double>(v))); }
    ConstraintDescription& lessThanOrEqualTo(int v) { return lessThanOrEqualTo(Target(static_cast<double>(v))); }
    template <class T>
        requires std::is_base_of_v<View, T>
    ConstraintDescription& equalTo(const std::shared_ptr<T>& v) {
        return equalTo(Target(std::static_pointer_cast<View>(v)));
    }
    template <class T>
        requires std::is_base_of_v<View, T>
    ConstraintDescription& greaterThanOrEqualTo(const std::shared_ptr<T>& v) {
        return greaterThanOrEqualTo(Target(std::static_pointer_cast<View>(v)));
    }
    template <class T>
        requires std::is_base_of_v<View, T>
    ConstraintDescription& lessThanOrEqualTo(const std::shared_ptr<T>& v) {
        return lessThanOrEqualTo(Target(std::static_pointer_cast<View>(v)));
    }

    // Added to every constant; insets move edges inwards.
    ConstraintDescription& offset(double d);
    ConstraintDescription& insets(EdgeInsets e);
    ConstraintDescription& inset(double d) { return insets({d, d, d, d}); }
    ConstraintDescription& multipliedBy(double m);
    ConstraintDescription& dividedBy(double d) { return multipliedBy(1.0 / d); }
    ConstraintDescription& priority(double p);
    ConstraintDescription& priorityLow() { return priority(LayoutPriorityDefaultLow); }
    ConstraintDescription& priorityMedium() { return priority(500); }
    ConstraintDescription& priorityHigh() { return priority(LayoutPriorityDefaultHigh); }

    // After installing: the constraints this line made, one per attribute.
    const std::vector<LayoutConstraintPtr>& constraints() const { return made_; }

private:
    friend class ConstraintMaker;
    ConstraintDescription& add(LayoutAttribute a);
    ConstraintDescription& compare(LayoutRelation r, Target t);
    std::vector<LayoutConstraintPtr> build(const std::shared_ptr<View>& view) const;

    std::vector<LayoutAttribute> attributes_;
    LayoutRelation relation_ = LayoutRelation::Equal;
    std::optional<Target> target_;
    double offset_ = 0;
    std::optional<EdgeInsets> insets_;
    double multiplier_ = 1;
    double priority_ = LayoutPriorityRequired;
    std::vector<LayoutConstraintPtr> made_;
};

class ConstraintMaker {
public:
    using Block = std::function<void(ConstraintMaker&)>;

    static std::vector<LayoutConstraintPtr> makeConstraints(const std::shared_ptr<View>& view, const Block& block);
    static std::vector<LayoutConstraintPtr> remakeConstraints(const std::shared_ptr<View>& view, const Block& block);
    static std::vector<LayoutConstraintPtr> updateConstraints(const std::shared_ptr<View>& view, const Block& block);
    // Removes what makers made for the view.
    static void removeConstraints(const std::shared_ptr<View>& view);

    ConstraintDescription& left() { return line().left(); }
    ConstraintDescription& right() { return line().right(); }
    ConstraintDescription& top() { return line().top(); }
    ConstraintDescription& bottom() { return line().bottom(); }
    ConstraintDescription& leading() { return line().leading(); }
    ConstraintDescription& trailing() { return line().trailing(); }
    ConstraintDescription& width() { return line().width(); }
    ConstraintDescription& height() { return line().height(); }
    ConstraintDescription& centerX() { return line().centerX(); }
    ConstraintDescription& centerY() { return line().centerY(); }
    ConstraintDescription& baseline() { return line().baseline(); }
    ConstraintDescription& edges() { return line().edges(); }
    ConstraintDescription& size() { return line().size(); }
    ConstraintDescription& center() { return line().center(); }

    const std::shared_ptr<View>& view() const { return view_; }

private:
    enum class Mode { Make, Remake, Update };
    explicit ConstraintMaker(std::shared_ptr<View> view) : view_(std::move(view)) {}
    static std::vector<LayoutConstraintPtr> run(const std::shared_ptr<View>& view, const Block& block, Mode mode);
    ConstraintDescription& line() { return lines_.emplace_back(); }

    std::shared_ptr<View> view_;
    std::deque<ConstraintDescription> lines_;
};

}  // namespace platform
