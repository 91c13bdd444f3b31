// Number rules that the command handlers, the fast loop's inline code and the
// fused steps must apply alike.
#pragma once

#include <cfloat>
#include <cmath>

#include "core/stack.h"

namespace kob {

// a + b and a * b, where a is NaN a itself. Of two NaNs the processor
// returns the one its instruction names first, and a compiler may put the
// operands of + and * in either order, so each executor would show a NaN of
// its own sign; every one of them (and the compiled runs, whose instructions
// name the left operand first) gives the left one.
inline double sum_of(double a, double b)
{
    double r = a + b;
    return a != a ? a : r;
}
inline double product_of(double a, double b)
{
    double r = a * b;
    return a != a ? a : r;
}

// AND, OR and NOT count a value as true when it truncates to nonzero.
inline bool truth_of(double v) { return std::fabs(v) >= 1.0; }

// The truth test of IF, WHILE, UNTIL and FOR (DECIDE): any value but exactly
// 0 is true.
inline bool condition_true(double v) { return v != 0; }

// The exact left operand (not its truth) decides AND when it is 0 and OR when
// it is not; the right operand is then never evaluated.
inline bool shortcut_decides(bool is_or, double left) { return is_or ? left != 0 : left == 0; }

// Zero and every subnormal divisor count as division by zero.
inline bool is_zero_divisor(double d) { return std::fabs(d) < DBL_MIN; }

// A divisor that whole_mod takes: whole, nonzero and below 2^53.
inline bool is_whole_divisor(double y)
{
    constexpr double two_to_53 = 9007199254740992.0;
    return std::fabs(y) >= DBL_MIN && std::fabs(y) < two_to_53 &&
           y == static_cast<double>(static_cast<long long>(y));
}

// whole_mod for a divisor known to pass is_whole_divisor: only x is checked.
inline bool whole_mod_by(double x, double y, double &result)
{
    constexpr double two_to_53 = 9007199254740992.0;
    if (!(std::fabs(x) < two_to_53 && x == static_cast<double>(static_cast<long long>(x))))
        return false;
    long long q = static_cast<long long>(x) % static_cast<long long>(y);
    result = q ? static_cast<double>(q) : (x == 0 ? x : 0.0);
    return true;
}

// mod of whole numbers below 2^53: the integer remainder, exactly what fmod
// gives (same sign as x; a zero x keeps its sign). False for every other
// case, a divisor of zero included.
inline bool whole_mod(double x, double y, double &result)
{
    return is_whole_divisor(y) && whole_mod_by(x, y, result);
}

// Whether a FOR loop runs on with its variable at v.
inline bool for_runs_on(double first, double last, double step, double v)
{
    return (first <= v && v <= last && step >= 0) || (last <= v && v <= first && step <= 0);
}

// A SWITCH over a number keeps its value on the stack. Once a CASE has
// matched, NEXT_CASE marks the value as hit, and a hit value matches every
// later CASE: control falls through.
inline bool is_switch_number(const stack_entry *e)
{
    return e && (e->kind == STK_NUMBER || e->kind == STK_SWITCH_NUMBER_HIT);
}
inline bool case_matches(int kind, double value, double case_value)
{
    return kind == STK_SWITCH_NUMBER_HIT || value == case_value;
}

} // namespace kob
