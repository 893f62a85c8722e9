/*
 * Turns the lines a block writes into active layout constraints. Each public entry point goes
 * through run, which hands the block a temporary maker; every chain begun on it opens a new line,
 * and the chained calls only record attributes, target and modifiers. Once the block returns,
 * build expands each line into one constraint per attribute, and run then activates them or folds
 * them into earlier ones. The madeByMaker_ flag links separate calls: remaking, updating and
 * removing touch only constraints that carry it and have the view as first item.
 */
#include "platform/ui/ConstraintMaker.h"

#include "platform/foundation/Exception.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

const char* kMisuse = "NSInternalInconsistencyException";

bool isSize(LayoutAttribute a) { return a == LayoutAttribute::Width || a == LayoutAttribute::Height; }

// What an inset adds to the constant of an edge.
double insetFor(LayoutAttribute a, const EdgeInsets& e) {
    // Right and bottom insets are negated because the constant is added to the other side's
    // coordinate: with 10 on all sides, left gets +10 and right gets -10, so both edges move
    // inwards. Widths, heights and centres fall to the default and ignore insets.
    switch (a) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading: return e.left;
        case LayoutAttribute::Top: return e.top;
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing: return -e.right;
        case LayoutAttribute::Bottom:
        case LayoutAttribute::Baseline: return -e.bottom;
        default: return 0;
    }
}

}  // namespace

ConstraintDescription& ConstraintDescription::add(LayoutAttribute a) {
    attributes_.push_back(a);
    return *this;
}

ConstraintDescription& ConstraintDescription::edges() {
    for (auto a : {LayoutAttribute::Top, LayoutAttribute::Left, LayoutAttribute::Bottom, LayoutAttribute::Right}) add(a);
    return *this;
}

ConstraintDescription& ConstraintDescription::size() { return add(LayoutAttribute::Width).add(LayoutAttribute::Height); }

ConstraintDescription& ConstraintDescription::center() {
    return add(LayoutAttribute::CenterX).add(LayoutAttribute::CenterY);
}

// Relation and target belong to the whole line, so a second comparison replaces the first for all
// its attributes, including those named earlier. Setting target_ is also what lets build accept
// the line.
ConstraintDescription& ConstraintDescription::compare(LayoutRelation r, Target t) {
    relation_ = r;
    target_ = std::move(t);
    return *this;
}

// Replaces rather than accumulates: offset(5) followed by offset(3) leaves 3.
ConstraintDescription& ConstraintDescription::offset(double d) {
    offset_ = d;
    return *this;
}

// Kept apart from offset_ because its effect depends on the attribute, which is only settled one
// by one in build.
ConstraintDescription& ConstraintDescription::insets(EdgeInsets e) {
    insets_ = e;
    return *this;
}

ConstraintDescription& ConstraintDescription::multipliedBy(double m) {
    multiplier_ = m;
    return *this;
}

ConstraintDescription& ConstraintDescription::priority(double p) {
    priority_ = p;
    return *this;
}

// Makes inactive constraints, one per attribute in the order they were named. For left and width
// with equalTo(20) and offset(4), left becomes the superview's left plus 24, while width becomes a
// plain 24 with no second item.
std::vector<LayoutConstraintPtr> ConstraintDescription::build(const std::shared_ptr<View>& view) const {
    if (attributes_.empty()) throw Exception(kMisuse, "a constraint line names no attribute");
    if (!target_) throw Exception(kMisuse, "a constraint line has no equalTo or other comparison");
    std::vector<LayoutConstraintPtr> out;
    for (LayoutAttribute a : attributes_) {
        std::shared_ptr<View> second;
        LayoutAttribute secondAttribute = a;
        // Worked out afresh for each attribute, as the inset part differs: an offset of 2 with
        // insets of 10 gives 12 for top and -8 for bottom.
        double constant = offset_ + (insets_ ? insetFor(a, *insets_) : 0);
        // Used for positions given as a number or point, which mean nothing without a reference.
        // The view must therefore already have a superview when the constraints are made.
        auto relativeToSuperview = [&](double d) {
            second = view->superview();
            if (!second)
                throw Exception(kMisuse, std::string("a constant for ") + layoutAttributeName(a) +
                                             " needs a superview of the view");
            constant += d;
        };
        if (auto* v = std::get_if<std::shared_ptr<View>>(&*target_)) {
            second = *v;
        } else if (auto* va = std::get_if<ViewAttribute>(&*target_)) {
            // The named attribute serves the whole line, so width and height compared with
            // ViewAttribute::width(v) both follow v's width.
            second = va->view;
            secondAttribute = va->attribute;
        } else if (auto* d = std::get_if<double>(&*target_)) {
            if (isSize(a)) {
                secondAttribute = LayoutAttribute::NotAnAttribute;
                constant += *d;
            } else {
                relativeToSuperview(*d);
            }
        } else if (auto* s = std::get_if<Size>(&*target_)) {
            // A Size fits only width and height, so one mixed with an edge on the same line makes
            // the whole call throw.
            if (!isSize(a)) throw Exception(kMisuse, std::string("a size given for ") + layoutAttributeName(a));
            secondAttribute = LayoutAttribute::NotAnAttribute;
            constant += a == LayoutAttribute::Width ? s->width : s->height;
        } else if (auto* p = std::get_if<Point>(&*target_)) {
            // Attributes not listed here, such as top, bottom, baseline and centerY, take the
            // point's y.
            bool horizontal = a == LayoutAttribute::CenterX || a == LayoutAttribute::Left ||
                              a == LayoutAttribute::Right || a == LayoutAttribute::Leading ||
                              a == LayoutAttribute::Trailing;
            if (isSize(a)) throw Exception(kMisuse, std::string("a point given for ") + layoutAttributeName(a));
            relativeToSuperview(horizontal ? p->x : p->y);
        }
        // A null view as target ends up here too: the constraint then has no second item and rests
        // on the constant alone.
        if (!second) secondAttribute = LayoutAttribute::NotAnAttribute;
        auto c = LayoutConstraint::constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(
            view, a, relation_, second, secondAttribute, multiplier_, constant);
        c->setPriority(priority_);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<LayoutConstraintPtr> ConstraintMaker::makeConstraints(const std::shared_ptr<View>& view, const Block& block) {
    return run(view, block, Mode::Make);
}

std::vector<LayoutConstraintPtr> ConstraintMaker::remakeConstraints(const std::shared_ptr<View>& view,
                                                                    const Block& block) {
    return run(view, block, Mode::Remake);
}

std::vector<LayoutConstraintPtr> ConstraintMaker::updateConstraints(const std::shared_ptr<View>& view,
                                                                    const Block& block) {
    return run(view, block, Mode::Update);
}

// Constraints made by other code, or in which the view is only the second item, stay active. A
// null view is ignored here, whereas run throws for it.
void ConstraintMaker::removeConstraints(const std::shared_ptr<View>& view) {
    if (!view) return;
    for (auto& c : AutoLayout::constraintsAffectingView(*view))
        if (c->madeByMaker_ && c->firstItem() == view) c->setActive(false);
}

std::vector<LayoutConstraintPtr> ConstraintMaker::run(const std::shared_ptr<View>& view, const Block& block, Mode mode) {
    if (!view) throw Exception(kMisuse, "constraints made for no view");
    ConstraintMaker maker(view);
    block(maker);
    // Everything is built before anything changes, so a bad line leaves the
    // view's constraints as they were.
    std::vector<std::vector<LayoutConstraintPtr>> built;
    for (auto& line : maker.lines_) built.push_back(line.build(view));

    // From here on the view is changed, so steps that can reject a line belong above.
    AutoLayout::setTranslatesAutoresizingMaskIntoConstraints(*view, false);
    if (mode == Mode::Remake) removeConstraints(view);
    // Stays empty for Make and Remake, so the matching below finds nothing and every built
    // constraint is activated.
    std::vector<LayoutConstraintPtr> existing;
    if (mode == Mode::Update)
        for (auto& c : AutoLayout::constraintsAffectingView(*view))
            if (c->madeByMaker_ && c->firstItem() == view) existing.push_back(c);

    std::vector<LayoutConstraintPtr> all;
    for (std::size_t i = 0; i < built.size(); ++i) {
        auto& line = maker.lines_[i];
        line.made_.clear();
        for (auto& c : built[i]) {
            LayoutConstraintPtr use = c;
            for (auto& old : existing) {
                // Constant and priority are left out of the match because they are what gets
                // updated. After height equalTo(212), an update with equalTo(300) sets 300 on the
                // old constraint; one with greaterThanOrEqualTo(300) differs in relation and is
                // added beside it. Old constraints that no line matches remain active.
                if (old->firstAttribute() == c->firstAttribute() && old->secondItem() == c->secondItem() &&
                    old->secondAttribute() == c->secondAttribute() && old->relation() == c->relation() &&
                    old->multiplier() == c->multiplier()) {
                    old->setConstant(c->constant());
                    old->setPriority(c->priority());
                    use = old;
                    break;
                }
            }
            // A built constraint that matched an old one is dropped without being activated. The
            // flag is set on new ones so that later calls can find them.
            if (use == c) {
                c->madeByMaker_ = true;
                c->setActive(true);
            }
            line.made_.push_back(use);
            all.push_back(use);
        }
    }
    return all;
}

}  // namespace platform
