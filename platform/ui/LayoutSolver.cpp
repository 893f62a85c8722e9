#include "platform/ui/LayoutSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr double kPivotEpsilon = 1e-9;
// Required constraints that contradict each other are kept this strongly.
constexpr double kBrokenRequiredStrength = 1e7;

// A dense simplex tableau: rows of coefficients with the right-hand side last,
// a basic column per row and the reduced costs of the objective being minimised.
struct Tableau {
    std::size_t columns = 0;  // without the right-hand side
    std::vector<std::vector<double>> rows;
    std::vector<std::size_t> basis;
    std::vector<double> cost;  // reduced costs, the objective's negated value last
    std::vector<bool> mayEnter;

    double& rhs(std::size_t r) { return rows[r][columns]; }

    void pivot(std::size_t r, std::size_t c) {
        auto& pr = rows[r];
        double p = pr[c];
        for (double& x : pr) x /= p;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i == r) continue;
            double f = rows[i][c];
            if (f == 0) continue;
            for (std::size_t j = 0; j <= columns; ++j) rows[i][j] -= f * pr[j];
            rows[i][c] = 0;
        }
        double f = cost[c];
        if (f != 0) {
            for (std::size_t j = 0; j <= columns; ++j) cost[j] -= f * pr[j];
            cost[c] = 0;
        }
        basis[r] = c;
    }

    // Minimises with Bland's rule (no cycling); the objective is bounded below
    // in every use here, so this always ends.
    void minimise(double costEpsilon) {
        for (std::size_t guard = 0; guard < 100000; ++guard) {
            std::size_t enter = columns;
            for (std::size_t j = 0; j < columns; ++j) {
                if (mayEnter[j] && cost[j] < -costEpsilon) {
                    enter = j;
                    break;
                }
            }
            if (enter == columns) return;
            std::size_t leave = rows.size();
            double best = std::numeric_limits<double>::infinity();
            for (std::size_t i = 0; i < rows.size(); ++i) {
                double a = rows[i][enter];
                if (a <= kPivotEpsilon) continue;
                double ratio = rows[i][columns] / a;
                if (ratio < best - 1e-12 || (std::abs(ratio - best) <= 1e-12 && basis[i] < basis[leave])) {
                    best = ratio;
                    leave = i;
                }
            }
            if (leave == rows.size()) return;  // unbounded: cannot happen with non-negative costs
            pivot(leave, enter);
        }
    }
};

}  // namespace

LayoutSolver::Variable LayoutSolver::newVariable() { return variables_++; }

void LayoutSolver::addConstraint(Expression expression, Relation relation, double strength) {
    rows_.push_back({std::move(expression), relation, strength});
}

bool LayoutSolver::solve() {
    if (solveWith(true)) return true;
    solveWith(false);
    return false;
}

bool LayoutSolver::solveWith(bool hardRequired) {
    // Columns: each variable as the difference of two non-negative parts, then
    // per row its slack (inequalities) and error parts (soft rows), then one
    // artificial column per row for the first phase.
    struct Layout {
        std::size_t slack = SIZE_MAX, errorUp = SIZE_MAX, errorDown = SIZE_MAX;
    };
    std::vector<Layout> layout(rows_.size());
    std::size_t columns = 2 * variables_;
    std::vector<double> realCost;
    auto addColumn = [&](double c) {
        realCost.push_back(c);
        return columns++;
    };
    realCost.assign(columns, 0);
    double maxCost = 1;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        bool required = row.strength == Required;
        double strength = required ? (hardRequired ? 0 : kBrokenRequiredStrength) : row.strength;
        bool soft = !required || !hardRequired;
        if (row.relation != Relation::Equal) layout[r].slack = addColumn(0);
        if (soft) {
            maxCost = std::max(maxCost, strength);
            // Equalities may miss either way; an inequality only on its wrong side.
            if (row.relation != Relation::LessThanOrEqual) layout[r].errorUp = addColumn(strength);
            if (row.relation != Relation::GreaterThanOrEqual) layout[r].errorDown = addColumn(strength);
        }
    }
    std::size_t realColumns = columns;
    std::size_t m = rows_.size();

    Tableau t;
    t.columns = realColumns + m;
    t.rows.assign(m, std::vector<double>(t.columns + 1, 0));
    t.basis.assign(m, 0);
    for (std::size_t r = 0; r < m; ++r) {
        auto& tr = t.rows[r];
        const Row& row = rows_[r];
        for (const Term& term : row.expression.terms) {
            tr[2 * term.variable] += term.coefficient;
            tr[2 * term.variable + 1] -= term.coefficient;
        }
        // expression + slack(LE) − slack(GE) + errorUp − errorDown = 0
        if (layout[r].slack != SIZE_MAX) tr[layout[r].slack] = row.relation == Relation::LessThanOrEqual ? 1 : -1;
        if (layout[r].errorUp != SIZE_MAX) tr[layout[r].errorUp] = 1;
        if (layout[r].errorDown != SIZE_MAX) tr[layout[r].errorDown] = -1;
        tr[t.columns] = -row.expression.constant;
        if (tr[t.columns] < 0) {
            for (double& x : tr) x = -x;
        }
        tr[realColumns + r] = 1;
        t.basis[r] = realColumns + r;
    }

    // Phase one: drive the artificial columns to zero.
    t.mayEnter.assign(t.columns, true);
    t.cost.assign(t.columns + 1, 0);
    for (std::size_t r = 0; r < m; ++r) {
        for (std::size_t j = 0; j < realColumns; ++j) t.cost[j] -= t.rows[r][j];
        t.cost[t.columns] -= t.rows[r][t.columns];
    }
    t.minimise(1e-10);
    bool feasible = -t.cost[t.columns] <= 1e-7 * std::max(1.0, static_cast<double>(m));

    // Artificial columns that stayed basic at zero leave where they can.
    for (std::size_t r = 0; r < m; ++r) {
        if (t.basis[r] < realColumns) continue;
        for (std::size_t j = 0; j < realColumns; ++j) {
            if (std::abs(t.rows[r][j]) > kPivotEpsilon) {
                t.pivot(r, j);
                break;
            }
        }
    }
    for (std::size_t j = realColumns; j < t.columns; ++j) t.mayEnter[j] = false;

    if (feasible) {
        // Phase two: the real objective, in reduced form for the current basis.
        t.cost.assign(t.columns + 1, 0);
        for (std::size_t j = 0; j < realColumns; ++j) t.cost[j] = realCost[j];
        for (std::size_t r = 0; r < m; ++r) {
            std::size_t b = t.basis[r];
            double cb = b < realColumns ? realCost[b] : 0;
            if (cb == 0) continue;
            for (std::size_t j = 0; j <= t.columns; ++j) t.cost[j] -= cb * t.rows[r][j];
        }
        t.minimise(1e-12 * maxCost);
    }

    values_.assign(variables_, 0);
    for (std::size_t r = 0; r < m; ++r) {
        std::size_t b = t.basis[r];
        if (b >= 2 * variables_) continue;
        double v = t.rows[r][t.columns];
        values_[b / 2] += (b % 2 == 0) ? v : -v;
    }
    return feasible;
}

}  // namespace platform
