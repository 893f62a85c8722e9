#pragma once
// A small linear solver for layout constraints: variables, linear equalities
// and inequalities with strengths, solved as one linear programme by a dense
// two-phase simplex. Required constraints hold exactly; the others are
// satisfied as well as their strengths allow (the sum of strength × error is
// the least possible). Layouts have tens of variables, so a dense tableau is
// both simple and fast enough.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class LayoutSolver {
public:
    using Variable = std::size_t;
    struct Term {
        Variable variable;
        double coefficient;
    };
    // Σ coefficient × variable + constant.
    struct Expression {
        std::vector<Term> terms;
        double constant = 0;
    };
    enum class Relation { LessThanOrEqual, Equal, GreaterThanOrEqual };
    // A strength at or above this one is required.
    static constexpr double Required = -1;

    Variable newVariable();
    std::size_t variableCount() const { return variables_; }

    // `expression` (relation) 0, with a strength > 0 (or Required).
    void addConstraint(Expression expression, Relation relation, double strength);

    // Solves; false when the required constraints contradict each other. The
    // solver then satisfies them as strongly as it can instead, so that a
    // broken layout still gives frames.
    bool solve();
    double value(Variable v) const { return v < values_.size() ? values_[v] : 0; }

private:
    struct Row {
        Expression expression;
        Relation relation;
        double strength;
    };
    bool solveWith(bool hardRequired);

    std::size_t variables_ = 0;
    std::vector<Row> rows_;
    std::vector<double> values_;
};

}  // namespace platform
