// The numeric functions: trigonometry, logarithms, rounding, random numbers,
// mod, min/max and the bitwise and(), or(), eor().
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "core/diag.h"
#include "builtins/functions.h"
#include "core/numbers.h"
#include "core/stack.h"

namespace kob {

namespace {

// One-argument functions that are a plain function of x.
template <double (*f)(double)> void unary(command *) { push_number(f(pop_number_arg())); }

double sqr(double x) { return x * x; }

// Truncation towards zero, written as the floors the language defines it by.
double integer_part(double x) { return x >= 0 ? std::floor(x) : -std::floor(-x); }

double frac(double x) { return x - integer_part(x); }

double sig(double x)
{
    if (x > 0)
        return 1;
    if (x < 0)
        return -1;
    return 0;
}

double fabs_(double x) { return std::fabs(x); }
double sin_(double x) { return std::sin(x); }
double asin_(double x) { return std::asin(x); }
double cos_(double x) { return std::cos(x); }
double acos_(double x) { return std::acos(x); }
double tan_(double x) { return std::tan(x); }
double atan_(double x) { return std::atan(x); }
double exp_(double x) { return std::exp(x); }
double log_(double x) { return std::log(x); }
double sqrt_(double x) { return std::sqrt(x); }

// rand() spans 0 to RAND_MAX, which is 2147483647 here; 0 is a possible result.
double random_fraction() { return std::rand() / 2147483647.0; }

void fn_ran(command *) { push_number(random_fraction()); }

void fn_ran1(command *) { push_number(random_fraction() * pop_number_arg()); }

void fn_atan2(command *)
{
    double x = pop_number_arg();
    double y = pop_number_arg();
    push_number(std::atan2(y, x));
}

void fn_log2(command *)
{
    double b = pop_number_arg();
    double x = pop_number_arg();
    push_number(std::log(x) / std::log(b));
}

// The remainder of x divided by y with the quotient truncated towards zero. It
// is computed exactly, whatever the size of the quotient (mod(1e10, 3) is 1).
// A divisor too small to divide by is treated as the division operator treats
// it: the note, and the remainder is x itself.
void fn_mod(command *)
{
    double y = pop_number_arg();
    double x = pop_number_arg();
    double r;
    if (is_zero_divisor(y)) {
        errorf(NOTE, "Division by zero, set to %g", DBL_MAX);
        r = x;
    } else if (!whole_mod(x, y, r)) { // whole numbers: at a fraction of fmod's cost
        r = std::fmod(x, y);
        if (r == 0 && x != 0)
            r = 0; // an exact multiple gives 0, not -0
    }
    push_number(r);
}

void fn_min(command *)
{
    double y = pop_number_arg();
    double x = pop_number_arg();
    push_number(x > y ? y : x);
}

void fn_max(command *)
{
    double y = pop_number_arg();
    double x = pop_number_arg();
    push_number(x > y ? x : y);
}

// The bitwise functions work on both values truncated to 32-bit integers.
template <int op> void bitwise(command *)
{
    int y = to_int(pop_number_arg());
    int x = to_int(pop_number_arg());
    int r = op == 0 ? (x & y) : op == 1 ? (x | y) : (x ^ y);
    push_number(r);
}

} // namespace

void register_math_functions()
{
    set_function(FN_RAN, fn_ran);
    set_function(FN_RAN1, fn_ran1);
    set_function(FN_SIN, unary<sin_>);
    set_function(FN_ASIN, unary<asin_>);
    set_function(FN_COS, unary<cos_>);
    set_function(FN_ACOS, unary<acos_>);
    set_function(FN_TAN, unary<tan_>);
    set_function(FN_ATAN, unary<atan_>);
    set_function(FN_ATAN2, fn_atan2);
    set_function(FN_EXP, unary<exp_>);
    set_function(FN_LOG, unary<log_>);
    set_function(FN_LOG2, fn_log2);
    set_function(FN_SQRT, unary<sqrt_>);
    set_function(FN_SQR, unary<sqr>);
    set_function(FN_FRAC, unary<frac>);
    set_function(FN_ABS, unary<fabs_>);
    set_function(FN_SIG, unary<sig>);
    set_function(FN_INT, unary<integer_part>);
    set_function(FN_MOD, fn_mod);
    set_function(FN_MIN, fn_min);
    set_function(FN_MAX, fn_max);
    set_function(FN_AND, bitwise<0>);
    set_function(FN_OR, bitwise<1>);
    set_function(FN_EOR, bitwise<2>);
}

} // namespace kob
