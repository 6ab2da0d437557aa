// Arbitrary-precision binary floats: the payload of mpf values, the operator
// handler for + - * / ** when an operand is an mpf, and the conversions
// between numeric values, decimal texts, mpf and 64-bit floats.
//
// Arithmetic with an mpf operand runs at MPF_PREC bits and is rounded back
// to a 64-bit float at once: every result of mpf_binop is a Float value.
#pragma once

#include "vo/runtime/py.hpp"

#include <gmpxx.h>
#include <mpfr.h>

#include <optional>
#include <string_view>

namespace vo {

inline constexpr mpfr_prec_t MPF_PREC = 117;       // working precision of the operators
inline constexpr mpfr_prec_t MPF_CONV_PREC = 64;   // precision of converted operands

// One arbitrary-precision binary float with its own precision (immutable once
// shared in a value). Rounding is always to nearest, ties to even.
struct Mpf {
public:
    explicit Mpf(mpfr_prec_t prec = MPF_PREC);
    Mpf(const Mpf& o);
    Mpf(Mpf&& o) noexcept;
    Mpf& operator=(const Mpf& o);
    Mpf& operator=(Mpf&& o) noexcept;
    ~Mpf();

    static Mpf from_double(double x, mpfr_prec_t prec = MPF_CONV_PREC);  // exact
    static Mpf from_i64(std::int64_t n, mpfr_prec_t prec = MPF_CONV_PREC);  // exact

    mpfr_ptr get() { return v_; }
    mpfr_srcptr get() const { return v_; }

private:
    mpfr_t v_;
};

// The operator handler for an mpf operand; op is "+", "-", "*", "/", or
// anything else for "**". Declines when neither operand is an mpf or either
// is complex; counts no work-budget step.
PyBinop mpf_binop(const PyValue& a, const PyValue& b, std::string_view op);

// A numeric value as an mpf (64-bit conversion precision); nothing for kinds
// without a numeric value here.
std::optional<Mpf> value_to_mpf(const PyValue& v);

// A decimal text (optional "-" and digits) read at the given precision,
// through the thread's constants cache.
Mpf mpf_from_decimal(std::string_view text, mpfr_prec_t bits);

// Nearest 64-bit float: top 64 significand bits rounded to 53 (ties to even,
// with a sticky bit), then scaled as ldexp does. A zero gives +0.0.
double mpf_to_f64(const Mpf& x);

// A new mpf value holding x.
PyValue mpf_value_new(Mpf x);
// False only for a zero (NaN and the infinities are true).
bool mpf_truthy(const Mpf& x);

}  // namespace vo
