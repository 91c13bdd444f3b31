// Number rules that the command handlers and the fast loop's inline code
// must apply alike.
#pragma once

#include <cfloat>
#include <cmath>

namespace kob {

// AND, OR and NOT count a value as true when it truncates to nonzero.
inline bool truth_of(double v) { return std::fabs(v) >= 1.0; }

// mod of whole numbers below 2^53: the integer remainder, exactly what fmod
// gives (same sign as x; a zero x keeps its sign). False for every other
// case, a divisor of zero included.
inline bool whole_mod(double x, double y, double &result)
{
    constexpr double two_to_53 = 9007199254740992.0;
    if (!(std::fabs(y) >= DBL_MIN && std::fabs(x) < two_to_53 && std::fabs(y) < two_to_53 &&
          x == static_cast<double>(static_cast<long long>(x)) &&
          y == static_cast<double>(static_cast<long long>(y))))
        return false;
    long long q = static_cast<long long>(x) % static_cast<long long>(y);
    result = q ? static_cast<double>(q) : (x == 0 ? x : 0.0);
    return true;
}

// Whether a FOR loop runs on with its variable at v.
inline bool for_runs_on(double first, double last, double step, double v)
{
    return (first <= v && v <= last && step >= 0) || (last <= v && v <= first && step <= 0);
}

} // namespace kob
