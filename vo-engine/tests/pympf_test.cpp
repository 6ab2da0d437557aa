// Arbitrary-precision floats: operator handler, conversions, rounding to f64.
// Expected values come from mpmath at the same precisions.
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pysym.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace vo {
namespace {

// Expected results for overflow and NaN cases. A NaN want is checked with isnan in expect_float,
// because NaN never compares equal.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

PyValue mpfv(double x) { return mpf_value_new(Mpf::from_double(x, MPF_PREC)); }
PyValue I(std::int64_t n) { return PyValue::from_int(n); }
PyValue F(double x) { return PyValue::from_float(x); }
PyValue big(const char* dec) { return bigint_normalize(mpz_class(dec)); }
PyValue frac(long n, long d) { return fraction_new(mpq_class(n, d)); }

// 1/3 held at the working precision.
PyValue third() {
    // Rounding to nearest at MPF_PREC leaves a value slightly off 1/3. So the third() * 3 case
    // shows a product that is not exactly 1 still coming out as 1.0.
    Mpf m(MPF_PREC);
    mpfr_set_ui(m.get(), 1, MPFR_RNDN);
    mpfr_div_ui(m.get(), m.get(), 3, MPFR_RNDN);
    return mpf_value_new(std::move(m));
}

// sum of signed powers of two, at the given precision, exactly
Mpf pow2_sum(std::initializer_list<std::pair<int, long>> terms, mpfr_prec_t prec = 256) {
    Mpf r(prec);
    // Starts from +0, so an empty term list gives +0. Each term is sign times 2**e, set exactly by
    // mpfr_set_si_2exp, and the sum stays exact while the exponents span fewer bits than prec (256
    // by default). For example, {{1, 0}, {1, -53}} is 1 + 2**-53, which needs 54 bits. The "sign"
    // may be any small integer, as in {3, -53}.
    mpfr_set_zero(r.get(), 1);
    for (auto [sign, e] : terms) {
        Mpf t(prec);
        mpfr_set_si_2exp(t.get(), sign, e, MPFR_RNDN);
        mpfr_add(r.get(), r.get(), t.get(), MPFR_RNDN);
    }
    return r;
}

// The ASSERTs stop this helper at the first failed step (declined, error or non-Float), so the
// later checks never read a missing value.
void expect_float(const PyBinop& r, double want, const std::string& what) {
    ASSERT_TRUE(r.has_value()) << what << ": declined";
    ASSERT_TRUE(r->ok()) << what << ": " << r->error().debug_text();
    ASSERT_TRUE(r->value().is(PyValue::Float)) << what;
    double got = r->value().float_value();
    if (std::isnan(want)) {
        EXPECT_TRUE(std::isnan(got)) << what;
    } else {
        EXPECT_EQ(got, want) << what;
        // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign bit is compared on its own.
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << what;
    }
}

// Each case is (left, right, operator, expected double). In -2 ** 999999999.0 the exponent is an
// odd integer, so the sign survives and the magnitude overflows to -inf. The unrecognised operator
// text gives 2**3, the same as the power rows.
TEST(MpfBinop, ResultsAreFloats) {
    struct Case { PyValue a, b; const char* op; double want; };
    std::vector<Case> cases = {
        {mpfv(2), I(3), "+", 5.0},
        {I(2), mpfv(0.5), "*", 1.0},
        {mpfv(1), PyValue::from_bool(true), "+", 2.0},
        {frac(1, 10), mpfv(3), "*", 0.3},
        {third(), F(0.1), "+", 0.43333333333333335},
        {third(), I(3), "*", 1.0},
        {mpfv(1e308), I(10), "*", kInf},
        {mpfv(-1), I(0), "*", 0.0},  // the type's -0 comes out as +0.0
        {mpfv(7), mpfv(2), "-", 5.0},
        // 2**64 + 1 is read at 64 bits, a tie that rounds to 2**64.
        {big("18446744073709551617"), mpfv(18446744073709551616.0), "-", 0.0},
        {mpfv(1), I(4), "/", 0.25},
        {mpfv(2), F(0.5), "**", 1.4142135623730951},
        {mpfv(2), F(0.1), "**", 1.0717734625362931},
        {mpfv(2), frac(1, 3), "**", 1.2599210498948732},
        {mpfv(10), I(-3), "**", 0.001},
        {mpfv(3), I(40), "**", 1.2157665459056929e+19},
        {mpfv(-2), I(3), "**", -8.0},
        {mpfv(2), I(-2), "**", 0.25},
        {mpfv(0), I(0), "**", 1.0},
        {mpfv(0), F(0.5), "**", 0.0},
        {mpfv(0), F(kNan), "**", 0.0},
        {mpfv(-2), F(999999999.0), "**", -kInf},
        {mpfv(2), I(3), "any other text", 8.0},
        {mpfv(kNan), I(1), "+", kNan},
    };
    for (auto& c : cases) {
        // The label built from both reprs names the failing case in the assertion output.
        std::string what = value_repr(c.a) + " " + c.op + " " + value_repr(c.b);
        expect_float(mpf_binop(c.a, c.b, c.op), c.want, what);
    }
}

// Every case here must give a value that is an error, not a decline. Non-numeric and symbolic
// operands are type errors naming the operator. Any zero divisor (int, float of either sign,
// false) and zero to a negative power are zero divisions. -8 ** (1/3), -2 ** 1e9 and even -0.0 **
// 0.5 are unsupported.
TEST(MpfBinop, Errors) {
    PyValue x = expr_value_new(Expr::symbol("x"));
    struct Case { PyValue a, b; const char* op; PyError want; };
    const PyError zero = PyError::zero_division();
    const PyError cplx = PyError::unsupported("a complex power (mpc) of a negative mpf");
    std::vector<Case> cases = {
        {mpfv(1), str_new("a"), "+", PyError::type_error("unsupported operand type(s) for +")},
        {mpfv(1), PyValue::none(), "+", PyError::type_error("unsupported operand type(s) for +")},
        {mpfv(1), list_new({}), "+", PyError::type_error("unsupported operand type(s) for +")},
        {mpfv(1), x, "+", PyError::type_error("unsupported operand type(s) for +")},
        {x, mpfv(1), "*", PyError::type_error("unsupported operand type(s) for *")},
        {str_new("a"), mpfv(1), "**", PyError::type_error("unsupported operand type(s) for **")},
        {mpfv(1), I(0), "/", zero},
        {mpfv(1), F(0.0), "/", zero},
        {mpfv(1), F(-0.0), "/", zero},
        {mpfv(1), PyValue::from_bool(false), "/", zero},
        {mpfv(0), I(-1), "**", zero},
        {mpfv(0), F(-0.5), "**", zero},
        {mpfv(-8), F(1.0 / 3.0), "**", cplx},
        {mpfv(-2), F(1e9), "**", cplx},
        {mpfv(-0.0), F(0.5), "**", cplx},
    };
    for (auto& c : cases) {
        auto r = mpf_binop(c.a, c.b, c.op);
        ASSERT_TRUE(r.has_value());
        ASSERT_FALSE(r->ok()) << value_repr(c.a) << c.op << value_repr(c.b);
        EXPECT_EQ(r->error(), c.want) << value_repr(c.a) << c.op << value_repr(c.b);
    }
}

// A decline is an empty optional, so the caller can try other handlers. It happens when the other
// operand is complex or when neither operand is an mpf, even with a symbolic one. A symbolic
// operand beside an mpf is instead a type error, as tested above.
TEST(MpfBinop, Declines) {
    PyValue c = PyValue::from_complex(1, 2);
    EXPECT_FALSE(mpf_binop(mpfv(1), c, "+").has_value());
    EXPECT_FALSE(mpf_binop(c, mpfv(1), "**").has_value());
    EXPECT_FALSE(mpf_binop(I(1), I(2), "+").has_value());
    EXPECT_FALSE(mpf_binop(expr_value_new(Expr::symbol("x")), I(2), "+").has_value());
}

TEST(MpfToF64, RoundsTopBitsWithSticky) {
    struct Case { Mpf x; double want; const char* what; };
    std::vector<Case> cases;
    // 1 + 2**-53 lies halfway between 1.0 and the next double, 1 + 2**-52, so ties-to-even gives
    // 1.0. Adding 2**-70 puts the value just above halfway, so it rounds up.
    cases.push_back({pow2_sum({{1, 0}, {1, -53}}), 1.0, "tie to even, down"});
    cases.push_back({pow2_sum({{1, 0}, {1, -53}, {1, -70}}), 1.0000000000000002, "sticky bit below 64 bits"});
    // 1 + 3*2**-53 is halfway between 1 + 2**-52 (odd last bit) and 1 + 2**-51, so the even
    // neighbour 1 + 2**-51 is chosen.
    cases.push_back({pow2_sum({{1, 0}, {3, -53}}), 1.0000000000000004, "tie to even, up"});
    cases.push_back({pow2_sum({{-1, 0}, {-1, -53}, {-1, -70}}), -1.0000000000000002, "negative"});
    // 3*2**-1075 is 1.5 steps of the smallest subnormal, 2**-1074. That tie goes to the even count
    // 2, which prints as 1e-323.
    cases.push_back({pow2_sum({{3, -1075}}), 1e-323, "subnormal tie"});
    // Rounded to 53 bits first, 2**-1075 + 2**-1135 loses its low term and becomes exactly
    // 2**-1075, half the smallest subnormal. That tie then rounds to the even 0.0.
    cases.push_back({pow2_sum({{1, -1075}, {1, -1135}}), 0.0, "subnormal rounded twice"});
    cases.push_back({pow2_sum({{1, 1024}}), kInf, "beyond the largest float"});
    // 2**1023 + 2**1022 is 1.5 * 2**1023, near the top of the double range but still finite.
    cases.push_back({pow2_sum({{1, 1023}, {1, 1022}}), 1.348269851146737e+308, "large"});
    cases.push_back({Mpf::from_double(0.1, 64), 0.1, "64-bit copy of a float"});
    for (auto& c : cases) EXPECT_EQ(mpf_to_f64(c.x), c.want) << c.what;

    // -0 converts to +0.0, an Mpf that is never assigned is expected to read as NaN, and -inf
    // keeps its sign.
    Mpf negzero(MPF_PREC);
    mpfr_set_zero(negzero.get(), -1);
    EXPECT_FALSE(std::signbit(mpf_to_f64(negzero)));
    Mpf nan(MPF_PREC);
    EXPECT_TRUE(std::isnan(mpf_to_f64(nan)));
    Mpf ninf(MPF_PREC);
    mpfr_set_inf(ninf.get(), -1);
    EXPECT_EQ(mpf_to_f64(ninf), -kInf);
}

// An int wider than 64 bits gets exactly 64 bits of precision, so 2**64 + 1 becomes 2**64. A float
// -0.0 becomes +0, INT64_MIN is exactly -2**63, and infinities keep their sign.
TEST(MpfConvert, ValueToMpf) {
    auto two64 = pow2_sum({{1, 64}});
    auto v = value_to_mpf(big("18446744073709551617"));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(mpfr_get_prec(v->get()), 64);
    EXPECT_EQ(mpfr_cmp(v->get(), two64.get()), 0);

    auto z = value_to_mpf(F(-0.0));
    ASSERT_TRUE(z.has_value());
    EXPECT_TRUE(mpfr_zero_p(z->get()));
    EXPECT_FALSE(mpfr_signbit(z->get()));

    auto m = value_to_mpf(I(INT64_MIN));
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(mpfr_cmp(m->get(), pow2_sum({{-1, 63}}).get()), 0);

    auto t = value_to_mpf(frac(1, 3));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(mpf_to_f64(*t), 0.3333333333333333);

    auto ni = value_to_mpf(F(-kInf));
    ASSERT_TRUE(ni.has_value());
    EXPECT_TRUE(mpfr_inf_p(ni->get()) && mpfr_signbit(ni->get()));

    // Strings, complex numbers and symbolic expressions are refused with an empty optional rather
    // than an error, even the integer 1 held as an Expr.
    EXPECT_FALSE(value_to_mpf(str_new("1")).has_value());
    EXPECT_FALSE(value_to_mpf(PyValue::from_complex(1, 0)).has_value());
    EXPECT_FALSE(value_to_mpf(expr_value_new(Expr::integer(1))).has_value());
}

// The thread writes got and bad by reference, and join orders those writes before the checks read
// them. The thirty-digit text rounds to the nearest double. Text containing an underscore yields
// NaN rather than an error.
TEST(MpfConvert, DecimalTextsPerThread) {
    // Read in a fresh thread: the constants cache is built there on first use.
    double got = 0.0, bad = 0.0;
    std::thread th([&] {
        got = mpf_to_f64(mpf_from_decimal("-123456789012345678901234567890", 64));
        bad = mpf_to_f64(mpf_from_decimal("1_000", 64));
    });
    th.join();
    EXPECT_EQ(got, -1.2345678901234568e+29);
    EXPECT_TRUE(std::isnan(bad));
}

}  // namespace
}  // namespace vo
