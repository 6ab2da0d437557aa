// Covers vo/runtime/pysym_*.cpp.
// Symbolic kernel: normal forms, order, exact powers, printing, evaluation.
#include "vo/runtime/pysym.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/py_ops.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vo {
namespace {

// Builders: N is an integer, Q a rational n/d, S a symbol. add, mul and pw go through the
// normalising make_ functions, and txt prints with expr_display.
Expr N(long n) { return Expr::integer(n); }
Expr Q(long n, long d) { return Expr::number(mpq_class(n, d)); }
Expr S(const char* s) { return Expr::symbol(s); }
Expr add(std::vector<Expr> v) { return make_add(std::move(v)); }
Expr mul(std::vector<Expr> v) { return make_mul(std::move(v)); }
Expr pw(Expr b, Expr e) { return make_pow(std::move(b), std::move(e)); }
std::string txt(const Expr& e) { return expr_display(e); }

// make_add flattens nested sums, folds numbers into one leading term, and cancels or gathers like
// terms, so (x + 1) + (x - 1) becomes 2*x. zoo absorbs finite terms, while zoo + zoo and nan + zoo
// are nan.
TEST(SymNormalForm, Sums) {
    Expr x = S("x");
    struct Case { Expr got; const char* want; };
    std::vector<Case> cases = {
        {add({}), "0"},
        {add({x}), "x"},
        {add({x, mul({N(-1), x})}), "0"},
        {add({N(2), x, N(3)}), "x + 5"},
        {add({Expr::zoo(), N(1)}), "zoo"},
        {add({Expr::zoo(), Expr::zoo()}), "nan"},
        {add({Expr::nan(), Expr::zoo()}), "nan"},
        {add({x, S("y"), mul({N(-1), x})}), "y"},
        {add({add({x, N(1)}), add({x, N(-1)})}), "2*x"},
    };
    for (auto& c : cases) EXPECT_EQ(txt(c.got), c.want);
    // 2 + x + 3 is stored as the sum [5, x], number first.
    Expr s = add({N(2), x, N(3)});
    ASSERT_TRUE(s.is(ExprKind::Add));
    EXPECT_TRUE(expr_eq(s.args()[0], N(5)));
    EXPECT_TRUE(expr_eq(s.args()[1], x));
}

// A zero factor wins unless zoo is present (0*zoo is nan). x * x**-1 cancels to 1, and equal bases
// merge their exponents. E and exp factors merge into one exp of the summed arguments, and
// sqrt(2)*sqrt(2) becomes the number 2.
TEST(SymNormalForm, Products) {
    Expr x = S("x"), y = S("y"), a = S("a"), b = S("b");
    struct Case { Expr got; const char* want; };
    std::vector<Case> cases = {
        {mul({}), "1"},
        {mul({N(0), x}), "0"},
        {mul({N(0), Expr::zoo()}), "nan"},
        {mul({x, pw(x, N(-1))}), "1"},
        {mul({N(2), add({x, N(1)})}), "2*x + 2"},
        {mul({x, x}), "x**2"},
        {mul({Expr::e(), make_func(ExprFunc::Exp, x)}), "exp(x + 1)"},
        {mul({make_func(ExprFunc::Exp, a), make_func(ExprFunc::Exp, b)}), "exp(a + b)"},
        {mul({pw(N(2), Q(1, 2)), pw(N(2), Q(1, 2))}), "2"},
        {mul({Expr::zoo(), x}), "zoo"},
    };
    for (auto& c : cases) EXPECT_EQ(txt(c.got), c.want);
    // A sum is distributed only when it is the single other factor.
    Expr three = mul({N(2), add({x, N(1)}), y});
    ASSERT_TRUE(three.is(ExprKind::Mul));
    EXPECT_EQ(three.args().size(), 3u);
    EXPECT_EQ(txt(three), "2*y*(x + 1)");
}

// Anything but nan to the power 0 is 1, even 0 and zoo. (x**2)**(1/2) gives Abs(x) because x may
// be negative, while (x**4)**(1/2) gives x**2, whose sign is known. Abs(x)**n drops the Abs only
// for even n. A product base such as 2*x is raised factor by factor, but a sum base stays whole.
TEST(SymNormalForm, Powers) {
    Expr x = S("x"), pi = Expr::pi();
    struct Case { Expr got; const char* want; };
    std::vector<Case> cases = {
        {pw(N(0), N(0)), "1"},
        {pw(Expr::zoo(), N(0)), "1"},
        {pw(x, N(0)), "1"},
        {pw(Expr::nan(), N(0)), "nan"},
        {pw(N(1), Expr::zoo()), "1"},
        {pw(Expr::zoo(), N(-2)), "0"},
        {pw(Expr::zoo(), N(3)), "zoo"},
        {pw(Expr::zoo(), x), "nan"},
        {pw(N(0), N(-1)), "zoo"},
        {pw(N(0), Q(1, 2)), "0"},
        {pw(N(0), Q(-1, 2)), "zoo"},
        {pw(N(0), x), "0**x"},
        {pw(Expr::e(), N(2)), "exp(2)"},
        {pw(Expr::e(), N(1)), "E"},
        {pw(make_func(ExprFunc::Exp, x), N(3)), "exp(3*x)"},
        {pw(pw(x, N(2)), Q(1, 2)), "Abs(x)"},
        {pw(pw(x, N(4)), Q(1, 2)), "x**2"},
        {pw(pw(pi, N(2)), Q(1, 2)), "sqrt(pi**2)"},
        {pw(make_func(ExprFunc::Abs, x), N(2)), "x**2"},
        {pw(make_func(ExprFunc::Abs, x), N(3)), "Abs(x)**3"},
        {pw(pw(x, Q(1, 2)), N(2)), "x"},
        {pw(mul({N(2), x}), N(2)), "4*x**2"},
        {pw(add({x, N(1)}), N(2)), "(x + 1)**2"},
    };
    for (auto& c : cases) EXPECT_EQ(txt(c.got), c.want);
    // (pi**2)**(1/2) stays a power of a power: pi is constant.
    Expr p = pw(pw(pi, N(2)), Q(1, 2));
    ASSERT_TRUE(p.is(ExprKind::Pow));
    EXPECT_TRUE(p.base().is(ExprKind::Pow));
    EXPECT_TRUE(pw(Expr::e(), N(2)).is(ExprKind::Func));
}

TEST(SymNormalForm, RationalPowers) {
    // rational_pow(base, exponent) returns nullopt when there is no real exact form, as for
    // (-8)**(1/3). A perfect power part is pulled out: 12**(1/2) is 2*sqrt(3), and 72**(1/3) is
    // 2*9**(1/3) since 72 = 2**3 * 9. Zero to any negative power is zoo.
    auto rp = [](long bn, long bd, long en, long ed) {
        return rational_pow(mpq_class(bn, bd), mpq_class(en, ed));
    };
    struct Case { long bn, bd, en, ed; const char* want; };
    std::vector<Case> cases = {
        {8, 1, 2, 3, "4"},
        {12, 1, 1, 2, "2*sqrt(3)"},
        {2, 1, 3, 2, "2*sqrt(2)"},
        {2, 1, -1, 2, "sqrt(2)/2"},
        {1, 2, 1, 2, "1/sqrt(2)"},
        {4, 9, 1, 2, "2/3"},
        {2, 1, 1, 2, "sqrt(2)"},
        {-2, 1, 3, 1, "-8"},
        {2, 3, -2, 1, "9/4"},
        {0, 1, -3, 1, "zoo"},
        {0, 1, -1, 3, "zoo"},
        {72, 1, 1, 3, "2*9**(1/3)"},
    };
    for (auto& c : cases) {
        auto r = rp(c.bn, c.bd, c.en, c.ed);
        ASSERT_TRUE(r.has_value()) << c.want;
        EXPECT_EQ(txt(*r), c.want);
    }
    EXPECT_FALSE(rp(-8, 1, 1, 3).has_value());
    // 2**(-1/2) is (1/2)*2**(1/2); (3/2)**(1/2) lists numerator first.
    Expr h = *rp(2, 1, -1, 2);
    ASSERT_TRUE(h.is(ExprKind::Mul));
    EXPECT_TRUE(expr_eq(h.args()[0], Q(1, 2)));
    Expr t = *rp(3, 2, 1, 2);
    ASSERT_TRUE(t.is(ExprKind::Mul));
    EXPECT_EQ(txt(t.args()[0]), "sqrt(3)");
    EXPECT_EQ(txt(t.args()[1]), "1/sqrt(2)");
    // Where rational_pow declines, make_pow keeps the power unevaluated.
    EXPECT_EQ(txt(pw(N(-8), Q(1, 3))), "(-8)**(1/3)");
}

// The overflow flag marks a power refused because the result would be too big. It stays set until
// sym_overflow_clear, so each check clears it first, and a refused power built by make_pow stays a
// Pow node. 2**4194304 (4194304 = 2**22) is allowed; it has 4194305 bits.
TEST(SymNormalForm, HugeExponentsAreRefusedBeforeComputing) {
    sym_overflow_clear();
    EXPECT_FALSE(rational_pow(mpq_class(2), mpq_class(1000000000)).has_value());
    EXPECT_TRUE(sym_overflow_raised());
    sym_overflow_clear();
    Expr p = pw(N(3), Expr::number(mpq_class(mpz_class("1000000000000000001"), mpz_class(2))));
    EXPECT_TRUE(p.is(ExprKind::Pow));
    EXPECT_TRUE(sym_overflow_raised());
    sym_overflow_clear();
    // Bases 0 and ±1 never grow, whatever the exponent.
    EXPECT_EQ(txt(*rational_pow(mpq_class(-1), mpq_class(mpz_class("9000000000000000001")))), "-1");
    EXPECT_EQ(txt(*rational_pow(mpq_class(1, 1), mpq_class(mpz_class("-9000000000000000000")))), "1");
    // 2**4194304 is still within the limit.
    auto big = rational_pow(mpq_class(2), mpq_class(4194304));
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(mpz_sizeinbase(big->num().get_num_mpz_t(), 2), 4194305u);
    EXPECT_FALSE(sym_overflow_raised());
    // An exponent beyond 64 bits keeps the power unevaluated, without the flag.
    EXPECT_FALSE(rational_pow(mpq_class(2), mpq_class(mpz_class("100000000000000000000"))).has_value());
    EXPECT_FALSE(sym_overflow_raised());
}

// perfect_power_split(m, q) returns (r, s) with m = r**q * s. For example, 2**200 with q = 2 gives
// 2**100 and 1, and 72 with q = 3 gives 2 and 9.
TEST(SymNormalForm, PerfectPowerSplit) {
    mpz_class two200 = mpz_class(1) << 200;
    auto [r1, s1] = perfect_power_split(two200, 2);
    EXPECT_EQ(r1, mpz_class(1) << 100);
    EXPECT_EQ(s1, 1);
    mpz_class p = 100003;  // prime above 99999: found by the final root test
    auto [r2, s2] = perfect_power_split(p * p * 4, 2);
    EXPECT_EQ(r2, 2 * p);
    EXPECT_EQ(s2, 1);
    // ... but only when the whole rest is a perfect power.
    auto [r2b, s2b] = perfect_power_split(p * p * 12, 2);
    EXPECT_EQ(r2b, 2);
    EXPECT_EQ(s2b, 3 * p * p);
    auto [r3, s3] = perfect_power_split(mpz_class(72), 3);
    EXPECT_EQ(r3, 2);
    EXPECT_EQ(s3, 9);
    // A q far beyond the size of m ends at once with no root found.
    auto [r4, s4] = perfect_power_split(two200, 4294967295U);
    EXPECT_EQ(r4, 1);
    EXPECT_EQ(s4, two200);
    auto [r5, s5] = perfect_power_split(mpz_class(36), 2);
    EXPECT_EQ(r5, 6);
    EXPECT_EQ(s5, 1);
}

// Abs drops a leading -1 and nested Abs, normalising Abs(1 - x) to Abs(x - 1), and Abs of an even
// power is the power itself. log and exp undo each other, log(E) is 1 and log(0) is zoo, while
// log(-1) stays unevaluated.
TEST(SymNormalForm, Functions) {
    Expr x = S("x");
    struct Case { Expr got; const char* want; };
    std::vector<Case> cases = {
        {make_func(ExprFunc::Abs, N(-3)), "3"},
        {make_func(ExprFunc::Abs, mul({N(-1), x})), "Abs(x)"},
        {make_func(ExprFunc::Abs, make_func(ExprFunc::Abs, x)), "Abs(x)"},
        {make_func(ExprFunc::Abs, add({N(1), mul({N(-1), x})})), "Abs(x - 1)"},
        {make_func(ExprFunc::Log, Expr::e()), "1"},
        {make_func(ExprFunc::Log, make_func(ExprFunc::Exp, x)), "x"},
        {make_func(ExprFunc::Exp, make_func(ExprFunc::Log, x)), "x"},
        {make_func(ExprFunc::Log, N(-1)), "log(-1)"},
        {make_func(ExprFunc::Log, N(0)), "zoo"},
        {make_func(ExprFunc::Exp, Expr::zoo()), "nan"},
        {make_func(ExprFunc::Sin, Expr::zoo()), "zoo"},
        {make_func(ExprFunc::Abs, pw(x, N(2))), "x**2"},
    };
    for (auto& c : cases) EXPECT_EQ(txt(c.got), c.want);
}

// expr_cmp must agree with list position for every ordered pair, including each element with
// itself. Numbers come first, then pi, E, symbols by name ("a" < "ab" < "b"), sums, products,
// powers and functions, with zoo and nan last. Unlike a float NaN, nan equals itself.
TEST(SymOrder, VariantsThenValues) {
    std::vector<Expr> sorted = {N(3), Expr::pi(), Expr::e(), S("a"), S("ab"), S("b"),
                                add({S("a"), N(1)}), mul({N(2), S("a")}), pw(S("a"), S("b")),
                                make_func(ExprFunc::Sin, S("a")), Expr::zoo(), Expr::nan()};
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = 0; j < sorted.size(); ++j)
            EXPECT_EQ(expr_cmp(sorted[i], sorted[j]), i <=> j) << i << " " << j;
    EXPECT_TRUE(expr_cmp(Q(-1, 2), N(0)) < 0);
    EXPECT_TRUE(expr_eq(Expr::nan(), Expr::nan()));
    EXPECT_FALSE(expr_eq(S("x"), S("y")));
}

// The printer puts terms of higher degree first and keeps stored order on ties, and it turns a
// negative coefficient into " - ". Negative powers move under a "/", with a multi-factor
// denominator in parentheses, and power 1/2 is written as sqrt. Negative or fractional bases are
// parenthesised, as is any exponent other than a symbol, a constant or a non-negative integer.
TEST(SymPrint, Texts) {
    Expr x = S("x"), y = S("y");
    struct Case { Expr got; const char* want; };
    std::vector<Case> cases = {
        {add({N(1), x, pw(x, N(2))}), "x**2 + x + 1"},
        {add({N(1), y, x}), "x + y + 1"},
        {mul({N(-1), x}), "-x"},
        {mul({Q(1, 2), x}), "x/2"},
        {mul({N(2), pw(x, N(-1)), pw(y, N(-1))}), "2/(x*y)"},
        {pw(x, N(-1)), "1/x"},
        {mul({N(-1), pw(x, N(-1))}), "-1/x"},
        {pw(x, Q(1, 2)), "sqrt(x)"},
        {pw(add({x, N(1)}), Q(-1, 2)), "1/sqrt(x + 1)"},
        {pw(add({x, N(1)}), N(2)), "(x + 1)**2"},
        {pw(N(-2), x), "(-2)**x"},
        {pw(Q(1, 2), x), "(1/2)**x"},
        {Q(-3, 4), "-3/4"},
        {add({mul({N(2), pw(x, N(2))}), mul({N(-3), x}), N(1)}), "2*x**2 - 3*x + 1"},
        {add({mul({N(-1), x}), N(1)}), "-x + 1"},
        // Stored as [y, -x]: equal degrees keep the stored order.
        {add({mul({N(-1), x}), y}), "y - x"},
        {add({x, N(-1)}), "x - 1"},
        {mul({N(3), y, pw(add({x, N(1)}), N(-1))}), "3*y/(x + 1)"},
        {mul({N(3), x, pw(mul({N(2), y}), N(-1))}), "3*x/(2*y)"},
        {mul({x, pw(y, N(2))}), "x*y**2"},
        {pw(x, y), "x**y"},
        {pw(N(2), Expr::pi()), "2**pi"},
        {pw(x, mul({N(2), y})), "x**(2*y)"},
        {pw(N(2), add({x, N(1)})), "2**(x + 1)"},
        {pw(x, Q(3, 2)), "x**(3/2)"},
        {pw(x, N(-2)), "x**(-2)"},
        {pw(x, pw(y, N(2))), "x**(y**2)"},
        {pw(x, make_func(ExprFunc::Sin, y)), "x**(sin(y))"},
        {mul({x, pw(y, Q(-1, 2))}), "x/sqrt(y)"},
        {make_func(ExprFunc::Cosh, x), "cosh(x)"},
        {add({Expr::pi(), N(1)}), "pi + 1"},
        {add({make_func(ExprFunc::Sin, x), x}), "x + sin(x)"},
    };
    for (auto& c : cases) EXPECT_EQ(txt(c.got), c.want);
    // term_degree adds the numeric exponents of symbol factors: x/y is 1 - 1 = 0, and a symbolic
    // exponent counts as 0.
    EXPECT_EQ(term_degree(pw(x, Q(1, 2))), mpq_class(1, 2));
    EXPECT_EQ(term_degree(mul({N(3), x, pw(y, N(-1))})), 0);
    EXPECT_EQ(term_degree(pw(mul({x, y}), N(2))), 4);  // (x*y)**2 is x**2*y**2
    EXPECT_EQ(term_degree(pw(x, y)), 0);
}

TEST(SymPrint, PolynomialAsSum) {
    // Coefficients run from the constant term up, so {1, 0, 2} in x is 2*x**2 + 1, and an empty
    // list is 0.
    Poly p{{mpq_class(1), mpq_class(0), mpq_class(2)}, "x", nullptr};
    EXPECT_EQ(txt(poly_to_expr(p)), "2*x**2 + 1");
    EXPECT_EQ(txt(poly_to_expr(Poly{{}, "x", nullptr})), "0");
    Poly q{{mpq_class(-1), mpq_class(1, 2)}, "t", nullptr};
    EXPECT_EQ(txt(poly_to_expr(q)), "t/2 - 1");
}

// expr_evalf gives nullopt whenever the value is not a finite real double. This covers free
// symbols, out-of-domain arguments (asin(2), log(-1)), poles such as cot(0), zoo, a negative base
// to a non-integral power, and results too large for a double, such as pi**2000 or 2**(2**40).
TEST(SymEvalf, Values) {
    Expr x = S("x");
    struct Case { Expr e; std::optional<double> want; };
    std::vector<Case> cases = {
        {x, std::nullopt},
        {make_func(ExprFunc::Asin, N(2)), std::nullopt},
        {make_func(ExprFunc::Log, N(-1)), std::nullopt},
        {make_func(ExprFunc::Cot, N(0)), std::nullopt},
        {make_func(ExprFunc::Csc, N(0)), std::nullopt},
        {Expr::zoo(), std::nullopt},
        {pw(N(2), Q(1, 2)), 1.4142135623730951},
        {pw(Expr::pi(), N(2)), 9.869604401089358},
        {Q(-3, 4), -0.75},
        {Q(1, 3), 0.3333333333333333},
        {pw(N(0), N(-1)), std::nullopt},
        {Expr::pow_node(N(-8), Q(1, 3)), std::nullopt},
        {Expr::pow_node(N(-2), Expr::pi()), std::nullopt},
        {Expr::pow_node(Expr::pi(), N(2000)), std::nullopt},
        {Expr::pow_node(N(2), Expr::number(mpq_class(mpz_class(1) << 40))), std::nullopt},
        {add({Expr::pi(), Expr::e()}), 5.859874482048838},
        {make_func(ExprFunc::Abs, add({x, N(1)})), std::nullopt},
        // Exactly representable ratio of huge integers, and a subnormal tie rounded once.
        {Expr::number(mpq_class(mpz_class("1" + std::string(400, '0')),
                                mpz_class("1" + std::string(398, '0') + "1"))), 10.0},
        {Expr::number(mpq_class(mpz_class(3), mpz_class(1) << 1075)), 1e-323},
    };
    // Both huge integers exceed the double range, so the 10.0 result shows the ratio is rounded as
    // a whole: 10**400 over 10**399 + 1 is just below 10. 3/2**1075 is 1.5 subnormal steps, a tie
    // that goes to 2 steps.
    for (auto& c : cases) {
        auto v = expr_evalf(c.e);
        EXPECT_EQ(v.has_value(), c.want.has_value()) << txt(c.e);
        if (v && c.want) {
            EXPECT_EQ(*v, *c.want) << txt(c.e);
        }
    }
    // look resolves symbol names during evaluation. x is 2, so x**3 + 1 is 9, and any other name
    // makes the whole evaluation nullopt.
    auto look = [](const std::string& n) -> std::optional<double> {
        if (n == "x") return 2.0;
        return std::nullopt;
    };
    EXPECT_EQ(*expr_evalf(add({pw(x, N(3)), N(1)}), look), 9.0);
    EXPECT_FALSE(expr_evalf(S("y"), look).has_value());
}

// Each round wraps the chain in one more sin node. depth counts the nodes from the top down to the
// symbol, which is 500001 here.
TEST(SymNodes, DeepChainsAreFreedWithoutRecursion) {
    Expr e = S("x");
    for (int i = 0; i < 500000; ++i) e = Expr::func_node(ExprFunc::Sin, e);
    EXPECT_EQ(e.depth(), 500001u);
    e = N(0);  // dropping the chain must not exhaust the stack
    EXPECT_EQ(txt(e), "0");
}

TEST(SymNodes, FreeSymbolsInOrder) {
    Expr x = S("x"), y = S("y"), z = S("z");
    // Stored as [pi, x*z, y**x]: the walk meets x, z, then y.
    Expr e = add({pw(y, x), mul({z, x}), Expr::pi()});
    EXPECT_EQ(free_symbols(e), (std::vector<std::string>{"x", "z", "y"}));
    EXPECT_EQ(free_symbols(pw(y, x)), (std::vector<std::string>{"y", "x"}));
    // expr_is_constant holds for an expression with no symbols, such as pi + 2. expr_has_symbol
    // searches the whole tree.
    EXPECT_TRUE(expr_is_constant(add({Expr::pi(), N(2)})));
    EXPECT_TRUE(expr_has_symbol(e, "z"));
    EXPECT_FALSE(expr_has_symbol(e, "w"));
}

}  // namespace
}  // namespace vo

namespace vo {
namespace {

// poly_v takes integer coefficients from the constant term up, with generator x unless another is
// given.
PyValue xv() { return expr_value_new(Expr::symbol("x")); }
PyValue yv() { return expr_value_new(Expr::symbol("y")); }
PyValue poly_v(std::vector<long> c, const char* g = "x") {
    Poly p;
    for (long v : c) p.coefficients.emplace_back(v);
    p.generator = g;
    return poly_value_new(std::move(p));
}

// The text of an Expr result, or "Poly: <sum>" for a Poly result, or the
// error's debug text.
std::string show(const PyBinop& r) {
    // An empty PyBinop means the handler declined. Errors show their debug text, so strings such
    // as Type("...") and Overflow can be compared directly.
    if (!r) return "declined";
    if (!r->ok()) return r->error().debug_text();
    const PyValue& v = r->value();
    if (v.is(PyValue::Expr)) return expr_display(v.expr());
    if (v.is(PyValue::Poly)) return "Poly: " + expr_display(poly_to_expr(v.poly()));
    return std::string("kind ") + v.type_name();
}

// expr_binop declines when no operand is symbolic. A float operand becomes an exact rational, so
// 0.5 makes sqrt(x) and 1.5 makes 3/2, but a NaN float is a type error. Division by zero gives zoo
// rather than an error, and x**1000000000 stays unevaluated.
TEST(SymBinop, ExpressionOperands) {
    PyValue x = xv();
    PyValue nan = PyValue::from_float(std::nan(""));
    struct Case { PyValue a, b; const char* op; const char* want; };
    std::vector<Case> cases = {
        {PyValue::from_int(1), PyValue::from_int(2), "+", "declined"},
        {PyValue::from_int(1), PyValue::from_int(2), "**", "declined"},
        {str_new("a"), PyValue::from_float(2), "*", "declined"},
        {x, x, "-", "0"},
        {x, PyValue::from_bool(true), "+", "x + 1"},
        {PyValue::from_int(2), x, "**", "2**x"},
        {x, PyValue::from_int(0), "/", "zoo"},
        {expr_value_new(Expr::integer(0)), PyValue::from_int(0), "/", "zoo"},
        {x, PyValue::from_int(2), "/", "x/2"},
        {x, PyValue::from_float(0.5), "**", "sqrt(x)"},
        {x, PyValue::from_float(1.5), "+", "x + 3/2"},
        {x, fraction_new(mpq_class(-3, 4)), "*", "-3*x/4"},
        {x, bigint_normalize(mpz_class("100000000000000000000")), "-", "x - 100000000000000000000"},
        {x, nan, "+", "Type(\"unsupported operand for +\")"},
        {x, str_new("a"), "*", "Type(\"unsupported operand for *\")"},
        {PyValue::from_complex(1, 1), x, "-", "Type(\"unsupported operand for -\")"},
        {x, yv(), "*", "x*y"},
        {x, PyValue::from_int(1000000000), "**", "x**1000000000"},
    };
    for (auto& c : cases) EXPECT_EQ(show(expr_binop(c.a, c.b, c.op)), c.want) << c.op;
    auto zero = expr_binop(x, x, "-");
    ASSERT_TRUE(zero && zero->ok());
    EXPECT_FALSE(expr_truthy(zero->value().expr()));
}

// The result stays a Poly when both sides are polynomials in x or numbers and the result fits:
// powers 0 and 2 fit, 513 does not. Negative or fractional powers, a polynomial exponent, division
// by 2, other generators and other symbols give an Expr, while multiplying by 0.5 stays a Poly.
// The unexpandable (x + 1)**600 keeps that difference symbolic.
TEST(SymBinop, PolynomialOperands) {
    PyValue p = poly_v({1, 1});  // x + 1
    PyValue x = xv();
    PyValue big = expr_value_new(make_pow(add({S("x"), N(1)}), N(600)));
    struct Case { PyValue a, b; const char* op; const char* want; };
    std::vector<Case> cases = {
        {p, PyValue::from_int(1), "+", "Poly: x + 2"},
        {p, p, "-", "Poly: 0"},
        {p, x, "*", "Poly: x**2 + x"},
        {x, p, "*", "Poly: x**2 + x"},
        {p, PyValue::from_int(2), "**", "Poly: x**2 + 2*x + 1"},
        {p, PyValue::from_int(0), "**", "Poly: 1"},
        {p, PyValue::from_int(513), "**", "(x + 1)**513"},
        {p, PyValue::from_int(-1), "**", "1/(x + 1)"},
        {p, fraction_new(mpq_class(1, 2)), "**", "sqrt(x + 1)"},
        {PyValue::from_int(2), p, "**", "2**(x + 1)"},
        {p, PyValue::from_int(2), "/", "x/2 + 1/2"},
        {p, yv(), "+", "x + y + 1"},
        {p, str_new("a"), "+", "Type(\"cannot use str as an expression\")"},
        {PyValue::from_complex(0, 1), p, "*", "Type(\"cannot use complex as an expression\")"},
        {p, poly_v({0, 1}, "y"), "+", "x + y + 1"},
        {p, big, "-", "x - (x + 1)**600 + 1"},
        {p, PyValue::from_float(0.5), "*", "Poly: x/2 + 1/2"},
    };
    for (auto& c : cases) EXPECT_EQ(show(expr_binop(c.a, c.b, c.op)), c.want) << c.op;

    auto zero = expr_binop(p, p, "-");
    ASSERT_TRUE(zero && zero->ok());
    // p - p leaves no coefficients at all, and an empty Poly is false.
    EXPECT_FALSE(poly_truthy(zero->value().poly()));
    EXPECT_TRUE(zero->value().poly().coefficients.empty());
}

// value_to_poly expands an expression in the named generator and returns coefficients in ascending
// order. (x + 1)**2 * (x - 1) = x**3 + x**2 - x - 1 gives {-1, -1, 1, 1}. It refuses powers past
// the expansion limit such as (x + 1)**600, leftover other symbols, and functions of x.
TEST(SymBinop, ValueToPoly) {
    Expr x = S("x");
    Expr e = mul({pw(add({x, N(1)}), N(2)), add({x, N(-1)})});
    auto p = value_to_poly("x", expr_value_new(e));
    ASSERT_TRUE(p.has_value());
    std::vector<mpq_class> want = {-1, -1, 1, 1};
    EXPECT_EQ(p->coefficients, want);
    EXPECT_EQ(p->generator, "x");
    EXPECT_FALSE(value_to_poly("x", expr_value_new(pw(add({x, N(1)}), N(600)))).has_value());
    EXPECT_FALSE(value_to_poly("x", expr_value_new(add({x, S("y")}))).has_value());
    EXPECT_FALSE(value_to_poly("x", expr_value_new(make_func(ExprFunc::Exp, x))).has_value());
    // Other symbols that cancel on expansion still give a polynomial.
    Expr y = S("y");
    Expr c = add({pw(add({x, y}), N(2)), mul({N(-2), x, y}), mul({N(-1), pw(y, N(2))})});
    auto q = value_to_poly("x", expr_value_new(c));
    ASSERT_TRUE(q.has_value());
    EXPECT_EQ(q->coefficients, (std::vector<mpq_class>{0, 0, 1}));
    // (x + 1)**512 is within the expansion limit: its middle coefficient is C(512, 256).
    auto r = value_to_poly("x", expr_value_new(pw(add({x, N(1)}), N(512))));
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->coefficients.size(), 513u);
    mpz_class c256;
    mpz_bin_uiui(c256.get_mpz_t(), 512, 256);
    EXPECT_EQ(r->coefficients[256], mpq_class(c256));
}

// 3**1000000000 and (2*x)**1000000000 are refused with Overflow; the second would need the
// coefficient 2**1000000000. (-1)**1000000000 is 1, since that base never grows.
TEST(SymBinop, HugeExponentsGiveOverflow) {
    PyValue three = expr_value_new(Expr::integer(3));
    PyValue twox = expr_value_new(mul({N(2), S("x")}));
    PyValue e9 = PyValue::from_int(1000000000);
    EXPECT_EQ(show(expr_binop(three, e9, "**")), "Overflow");
    EXPECT_EQ(show(expr_binop(twox, e9, "**")), "Overflow");
    EXPECT_EQ(show(expr_binop(expr_value_new(Expr::integer(-1)), e9, "**")), "1");
    // The flag does not leak into the next operation.
    EXPECT_EQ(show(expr_binop(xv(), PyValue::from_int(2), "+")), "x + 2");
}

// Each round builds (e + 1)**2 from the previous e. The loop must stop with the size refusal
// before 2000 rounds, and the last accepted value must still print and compare equal to itself.
TEST(SymBinop, DeepAndHugeExpressionsAreRefused) {
    // Each round nests one sum and one power deeper.
    PyValue e = xv();
    std::string last;
    int rounds = 0;
    for (; rounds < 2000; ++rounds) {
        auto s = expr_binop(e, PyValue::from_int(1), "+");
        ASSERT_TRUE(s.has_value());
        if (!s->ok()) { last = s->error().debug_text(); break; }
        auto p = expr_binop(s->value(), PyValue::from_int(2), "**");
        if (!p->ok()) { last = p->error().debug_text(); break; }
        e = p->value();
    }
    EXPECT_LT(rounds, 2000);
    EXPECT_EQ(last, "Unsupported(\"symbolic expression too large\")");
    EXPECT_FALSE(expr_display(e.expr()).empty());
    EXPECT_TRUE(expr_cmp(e.expr(), e.expr()) == 0);

    // Shared subtrees double the size of the tree at each round.
    PyValue a = xv();
    // Without a limit, 64 rounds of a**a would describe a tree of about 2**64 nodes.
    for (rounds = 0; rounds < 64; ++rounds) {
        auto p = expr_binop(a, a, "**");
        if (!p->ok()) { last = p->error().debug_text(); break; }
        a = p->value();
    }
    EXPECT_LT(rounds, 64);
    EXPECT_EQ(last, "Unsupported(\"symbolic expression too large\")");
}

// (1 + x + ... + x**100)**512 would have 51201 coefficients, yet it stays a Pow. A degree-100000
// polynomial times x + 1 would have 100002 coefficients, over 100001, so it stays a Mul. Degree
// 99999 gives exactly 100001 coefficients and stays a Poly.
TEST(SymBinop, OversizedPolynomialResultsStaySymbolic) {
    std::vector<long> ones(101, 1);
    PyValue p = poly_v(ones);
    auto r = expr_binop(p, PyValue::from_int(512), "**");
    ASSERT_TRUE(r && r->ok());
    ASSERT_TRUE(r->value().is(PyValue::Expr));
    EXPECT_TRUE(r->value().expr().is(ExprKind::Pow));

    // A product whose result would pass 100001 coefficients stays a product.
    std::vector<long> wide(100001, 0);
    wide.front() = 1;
    wide.back() = 1;
    auto m = expr_binop(poly_v(wide), poly_v({1, 1}), "*");
    ASSERT_TRUE(m && m->ok());
    ASSERT_TRUE(m->value().is(PyValue::Expr));
    EXPECT_TRUE(m->value().expr().is(ExprKind::Mul));
    auto ok = expr_binop(poly_v(std::vector<long>(100000, 1)), poly_v({1, 1}), "*");
    ASSERT_TRUE(ok && ok->ok());
    EXPECT_TRUE(ok->value().is(PyValue::Poly));
}

}  // namespace
}  // namespace vo

namespace vo {
namespace {

// The symbolic and mpf branches of equality, truth, printing and JSON.
TEST(SymValues, EqualityTruthPrintingJson) {
    PyValue two = expr_value_new(Expr::integer(2));
    PyValue half = expr_value_new(Expr::number(mpq_class(1, 2)));
    PyValue x = expr_value_new(Expr::symbol("x"));
    EXPECT_TRUE(value_eq(two, PyValue::from_int(2)));
    EXPECT_TRUE(value_eq(PyValue::from_float(2.0), two));
    EXPECT_TRUE(value_eq(half, PyValue::from_float(0.5)));
    EXPECT_TRUE(value_eq(half, fraction_new(mpq_class(1, 2))));
    EXPECT_FALSE(value_eq(x, expr_value_new(Expr::symbol("y"))));
    EXPECT_TRUE(value_eq(x, expr_value_new(Expr::symbol("x"))));
    EXPECT_FALSE(value_eq(x, str_new("x")));
    EXPECT_TRUE(value_eq(expr_value_new(Expr::nan()), expr_value_new(Expr::nan())));

    PyValue p1 = poly_v({1, 0, 2});
    EXPECT_TRUE(value_eq(p1, poly_v({1, 0, 2})));
    EXPECT_FALSE(value_eq(p1, poly_v({1, 0, 2}, "y")));
    EXPECT_FALSE(value_eq(p1, poly_v({1, 0, 3})));
    EXPECT_FALSE(value_eq(p1, expr_value_new(poly_to_expr(p1.poly()))));

    // Zero Exprs and empty Polys are false, and nan is true.
    EXPECT_FALSE(value_truthy(expr_value_new(Expr::integer(0))));
    EXPECT_TRUE(value_truthy(expr_value_new(Expr::nan())));
    EXPECT_FALSE(value_truthy(poly_v({})));

    EXPECT_EQ(value_repr(p1), "Poly(2*x**2 + 1, x, domain='QQ')");
    EXPECT_EQ(value_str(expr_value_new(Expr::number(mpq_class(-3, 4)))), "-3/4");
    EXPECT_EQ(value_repr(mpf_value_new(Mpf::from_double(0.1, MPF_PREC))), "mpf('0.1')");

    // JSON gives a symbolic Expr or a Poly as printed text but a constant Expr as its number, so
    // sqrt(2) dumps as 1.4142135623730951.
    EXPECT_EQ(value_to_json(expr_value_new(add({S("x"), N(1)}))).dump(), "\"x + 1\"");
    EXPECT_EQ(value_to_json(expr_value_new(pw(N(2), Q(1, 2)))).dump(), "1.4142135623730951");
    EXPECT_EQ(value_to_json(p1).dump(), "\"2*x**2 + 1\"");

    // value_to_f64 refuses an Expr containing a symbol with a type error, and it converts a
    // rational Expr to -0.75.
    auto f = value_to_f64(x);
    ASSERT_FALSE(f.ok());
    EXPECT_EQ(f.error(), PyError::type_error("Cannot convert expression to float"));
    auto g = value_to_f64(expr_value_new(Expr::number(mpq_class(-3, 4))));
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(*g, -0.75);
}

}  // namespace
}  // namespace vo

namespace vo {
namespace {

// Errors show their debug text. Values show their type name and repr, except floats, which are
// labelled "Float".
std::string show_result(const PyResult<PyValue>& r) {
    if (!r.ok()) return r.error().debug_text();
    const PyValue& v = r.value();
    if (v.is(PyValue::Float)) return "Float " + value_repr(v);
    return std::string(v.type_name()) + " " + value_repr(v);
}

// The operators try the budget step, then the mpf handler, then the symbolic
// handler, and only then the native kinds.
TEST(SymDispatch, OrderWithMixedOperands) {
    PyValue x = xv();
    PyValue m = mpf_value_new(Mpf::from_double(2.0, MPF_PREC));
    PyValue p = poly_v({1, 1});
    using Fn = PyResult<PyValue> (*)(const PyValue&, const PyValue&);
    struct Case { Fn fn; PyValue a, b; const char* want; };
    std::vector<Case> cases = {
        {value_add, m, x, "Type(\"unsupported operand type(s) for +\")"},
        {value_mul, p, m, "Type(\"unsupported operand type(s) for *\")"},
        {value_pow, m, x, "Type(\"unsupported operand type(s) for **\")"},
        {value_add, m, PyValue::from_int(3), "Float 5.0"},
        {value_pow, m, PyValue::from_int(10), "Float 1024.0"},
        {value_add, m, PyValue::from_complex(1, 2), "complex (3+2j)"},
        {value_add, expr_value_new(Expr::integer(2)), PyValue::from_int(3), "Expr 5"},
        {value_add, x, PyValue::from_int(1), "Expr x + 1"},
        {value_truediv, x, PyValue::from_int(0), "Expr zoo"},
        {value_truediv, expr_value_new(Expr::integer(1)), PyValue::from_int(3), "Expr 1/3"},
        {value_pow, PyValue::from_int(2), x, "Expr 2**x"},
        {value_mul, p, PyValue::from_int(2), "Poly Poly(2*x + 2, x, domain='QQ')"},
        {value_pow, p, PyValue::from_int(2), "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')"},
        {value_sub, str_new("a"), x, "Type(\"unsupported operand for -\")"},
        {value_add, list_new({}), p, "Type(\"cannot use list as an expression\")"},
        {value_add, PyValue::from_int(1), PyValue::from_int(2), "int 3"},
    };
    for (auto& c : cases) EXPECT_EQ(show_result(c.fn(c.a, c.b)), c.want);

    // Unary minus of the symbolic kinds.
    EXPECT_EQ(show_result(value_neg(x)), "Expr -x");
    EXPECT_EQ(show_result(value_neg(p)), "Poly Poly(-x - 1, x, domain='QQ')");
    // Negating y - x renormalises the sum, which then prints as x - y.
    EXPECT_EQ(show_result(value_neg(expr_value_new(add({S("y"), mul({N(-1), S("x")})})))), "Expr x - y");
    EXPECT_EQ(show_result(value_abs(x)), "Type(\"unsupported operand for abs\")");

    // With the budget spent, the counted operators refuse before any handler
    // looks at the operands; the power counts no step.
    WorkBudget& b = work_budget();
    b.limit = b.steps;
    EXPECT_EQ(show_result(value_add(m, x)), "Unsupported(\"work limit\")");
    EXPECT_EQ(show_result(value_mul(x, PyValue::from_int(2))), "Unsupported(\"work limit\")");
    EXPECT_EQ(show_result(value_pow(x, PyValue::from_int(2))), "Expr x**2");
    EXPECT_TRUE(b.exhausted);
    b.limit = WorkBudget::kUnlimited;
    b.exhausted = false;
}

}  // namespace
}  // namespace vo
