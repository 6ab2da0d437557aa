// The mpf payload, its constants cache, and the conversions between decimal
// texts, mpf and 64-bit floats.
#include "vo/runtime/pympf.hpp"

#include <climits>
#include <cmath>
#include <limits>

#include "vo/core/thread_caches.hpp"

namespace vo {

Mpf::Mpf(mpfr_prec_t prec) { mpfr_init2(v_, prec); }
Mpf::Mpf(const Mpf& o) {
    mpfr_init2(v_, mpfr_get_prec(o.v_));
    mpfr_set(v_, o.v_, MPFR_RNDN);
}
Mpf::Mpf(Mpf&& o) noexcept {
    mpfr_init2(v_, MPFR_PREC_MIN);
    mpfr_swap(v_, o.v_);
}
Mpf& Mpf::operator=(const Mpf& o) {
    if (this != &o) {
        mpfr_set_prec(v_, mpfr_get_prec(o.v_));
        mpfr_set(v_, o.v_, MPFR_RNDN);
    }
    return *this;
}
Mpf& Mpf::operator=(Mpf&& o) noexcept {
    mpfr_swap(v_, o.v_);
    return *this;
}
Mpf::~Mpf() { mpfr_clear(v_); }

Mpf Mpf::from_double(double x, mpfr_prec_t prec) {
    Mpf r(prec);
    mpfr_set_d(r.v_, x, MPFR_RNDN);
    return r;
}
Mpf Mpf::from_i64(std::int64_t n, mpfr_prec_t prec) {
    Mpf r(prec);
    mpfr_set_si(r.v_, static_cast<long>(n), MPFR_RNDN);
    return r;
}

namespace {

// Per-thread constants of the arbitrary-precision type (pi, e, ln 2, ln 10 at
// the working precision), built on the first decimal reading or general power
// of the thread and kept until the thread ends. Computing them also fills
// MPFR's own per-thread caches, which its decimal reading and power use.
struct MpfConsts {
    Mpf pi{MPF_PREC}, e{MPF_PREC}, ln2{MPF_PREC}, ln10{MPF_PREC};
    MpfConsts() {
        mpfr_const_pi(pi.get(), MPFR_RNDN);
        mpfr_set_ui(e.get(), 1, MPFR_RNDN);
        mpfr_exp(e.get(), e.get(), MPFR_RNDN);
        mpfr_const_log2(ln2.get(), MPFR_RNDN);
        mpfr_log_ui(ln10.get(), 10, MPFR_RNDN);
    }
    // The thread is ending: release MPFR's per-thread caches with ours, so
    // that short-lived worker threads leave nothing behind.
    ~MpfConsts() { release_thread_caches(); }
    MpfConsts(const MpfConsts&) = delete;
    MpfConsts& operator=(const MpfConsts&) = delete;
};

thread_local std::optional<MpfConsts> t_consts;

}  // namespace

// Takes the thread's constants cache for the length of one use (building it
// on first use). The uses never nest: neither calls back into the runtime.
static const void* mpf_consts_take() {
    if (!t_consts) t_consts.emplace();
    return &*t_consts;
}

Mpf mpf_from_decimal(std::string_view text, mpfr_prec_t bits) {
    (void)mpf_consts_take();
    std::string s(text);
    Mpf r(bits);
    char* end = nullptr;
    mpfr_strtofr(r.get(), s.c_str(), &end, 10, MPFR_RNDN);
    // mpfr_strtofr stops silently at the first character it cannot read:
    // a text that is not wholly a number gives NaN.
    if (s.empty() || end != s.c_str() + s.size()) mpfr_set_nan(r.get());
    return r;
}

double mpf_to_f64(const Mpf& x) {
    mpfr_srcptr v = x.get();
    if (mpfr_nan_p(v)) return std::numeric_limits<double>::quiet_NaN();
    if (mpfr_inf_p(v)) return mpfr_signbit(v) ? -HUGE_VAL : HUGE_VAL;
    if (mpfr_zero_p(v)) return 0.0;  // MPFR keeps the sign of zero; the result never does

    // v = f * 2^e with 1/2 <= f < 1; m holds the significand bits as an integer.
    const mpfr_exp_t e = mpfr_get_exp(v);
    mpz_class m;
    mpfr_get_z_2exp(m.get_mpz_t(), v);
    mpz_abs(m.get_mpz_t(), m.get_mpz_t());
    const std::size_t len = mpz_sizeinbase(m.get_mpz_t(), 2);
    std::uint64_t g;
    bool sticky = false;
    mpz_class top;
    if (len >= 64) {
        const std::size_t drop = len - 64;
        mpz_fdiv_q_2exp(top.get_mpz_t(), m.get_mpz_t(), drop);
        sticky = drop > 0 && mpz_scan1(m.get_mpz_t(), 0) < drop;
    } else {
        mpz_mul_2exp(top.get_mpz_t(), m.get_mpz_t(), 64 - len);
    }
    g = static_cast<std::uint64_t>(mpz_getlimbn(top.get_mpz_t(), 0));
    if (sizeof(mp_limb_t) < 8) g |= static_cast<std::uint64_t>(mpz_getlimbn(top.get_mpz_t(), 1)) << 32;

    std::uint64_t m53 = g >> 11;
    const std::uint64_t r = g & 0x7FF;
    if (r > 0x400 || (r == 0x400 && (sticky || (m53 & 1U) != 0))) ++m53;

    // Scaling by 2^(e - 53) with correct rounding: beyond the largest float it
    // overflows to infinity, in the subnormal range it rounds a second time.
    long sh = static_cast<long>(e) - 53;
    if (sh > 4000) sh = 4000;
    if (sh < -4000) sh = -4000;
    double out = std::ldexp(static_cast<double>(m53), static_cast<int>(sh));
    return mpfr_signbit(v) ? -out : out;
}

}  // namespace vo

namespace vo {

std::optional<Mpf> value_to_mpf(const PyValue& v) {
    switch (v.kind()) {
        case PyValue::Bool: return Mpf::from_i64(v.bool_value() ? 1 : 0);
        case PyValue::Int: return Mpf::from_i64(v.int_value());
        case PyValue::BigInt: return mpf_from_decimal(mpz_text(v.bigint()), MPF_CONV_PREC);
        case PyValue::Float: {
            Mpf r = Mpf::from_double(v.float_value());
            if (mpfr_zero_p(r.get())) mpfr_set_zero(r.get(), 1);  // -0.0 reads as +0
            return r;
        }
        case PyValue::Fraction: {
            // Numerator and denominator rounded to 64 bits each, then divided.
            Mpf n = mpf_from_decimal(mpz_text(v.fraction().get_num()), MPF_CONV_PREC);
            Mpf d = mpf_from_decimal(mpz_text(v.fraction().get_den()), MPF_CONV_PREC);
            Mpf r(MPF_CONV_PREC);
            mpfr_div(r.get(), n.get(), d.get(), MPFR_RNDN);
            return r;
        }
        case PyValue::Mpf: return v.mpf();
        default: return std::nullopt;
    }
}

namespace {

// The power a ** b at the working precision; an error for the cases that
// have no real mpf answer.
std::optional<PyError> mpf_power(const Mpf& a, const Mpf& b, Mpf& out) {
    mpfr_srcptr x = a.get();
    mpfr_srcptr y = b.get();
    if (mpfr_integer_p(y)) {
        const double yd = mpf_to_f64(b);
        if (std::fabs(yd) < 1e9) {
            const auto n = static_cast<std::int64_t>(yd);
            if (mpfr_zero_p(x) && n < 0) return PyError::zero_division();
            if (n >= 0) {
                mpfr_pow_ui(out.get(), x, static_cast<unsigned long>(n), MPFR_RNDN);
            } else {
                Mpf p(MPF_PREC), one(MPF_PREC);
                mpfr_pow_ui(p.get(), x, static_cast<unsigned long>(-n), MPFR_RNDN);
                mpfr_set_ui(one.get(), 1, MPFR_RNDN);
                mpfr_div(out.get(), one.get(), p.get(), MPFR_RNDN);
            }
            return std::nullopt;
        }
    }
    if (!mpfr_nan_p(x) && mpfr_signbit(x)) return PyError::unsupported("a complex power (mpc) of a negative mpf");
    if (mpfr_zero_p(x)) {
        if (!mpfr_nan_p(y) && mpfr_sgn(y) < 0) return PyError::zero_division();
        mpfr_set_zero(out.get(), 1);
        return std::nullopt;
    }
    (void)mpf_consts_take();
    mpfr_pow(out.get(), x, y, MPFR_RNDN);
    return std::nullopt;
}

}  // namespace

PyBinop mpf_binop(const PyValue& a, const PyValue& b, std::string_view op) {
    if (!a.is(PyValue::Mpf) && !b.is(PyValue::Mpf)) return std::nullopt;
    if (a.is(PyValue::Complex) || b.is(PyValue::Complex)) return std::nullopt;
    const bool basic = op == "+" || op == "-" || op == "*" || op == "/";
    const std::string_view shown = basic ? op : std::string_view("**");
    auto x = value_to_mpf(a);
    if (!x) return PyError::type_error("unsupported operand type(s) for " + std::string(shown));
    auto y = value_to_mpf(b);
    if (!y) return PyError::type_error("unsupported operand type(s) for " + std::string(shown));

    Mpf r(MPF_PREC);
    if (op == "+") {
        mpfr_add(r.get(), x->get(), y->get(), MPFR_RNDN);
    } else if (op == "-") {
        mpfr_sub(r.get(), x->get(), y->get(), MPFR_RNDN);
    } else if (op == "*") {
        mpfr_mul(r.get(), x->get(), y->get(), MPFR_RNDN);
    } else if (op == "/") {
        if (mpfr_zero_p(y->get())) return PyError::zero_division();
        mpfr_div(r.get(), x->get(), y->get(), MPFR_RNDN);
    } else if (auto err = mpf_power(*x, *y, r)) {
        return std::move(*err);
    }
    return PyValue::from_float(mpf_to_f64(r));
}

PyValue mpf_value_new(Mpf x) { return PyValue::from_rc(PyValue::Mpf, Rc<Mpf>::make(std::move(x))); }
bool mpf_truthy(const Mpf& x) { return !mpfr_zero_p(x.get()); }

}  // namespace vo
