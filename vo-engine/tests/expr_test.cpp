#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "expr_tree.hpp"
#include "vo/expr/expr.hpp"
#include "vo/expr/expr_precise.hpp"
#include "vo/core/json.hpp"

using vo::Bindings;
using vo::ComplexValue;
using vo::FormulaExpr;
using vo::FormulaFunc;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kEps = 2.220446049250313e-16;

using E = FormulaExpr;

E num(double v) { return E::num(v); }
E sym(const char* s) { return E::symbol(s); }
E sum(std::vector<E> t) { return E::sum(std::move(t)); }
E prod(std::vector<E> f) { return E::product(std::move(f)); }
E pw(E b, E x) { return E::power(std::move(b), std::move(x)); }
E fn(FormulaFunc id, E a) { return E::func(id, {std::move(a)}); }

// A compact picture of a tree, for comparing what the reader built.
std::string show(const E& e) {
  auto list = [](const std::vector<E>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) s += ",";
      s += show(v[i]);
    }
    return s;
  };
  auto n = [](double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return std::string(buf);
  };
  switch (e.node.index()) {
    case 0: return "Num(" + n(std::get<E::Num>(e.node).value) + ")";
    case 1: return "Rat(" + n(std::get<E::Rational>(e.node).p) + "," + n(std::get<E::Rational>(e.node).q) + ")";
    case 2: return "Cx(" + n(std::get<E::Complex>(e.node).re) + "," + n(std::get<E::Complex>(e.node).im) + ")";
    case 3: return "Sym(" + std::get<E::Symbol>(e.node).name + ")";
    case 4: return "Sum(" + list(std::get<E::Sum>(e.node).terms) + ")";
    case 5: return "Prod(" + list(std::get<E::Product>(e.node).factors) + ")";
    case 6: return "Pow(" + show(*std::get<E::Power>(e.node).base) + "," + show(*std::get<E::Power>(e.node).exponent) + ")";
    case 7: {
      const auto& f = std::get<E::Func>(e.node);
      return "F" + std::to_string(static_cast<int>(f.id)) + "(" + list(f.args) + ")";
    }
  }
  return "?";
}

vo::Json parse(const std::string& text, std::size_t depth = vo::kJsonMaxDepth) {
  auto r = vo::json_parse(text, depth);
  EXPECT_TRUE(r) << text << ": " << r.error();
  return r ? *r : vo::Json();
}

}  // namespace

TEST(ExprRead, NodesAndFirstFaults) {
  struct Case {
    const char* json;
    const char* result;  // show() of the tree, or the error text
  };
  const Case cases[] = {
      {R"({"n": 2, "s": "x"})", "Num(2)"},
      {R"({"n": -1.0})", "Num(-1)"},
      {R"({"n": "2"})", "bad number"},
      {R"({"n": 1e400})", "bad number"},
      {R"({"k": "e"})", "Num(2.7182818284590451)"},
      {R"({"k": "pi"})", "Num(3.1415926535897931)"},
      {R"({"k": "tau"})", "unknown constant tau"},
      {R"({"k": 3, "s": "x"})", "Sym(x)"},
      {R"({"q": [1, 2]})", "Rat(1,2)"},
      {R"({"q": [-7, 2]})", "Rat(-7,2)"},
      {R"({"q": [1, "x"]})", "Rat(1,1)"},
      {R"({"q": [3]})", "Rat(3,1)"},
      {R"({"q": []})", "Rat(0,1)"},
      {R"({"q": 5, "s": "y"})", "Sym(y)"},
      {R"({"c": 1})", "bad complex"},
      {R"({"c": [0, 1]})", "Cx(0,1)"},
      {R"({"c": [0.0, 1.0]})", "Cx(0,1)"},
      {R"({"c": ["a", 1e999]})", "Cx(0,0)"},
      {R"({"s": "h"})", "Sym(h)"},
      {R"({"s": 5})", "bad symbol"},
      {R"({"^": [{"s": "h"}, {"n": -1.0}]})", "Pow(Sym(h),Num(-1))"},
      {R"({"^": [{"s": "x"}, {"q": [1, 2]}]})", "Pow(Sym(x),Rat(1,2))"},
      {R"({"^": [{"s": "x"}]})", "bad power"},
      {R"({"^": [{"s": "a"}, {"s": "b"}, {"s": "c"}]})", "Pow(Sym(b),Sym(c))"},
      {R"({"^": {"s": "a"}})", "bad list"},
      {R"({"+": []})", "Sum()"},
      {R"({"+": [{"s": "x"}, 7]})", "an expression node must be an object"},
      {R"({"+": 1})", "bad list"},
      {R"({"*": [{"s": "x"}, {"n": 3}]})", "Prod(Sym(x),Num(3))"},
      {R"({"*": "x"})", "bad list"},
      {R"({"*": [{"s": "x"}, {"^": [{"s": "y"}]}]})", "bad power"},
      {R"({"f": "exp", "a": [{"*": [{"n": -1.0}, {"s": "N"}]}]})", "F6(Prod(Num(-1),Sym(N)))"},
      {R"({"f": "log1p", "a": [{"s": "x"}, {"s": "y"}]})", "F9(Sym(x),Sym(y))"},
      {R"({"f": "sqrt", "a": [{"s": "x"}]})", "unsupported function sqrt"},
      {R"({"f": "abs", "a": [{"s": "x"}]})", "unsupported function abs"},
      {R"({"f": 3, "a": [{"s": "x"}]})", "unsupported function "},
      {R"({"f": "log", "a": {"s": "x"}})", "bad list"},
      {R"({"f": "log", "a": []})", "function log has no argument"},
      {R"({"f": "LambertW", "a": [{"s": "x"}]})", "F14(Sym(x))"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -1}]})", "F15(Sym(x),Num(-1))"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -1.0}]})", "F15(Sym(x),Num(-1))"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0}]})", "F14(Sym(x),Num(0))"},
      {R"({"f": "LambertW", "a": []})", "bad LambertW arguments"},
      {R"({"f": "LambertW", "a": {"s": "x"}})", "bad LambertW arguments"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0}, {"n": 0}]})", "bad LambertW arguments"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1}]})", "unsupported LambertW branch 1"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": -2}]})", "unsupported LambertW branch -2"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 0.5}]})", "unsupported LambertW branch 0.5"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": 1e20}]})", "unsupported LambertW branch 100000000000000000000"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"s": "k"}]})", "bad LambertW branch"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, 7]})", "bad LambertW branch"},
      {R"({"f": "LambertW", "a": [{"s": "x"}, {"n": "-1"}]})", "bad LambertW branch"},
      {R"({"f": "LambertW", "a": [7, {"n": -1}]})", "an expression node must be an object"},
      {R"({"f": "exp"})", "unknown expression node"},
      {R"({"a": []})", "unknown expression node"},
      {R"({})", "unknown expression node"},
      {R"(5)", "an expression node must be an object"},
      {R"(null)", "an expression node must be an object"},
      {R"([{"s": "x"}])", "an expression node must be an object"},
  };
  for (const auto& c : cases) {
    auto e = vo::read_expr(parse(c.json));
    EXPECT_EQ(e.ok() ? show(*e) : e.error(), c.result) << c.json;
  }
}

TEST(ExprRead, ListsAndDepth) {
  EXPECT_EQ(vo::read_expr_array(parse(R"({"s": "x"})")).error(), "bad list");
  auto arr = parse(R"([{"s": "x"}, {"k": "tau"}, {"k": "phi"}])");
  EXPECT_EQ(vo::read_expr_list(arr.items()).error(), "unknown constant tau");
  auto ok = vo::read_expr_array(parse(R"([{"s": "x"}, {"n": 1}])"));
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok->size(), 2u);

  // Nesting beyond the reader's limit is refused instead of recursing on.
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += R"({"+": [)";
  deep += R"({"s": "x"})";
  for (int i = 0; i < 300; ++i) deep += "]}";
  EXPECT_EQ(vo::read_expr(parse(deep, 2000)).error(), "expression nested too deeply");
  std::string shallow;
  for (int i = 0; i < 15; ++i) shallow += R"({"+": [)";
  shallow += R"({"s": "x"})";
  for (int i = 0; i < 15; ++i) shallow += "]}";
  EXPECT_TRUE(vo::read_expr(parse(shallow)).ok());
}

TEST(ExprEval, BoundsOfDocumentedTrees) {
  struct Case {
    const char* what;
    E expr;
    double re;
    double im;
    double bound;
  };
  const Bindings none;
  const Case cases[] = {
      {"2", num(2), 2, 0, 4.440892098500626e-16},
      {"1 + 2", sum({num(1), num(2)}), 3, 0, 1.3322676295501878e-15},
      {"2 * 3", prod({num(2), num(3)}), 6, 0, 3.9968028886505635e-15},
      {"2^10", pw(num(2), num(10)), 1024, 0, 4.077144650545837e-12},
      {"empty sum", sum({}), 0, 0, 0},
      {"empty product", prod({}), 1, 0, kEps},
      {"0^-1", pw(num(0), num(-1)), kInf, 0, kInf},
      {"0^0.5", pw(num(0), num(0.5)), 0, 0, 0},
      {"(1 - 1)^2", pw(sum({num(1), num(-1)}), num(2)), 0, 0, 7.888609052210118e-31},
      {"(1 - 1) * 5", prod({sum({num(1), num(-1)}), num(5)}), 0, 0, 4.440892098500626e-15},
      {"8^(1/3)", pw(num(8), E::rational(1, 3)), 2, 0, std::nan("")},
      {"1/2 as a rational", E::rational(1, 2), 0.5, 0, 0.5 * kEps},
      {"3 + 4i", E::complex(3, 4), 3, 4, 5 * kEps},
      {"asin 1", fn(FormulaFunc::Asin, num(1)), 1.5707963267948966, 0, 2.1073424953020716e-08},
  };
  for (const auto& c : cases) {
    auto v = vo::eval_bounded(c.expr, none);
    ASSERT_TRUE(v.ok()) << c.what << ": " << v.error();
    EXPECT_EQ(v->value.re, c.re) << c.what;
    EXPECT_EQ(v->value.im, c.im) << c.what;
    if (!std::isnan(c.bound)) {
      EXPECT_EQ(v->bound, c.bound) << c.what;
    }
    EXPECT_EQ(v->underflow, 0.0) << c.what;  // nothing fell below the float range
  }
  auto log0 = vo::eval_bounded(fn(FormulaFunc::Log, num(0)), none);
  ASSERT_TRUE(log0.ok());
  EXPECT_EQ(log0->value.re, -kInf);
  EXPECT_EQ(log0->value.im, 0.0);
  EXPECT_TRUE(std::isnan(log0->bound));
}

// A step whose result falls below the normal float range (a subnormal, or
// zero where the exact result is not) loses digits that relative rounding
// does not cover: its absolute error, carried through the later steps, is
// part of the bound, and that part is told apart. The exact values are
// those of the floats as written (by high-precision evaluation).
TEST(ExprEval, StepsBelowTheFloatRangeCountInTheBound) {
  struct Case {
    const char* what;
    E expr;
    double exact;
    bool underflows;
  };
  const Bindings none;
  const Case cases[] = {
      {"1e-200 * 1e-200 * 1e300", prod({num(1e-200), num(1e-200), num(1e300)}), 1.0000000000000000e-100, true},
      {"1e-200 * 1e300 * 1e-200", prod({num(1e-200), num(1e300), num(1e-200)}), 1.0000000000000000e-100, false},
      {"1e-200^2 * 1e300", prod({pw(num(1e-200), num(2)), num(1e300)}), 1.0000000000000000e-100, true},
      {"exp(-1000) * 1e300", prod({fn(FormulaFunc::Exp, num(-1000)), num(1e300)}), 5.0759588975494567653e-135, true},
      {"5e-324 * 9.80665 * 1e308 * 10", prod({num(5e-324), num(9.80665), num(1e308), num(10)}),
       4.8451288657890602e-14, true},
      // exact steps below the normal range lose nothing
      {"5e-324 * 1e300", prod({num(5e-324), num(1e300)}), 4.9406564584124657e-24, false},
      {"2^-1060 * 0.5 * 1e300", prod({num(0x1p-1060), num(0.5), num(1e300)}), 4.0473857707314919e-20, false},
      {"sin 1e-310 * 1e300", prod({fn(FormulaFunc::Sin, num(1e-310)), num(1e300)}), 9.999999999999970e-11, false},
      {"1e300 * (1e-200 * 1e-200 - 1e-300)", prod({num(1e300), sum({prod({num(1e-200), num(1e-200)}), num(-1e-300)})}),
       -1.0, true},
  };
  for (const auto& c : cases) {
    auto v = vo::eval_bounded(c.expr, none);
    ASSERT_TRUE(v.ok()) << c.what << ": " << v.error();
    EXPECT_LE(std::fabs(v->value.re - c.exact), v->bound) << c.what;
    EXPECT_EQ(v->underflow > 0.0, c.underflows) << c.what;
    EXPECT_LE(v->underflow, v->bound) << c.what;
  }
  // The value lost every digit: its bound is far beyond its size.
  auto lost = vo::eval_bounded(prod({num(1e-200), num(1e-200), num(1e300)}), none);
  EXPECT_EQ(lost->value.re, 0.0);
  EXPECT_GT(lost->bound, 1e-30);
  // Exact zeros lose nothing: a zero factor, and functions that are zero
  // only where their argument is.
  for (const E& e : {prod({num(0), num(1e-300), num(1e-300)}), fn(FormulaFunc::Sin, num(0)),
                     fn(FormulaFunc::Expm1, num(0))})
    EXPECT_EQ(vo::eval_bounded(e, none)->underflow, 0.0) << show(e);
}

TEST(ExprEval, CubeRootRuleOnlyInComplexEvaluation) {
  const Bindings none;
  EXPECT_EQ(vo::eval_complex(pw(num(8), E::rational(1, 3)), none)->re, 2.0);
  EXPECT_EQ(vo::eval_complex(pw(num(1000), E::rational(1, 3)), none)->re, 10.0);
  EXPECT_EQ(vo::eval_bounded(pw(num(1000), E::rational(1, 3)), none)->value.re, 9.999999999999998);
  EXPECT_EQ(vo::eval_complex(pw(num(8), E::rational(-1, 3)), none)->re, 0.5);
  // A negative base takes the principal complex root, not -2.
  auto neg = vo::eval_complex(pw(num(-8), E::rational(1, 3)), none);
  EXPECT_NEAR(neg->re, 1.0, 4 * kEps);
  EXPECT_NEAR(neg->im, 1.7320508075688772, 4 * kEps);
}

TEST(ExprEval, ComplexPowerCases) {
  struct Case {
    ComplexValue a, b;
    double re, im;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}, 1, 0},
      {{-8, 0}, {2, 0}, 64, 0},
      {{-8, 0}, {0.5, 0}, 1.7319121124709863e-16, 2.82842712474619},
      {{-0.0, 0}, {-1, 0}, -kInf, 0},
      {{0, 0}, {-0.5, 0}, kInf, 0},
      {{0, 0}, {1, 1}, 0, 0},
      {{4, 0}, {0.5, 0}, 2, 0},
  };
  for (const auto& c : cases) {
    auto v = vo::eval_complex_pow(c.a, c.b);
    EXPECT_EQ(v.re, c.re) << c.a.re << "^" << c.b.re;
    EXPECT_EQ(v.im, c.im) << c.a.re << "^" << c.b.re;
  }
  auto zi = vo::eval_complex_pow({0, 0}, {0, 1});
  EXPECT_TRUE(std::isnan(zi.re));
  EXPECT_EQ(zi.im, 0.0);
}

TEST(ExprEval, FunctionValues) {
  const Bindings none;
  const E one_plus_i = E::complex(1, 1);
  auto at = [&](FormulaFunc f, E a) { return vo::eval_complex(fn(f, std::move(a)), none); };

  auto asin2 = at(FormulaFunc::Asin, num(2));
  EXPECT_EQ(asin2->re, 1.5707963267948966);
  EXPECT_EQ(asin2->im, -1.3169578969248168);
  auto acos2 = at(FormulaFunc::Acos, num(2));
  EXPECT_EQ(acos2->re, 0.0);
  EXPECT_EQ(acos2->im, 1.3169578969248168);
  EXPECT_EQ(at(FormulaFunc::Atan, one_plus_i).error(), "complex atan");
  EXPECT_EQ(at(FormulaFunc::Tan, num(1))->re, 1.557407724654902);
  EXPECT_EQ(at(FormulaFunc::Exp, num(0))->re, 1.0);
  EXPECT_EQ(at(FormulaFunc::Log1p, num(-2))->im, 3.141592653589793);
  EXPECT_EQ(at(FormulaFunc::Abs, E::complex(3, -4))->re, 5.0);
  EXPECT_EQ(vo::eval_complex(sym("x"), none).error(), "no value for x");
  EXPECT_EQ(vo::eval_bounded(sum({num(1), sym("y")}), none).error(), "no value for y");

  // Hyperbolic functions of a complex argument are the complex functions
  // (values from mpmath); a real argument keeps a zero imaginary part.
  struct Hyp {
    FormulaFunc f;
    double re, im, want_re, want_im;
  };
  const Hyp hyps[] = {
      {FormulaFunc::Sinh, 1, 1, 0.6349639147847361, 1.2984575814159773},
      {FormulaFunc::Cosh, 1, 1, 0.833730025131149, 0.9888977057628651},
      {FormulaFunc::Tanh, 1, 1, 1.0839233273386946, 0.27175258531951174},
      {FormulaFunc::Sinh, -0.5, 2, 0.2168521629207897, 1.0253473885839877},
      {FormulaFunc::Cosh, -0.5, 2, -0.4692579782290534, -0.473830620416407},
      {FormulaFunc::Tanh, -0.5, 2, -1.3212865837711918, -0.8508781211449377},
      {FormulaFunc::Tanh, 30, 0.5, 1.0, 1.4736699469934373e-26},
      {FormulaFunc::Sinh, 0.25, -3, -0.25008429818894123, -0.145553024968058},
      {FormulaFunc::Cosh, 0.25, -3, -1.0210912297761832, -0.035648652183990444},
      {FormulaFunc::Tanh, 0.25, -3, 0.24959107241921713, 0.13383274251519148},
      {FormulaFunc::Sinh, 1, 0, 1.1752011936438014, 0},
  };
  for (const auto& h : hyps) {
    auto v = at(h.f, E::complex(h.re, h.im));
    ASSERT_TRUE(v.ok());
    double tol = 8 * kEps * std::hypot(h.want_re, h.want_im);
    EXPECT_NEAR(v->re, h.want_re, tol) << static_cast<int>(h.f) << " " << h.re << "," << h.im;
    EXPECT_NEAR(v->im, h.want_im, tol) << static_cast<int>(h.f) << " " << h.re << "," << h.im;
  }
  // A function node built without arguments is refused, not read past its end.
  EXPECT_EQ(vo::eval_complex(E::func(FormulaFunc::Exp, {}), none).error(), "function exp has no argument");
  EXPECT_EQ(vo::eval_bounded(E::func(FormulaFunc::Sin, {}), none).error(), "function sin has no argument");
}

TEST(LambertW, DocumentedValuesAndMessages) {
  struct Case {
    bool lower;
    double x;
    double w;
  };
  const Case values[] = {
      {false, 1, 0.5671432904097838},
      {false, 0, 0},
      {false, -0.36787944117144233, -1},
      {true, -0.36787944117144233, -1},
      {true, -0.1, -3.577152063957297},
      {true, -1e-300, -697.3227762954601},
      {false, 1e300, 684.2472086297608},
      {false, kInf, kInf},
  };
  for (const auto& c : values) {
    auto w = vo::lambert_w(c.lower, c.x);
    ASSERT_TRUE(w.ok()) << c.x << ": " << w.error();
    EXPECT_EQ(*w, c.w) << (c.lower ? "lower " : "") << c.x;
  }
  const std::string below = "LambertW below -1/e has no real value";
  const std::string lower_only = "the lower branch of LambertW is real only for -1/e <= x < 0";
  EXPECT_EQ(vo::lambert_w(false, -0.4).error(), below);
  EXPECT_EQ(vo::lambert_w(true, -0.4).error(), below);
  EXPECT_EQ(vo::lambert_w(false, -kInf).error(), below);
  EXPECT_EQ(vo::lambert_w(true, 0).error(), lower_only);
  EXPECT_EQ(vo::lambert_w(true, 0.5).error(), lower_only);
  EXPECT_EQ(vo::lambert_w(false, std::nan("")).error(), "LambertW of NaN");

  const Bindings none;
  auto w1 = vo::eval_complex(fn(FormulaFunc::LambertW, E::complex(1, 1e-13)), none);
  EXPECT_EQ(w1->re, 0.5671432904097838);
  EXPECT_EQ(vo::eval_complex(fn(FormulaFunc::LambertW, E::complex(1, 2e-12)), none).error(),
            "LambertW of a complex number");
  auto lower = vo::eval_complex(E::func(FormulaFunc::LambertWLower, {num(-0.1), num(-1)}), none);
  EXPECT_EQ(lower->re, -3.577152063957297);
}

// Values from mpmath's lambertw at 40 digits.
TEST(LambertW, AgreesWithHighPrecisionReference) {
  struct Case {
    bool lower;
    double x;
    double w;
  };
  const Case cases[] = {
      {false, 2, 0.8526055020137255},
      {false, 10, 1.7455280027406994},
      {false, 0.001, 0.0009990014973385308},
      {false, -0.2, -0.25917110181907377},
      {false, -0.36, -0.8060843159708178},
      {false, 1e-10, 9.999999999e-11},
      {false, 3, 1.04990889496404},
      {false, 100, 3.38563014029005},
      {false, 1e10, 20.028685413304952},
      {false, 1e-300, 1e-300},
      {false, 0.5, 0.35173371124919584},
      {false, -1e-5, -1.0000100001500027e-05},
      {true, -0.2, -2.5426413577735265},
      {true, -0.36, -1.222770133978506},
      {true, -1e-5, -14.163600815810183},
      {true, -0.367, -1.070791886768052},
      {true, -1e-100, -235.72115887568532},
      {true, -0.01, -6.472775124394005},
      {true, -0.3, -1.7813370234216277},
  };
  for (const auto& c : cases) {
    auto w = vo::lambert_w(c.lower, c.x);
    ASSERT_TRUE(w.ok()) << c.x << ": " << w.error();
    // Near the branch point W is ill-conditioned by 1/|1 + W|.
    double tol = 4 * kEps * std::fabs(c.w) * std::fmax(1.0, 1.0 / std::fabs(1.0 + c.w));
    EXPECT_NEAR(*w, c.w, tol) << (c.lower ? "lower " : "") << c.x;
  }
}

TEST(ExprEstimate, ExponentsSignsAndReliability) {
  const Bindings none;
  const E big = pw(num(10), num(400));
  auto minus = [](E e) { return prod({num(-1), std::move(e)}); };

  EXPECT_EQ(*vo::expr_decimal_exponent(big, none), 400.0);
  EXPECT_EQ(*vo::expr_decimal_exponent(pw(num(-10), num(400.5)), none), 400.5);
  EXPECT_EQ(*vo::expr_decimal_exponent(fn(FormulaFunc::Exp, num(1000)), none), 434.2944819032518);
  EXPECT_EQ(*vo::expr_decimal_exponent(sum({big, num(1)}), none), 400.0);
  EXPECT_EQ(*vo::expr_decimal_exponent(sum({big, minus(pw(num(10), num(380)))}), none), 400.0);
  EXPECT_FALSE(vo::expr_decimal_exponent(sum({big, minus(pw(num(10), num(390)))}), none).has_value());
  EXPECT_FALSE(vo::expr_decimal_exponent(sum({}), none).has_value());
  EXPECT_EQ(*vo::expr_decimal_exponent(prod({}), none), 0.0);
  EXPECT_EQ(*vo::magnitude_exponent(num(-1000), none), 3.0);
  EXPECT_FALSE(vo::magnitude_exponent(num(0), none).has_value());

  EXPECT_EQ(*vo::expr_sign(pw(num(-10), num(401)), none), -1.0);
  EXPECT_EQ(*vo::expr_sign(pw(num(-10), num(400)), none), 1.0);
  EXPECT_FALSE(vo::expr_sign(pw(num(-10), num(400.5)), none).has_value());
  EXPECT_EQ(*vo::expr_sign(sum({minus(big), pw(num(10), num(380))}), none), -1.0);
  EXPECT_FALSE(vo::expr_sign(sum({num(1), num(-1)}), none).has_value());
  EXPECT_FALSE(vo::expr_sign(E::complex(3, 4), none).has_value());
  EXPECT_EQ(*vo::expr_sign(fn(FormulaFunc::Exp, num(1e6)), none), 1.0);

  EXPECT_TRUE(vo::decimal_exponent_reliable(num(5), none));
  EXPECT_TRUE(vo::decimal_exponent_reliable(num(0), none));
  EXPECT_FALSE(vo::decimal_exponent_reliable(sym("x"), none));
  EXPECT_TRUE(vo::decimal_exponent_reliable(big, none));
  EXPECT_FALSE(vo::decimal_exponent_reliable(sum({big, minus(pw(num(10), num(390)))}), none));
  EXPECT_FALSE(vo::decimal_exponent_reliable(sum({num(1), num(-1)}), none));
  EXPECT_TRUE(vo::decimal_exponent_reliable(fn(FormulaFunc::Exp, num(1000)), none));

  EXPECT_TRUE(vo::bound_within_half(num(1), none));
  EXPECT_TRUE(vo::bound_within_half(num(0), none));
  EXPECT_FALSE(vo::bound_within_half(sum({num(1), num(-1)}), none));
  EXPECT_FALSE(vo::bound_within_half(pw(num(0), num(-1)), none));

  EXPECT_TRUE(vo::expr_contains_log1p(pw(sym("x"), prod({num(2), fn(FormulaFunc::Log1p, sym("y"))}))));
  EXPECT_TRUE(vo::expr_contains_log1p(fn(FormulaFunc::Exp, fn(FormulaFunc::Log1p, sym("y")))));
  EXPECT_FALSE(vo::expr_contains_log1p(sum({fn(FormulaFunc::Log, sym("x")), fn(FormulaFunc::Expm1, sym("y"))})));
}

TEST(ExprEstimate, SumTermsWithBinding) {
  Bindings b{{"x", 99.0}};
  std::vector<E> t1;
  t1.push_back(sym("x"));
  t1.push_back(num(1));
  auto s1 = vo::sum_terms_with_binding(t1, b, "x", 2.0);
  ASSERT_TRUE(s1);
  EXPECT_EQ(s1->value, 3.0);
  EXPECT_EQ(s1->bound, 6.661338147750939e-16);
  EXPECT_EQ(b.at("x"), 99.0);  // the caller's bindings are untouched

  std::vector<E> t2;
  t2.push_back(prod({num(3), sym("x")}));
  t2.push_back(pw(sym("x"), num(2)));
  auto s2 = vo::sum_terms_with_binding(t2, {}, "x", 2.0);
  ASSERT_TRUE(s2);
  EXPECT_EQ(s2->value, 10.0);
  EXPECT_EQ(s2->bound, 7.892614882649599e-15);

  EXPECT_EQ(vo::sum_terms_with_binding({}, {}, "x", 1.0)->value, 0.0);
  for (E bad : {sym("y"), pw(num(-1), num(0.5)), pw(num(10), num(400)), fn(FormulaFunc::Log, sym("x"))}) {
    std::vector<E> t;
    t.push_back(std::move(bad));
    EXPECT_FALSE(vo::sum_terms_with_binding(t, {}, "x", -1.0).has_value()) << show(t[0]);
  }
}

// Bounds that stay finite at the top of the float range, the rounding of an
// evaluation from values taken as exact, and the fresh error of a trial
// term: the expected bounds are the first-order rules worked in exact
// rationals (python fractions), with epsilon 2^-52.
TEST(ExprEval, BoundsFromExactValuesAndAtTheTopOfTheRange) {
  const double max = std::numeric_limits<double>::max();
  // 1e300 - max: the magnitudes add up beyond the float range, the bound
  // 2 eps (1e300 + max) does not.
  auto top = vo::eval_bounded(sum({num(1e300), num(-max)}), {});
  ASSERT_TRUE(top);
  EXPECT_EQ(top->value.re, -1.7976931248623157e308);
  EXPECT_NEAR(top->bound / 7.9833612825478e+292, 1.0, 1e-14);

  // The square root of a product that fell below the normal range (1e-300 *
  // 6.4e-22, some 130 subnormal spacings) keeps the product's relative error
  // of a spacing, halved: the bound's own product with the exponent must not
  // underflow to zero.
  const E product = prod({num(1e-300), num(6.4e-22)});
  auto base = vo::eval_bounded(product, {});
  auto root = vo::eval_bounded(pw(product, num(0.5)), {});
  ASSERT_TRUE(base && root);
  EXPECT_GE(base->bound, 4.9406564584124654e-324);
  EXPECT_GE(root->bound, 0.5 * base->bound / base->value.re * root->value.re);

  // Given values are exact: a symbol has bound 0, x * x at 3 the product's
  // rounding 9 eps.
  Bindings b{{"x", 3.0}, {"k", 3.0}};
  EXPECT_EQ(vo::eval_bounded_given(sym("x"), b)->bound, 0.0);
  EXPECT_EQ(vo::eval_bounded_given(prod({sym("x"), sym("x")}), b)->bound, 1.9984014443252818e-15);
  EXPECT_EQ(vo::eval_bounded(prod({sym("x"), sym("x")}), b)->bound, 5.995204332975845e-15);

  // k * y at y = 2: bound 18 eps of 6, of which k's share is the same at
  // every y, so the fresh error is 12 eps; a term without y has none.
  std::vector<E> terms;
  terms.push_back(prod({sym("k"), sym("y")}));
  terms.push_back(sym("k"));
  auto t = vo::terms_with_binding(terms, b, "y", 2.0);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->size(), 2u);
  EXPECT_EQ((*t)[0].value, 6.0);
  EXPECT_EQ((*t)[0].bound, 3.9968028886505635e-15);
  EXPECT_EQ((*t)[0].fresh, 2.6645352591003757e-15);
  EXPECT_EQ((*t)[1].fresh, 0.0);
  std::vector<E> bad;
  bad.push_back(fn(FormulaFunc::Log, sym("y")));
  EXPECT_FALSE(vo::terms_with_binding(bad, b, "y", -1.0));
}

namespace {

// A random node text: mostly well-formed nodes with a sprinkling of wrong
// member types, unknown functions and odd numbers.
std::string random_node(std::mt19937& rng, int depth) {
  static const char* kNums[] = {"0", "-0", "1", "-1", "2", "0.5", "1e308", "-1e308", "1e-320", "1e400", "3", "-7", "1000"};
  static const char* kFuncs[] = {"sin", "cos", "tan", "asin", "acos", "atan", "exp", "expm1", "log", "log1p",
                                 "Abs", "sinh", "cosh", "tanh", "LambertW", "sqrt"};
  auto n = [&] { return std::string(kNums[rng() % std::size(kNums)]); };
  auto list = [&](int count) {
    std::string s = "[";
    for (int i = 0; i < count; ++i) {
      if (i) s += ",";
      s += random_node(rng, depth + 1);
    }
    return s + "]";
  };
  int pick = depth > 6 ? static_cast<int>(rng() % 5) : static_cast<int>(rng() % 14);
  switch (pick) {
    case 0: return R"({"n":)" + n() + "}";
    case 1: return R"({"s":"x"})";
    case 2: return R"({"s":"y"})";
    case 3: return R"({"q":[)" + n() + "," + n() + "]}";
    case 4: return R"({"c":[)" + n() + "," + n() + "]}";
    case 5: return R"({"k":"pi"})";
    case 6: return R"({"+":)" + list(static_cast<int>(rng() % 4)) + "}";
    case 7: return R"({"*":)" + list(static_cast<int>(rng() % 4)) + "}";
    case 8: return R"({"^":)" + list(static_cast<int>(rng() % 4)) + "}";
    case 9:
    case 10: {
      std::string args = list(1 + static_cast<int>(rng() % 2));
      if (rng() % 3 == 0) args = "[" + random_node(rng, depth + 1) + R"(,{"n":-1}])";
      return std::string(R"({"f":")") + kFuncs[rng() % std::size(kFuncs)] + R"(","a":)" + args + "}";
    }
    case 11: return R"({"f":"exp","a":[]})";
    case 12: return R"({"+":{"s":"x"}})";
    default: return std::to_string(rng() % 3);
  }
}

}  // namespace

// Random trees through the reader and every evaluator: each call gives a
// value or a text, and nothing crashes.
TEST(ExprRobustness, RandomTreesNeverCrash) {
  std::mt19937 rng(424242);
  int read = 0;
  for (int iter = 0; iter < 4000; ++iter) {
    std::string text = random_node(rng, 0);
    auto json = vo::json_parse(text);
    ASSERT_TRUE(json) << text;
    auto e = vo::read_expr(*json);
    if (!e) {
      EXPECT_FALSE(e.error().empty());
      continue;
    }
    ++read;
    Bindings b{{"x", std::ldexp(static_cast<double>(rng() % 2001) - 1000.0, static_cast<int>(rng() % 40) - 20)}};
    if (rng() % 2) b["y"] = -0.25;
    auto c = vo::eval_complex(*e, b);
    auto bd = vo::eval_bounded(*e, b);
    if (!c) {
      EXPECT_FALSE(c.error().empty());
    }
    if (!bd) {
      EXPECT_FALSE(bd.error().empty());
    }
    (void)vo::expr_decimal_exponent(*e, b);
    (void)vo::decimal_exponent_reliable(*e, b);
    (void)vo::expr_sign(*e, b);
    (void)vo::expr_contains_log1p(*e);
    std::vector<E> terms;
    terms.push_back(*e);
    (void)vo::sum_terms_with_binding(terms, b, "x", 0.5);
  }
  EXPECT_GT(read, 500);
}

namespace {

using expr_test::tree;

}  // namespace

// The precise evaluator says only what its intervals show. Values from
// mpmath at 4000 bits: 1.7976931348623157e308 (e^5.6e-310 - 1) =
// 0.10067081555228972737, which every fixed precision below 2100 bits loses
// (1 + 5.6e-310 rounds to 1); e^-7.5e8 e^7.5e8 = 1, beyond MPFR's default
// exponent range on both sides.
TEST(ExprPrecise, ValuesAreShownOrNotGiven) {
  const vo::Bindings b = {{"x", 1.7976931348623157e308}, {"y", 5.6e-310}, {"r", 7.3}};
  auto absorbed = vo::eval_precise(tree(R"({"+": [{"*": [{"s": "x"}, {"a": [{"s": "y"}], "f": "exp"}]},
                                                  {"*": [{"n": -1}, {"s": "x"}]}]})"), b);
  ASSERT_TRUE(absorbed);
  EXPECT_NEAR(absorbed->value / 0.10067081555228972737, 1.0, 1e-15);
  EXPECT_LE(absorbed->bound, 1e-16);
  auto wide = vo::eval_precise(tree(R"({"*": [{"a": [{"n": -7.5e8}], "f": "exp"}, {"a": [{"n": 7.5e8}], "f": "exp"}]})"), b);
  ASSERT_TRUE(wide);
  EXPECT_NEAR(wide->value, 1.0, 1e-15);
  // A square root of -1 has no real value, and i times i is real: the
  // first is said to be not real, the second is not.
  auto root = vo::eval_precise(tree(R"({"^": [{"n": -1}, {"q": [1, 2]}]})"), b);
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->real);
  EXPECT_FALSE(vo::eval_precise(tree(R"({"*": [{"c": [0, 1]}, {"c": [0, 1]}]})"), b));
  // ln(r/r) is exactly 0: its reciprocal is a pole, no value.
  const vo::FormulaExpr pole = tree(R"({"^": [{"a": [{"*": [{"s": "r"}, {"^": [{"s": "r"}, {"n": -1}]}]}], "f": "log"}, {"n": -1}]})");
  EXPECT_FALSE(vo::eval_precise(pole, b));
  const std::vector<vo::FormulaExpr> with_pole = {vo::FormulaExpr::num(1.0), pole};
  EXPECT_EQ(vo::precise_relation_check(with_pole, {}, b).check, vo::PreciseCheck::Undefined);
  // x^2 - 2 changes sign between 1.41 and 1.42, not between 1.5 and 1.6;
  // the absorbed sum holds as a relation only with its lost term.
  const std::vector<vo::FormulaExpr> square = {tree(R"({"^": [{"s": "t"}, {"n": 2}]})"), vo::FormulaExpr::num(-2.0)};
  EXPECT_TRUE(vo::precise_root_between(square, b, "t", 1.41, 1.42));
  EXPECT_FALSE(vo::precise_root_between(square, b, "t", 1.5, 1.6));
  vo::Bindings at = b;
  at["t"] = 1.4142135623730951;
  EXPECT_EQ(vo::precise_relation_check(square, {}, at).check, vo::PreciseCheck::Holds);
  at["t"] = 1.5;
  EXPECT_EQ(vo::precise_relation_check(square, {}, at).check, vo::PreciseCheck::Fails);
  // Terms that differ only in a whole coefficient adding up to zero cancel
  // exactly: 1/u - 1/v at u = v = 7.3 is exactly 0, whose reciprocal is a
  // pole; q v / (q + 4 pi k v u - 4 pi k v w) at u = w is exactly v.
  const vo::Bindings eq = {{"u", 7.3}, {"v", 7.3}, {"w", 7.3}, {"q", 3.1}, {"k", 0.7}};
  EXPECT_FALSE(vo::eval_precise(
      tree(R"({"^": [{"+": [{"^": [{"s": "u"}, {"n": -1}]}, {"*": [{"n": -1}, {"^": [{"s": "v"}, {"n": -1}]}]}]}, {"n": -1}]})"),
      eq));
  auto exact = vo::eval_precise(tree(R"({"*": [{"s": "q"}, {"s": "v"}, {"^": [{"+": [{"s": "q"},
      {"*": [{"n": 4}, {"k": "pi"}, {"s": "k"}, {"s": "v"}, {"s": "u"}]},
      {"*": [{"n": -4}, {"k": "pi"}, {"s": "k"}, {"s": "v"}, {"s": "w"}]}]}, {"n": -1}]}]})"), eq);
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->value, 7.3);
  EXPECT_EQ(exact->bound, 0.0);
  // Unequal values do not cancel: 1/u - 1/v at u = 7.3, v = 7.300000000000001.
  auto apart = vo::eval_precise(
      tree(R"({"+": [{"^": [{"s": "u"}, {"n": -1}]}, {"*": [{"n": -1}, {"^": [{"s": "v"}, {"n": -1}]}]}]})"),
      vo::Bindings{{"u", 7.3}, {"v", 7.300000000000001}});
  ASSERT_TRUE(apart);
  EXPECT_GT(apart->value, 0.0);
  // The name put back at a value that is exactly a bound float counts as
  // that float: W - n R T ln(V2/V1) with V2 = V1 e^(W/(n R T)) at W = 0 is
  // exactly 0 (the relation holds), also where n is so small that 1/n
  // overflows in floats; at W = 1 it is only near 0.
  const std::vector<vo::FormulaExpr> work = {
      tree(R"({"s": "W"})"),
      tree(R"({"*": [{"n": -1}, {"s": "n"}, {"s": "R"}, {"s": "T"},
                     {"a": [{"*": [{"s": "V2"}, {"^": [{"s": "V1"}, {"n": -1}]}]}], "f": "log"}]})")};
  const vo::FormulaExpr v2 = tree(R"({"*": [{"s": "V1"}, {"a": [{"*": [{"s": "W"}, {"^": [{"s": "n"}, {"n": -1}]},
      {"^": [{"s": "R"}, {"n": -1}]}, {"^": [{"s": "T"}, {"n": -1}]}]}], "f": "exp"}]})");
  vo::Bindings gas = {{"W", 0.0}, {"n", 5e-324}, {"R", 8.31446}, {"T", 1590.44}, {"V1", 0.0244492}};
  const vo::PreciseResidual none = vo::precise_relation_check(work, work, gas, "V2", &v2);
  EXPECT_EQ(none.check, vo::PreciseCheck::Holds);
  EXPECT_EQ(none.relative, 0.0);
  EXPECT_TRUE(vo::precise_root_near(work, gas, "V2", v2, 0.0));
  gas["W"] = 1.0;
  gas["n"] = 1.0;
  EXPECT_GT(vo::precise_relation_check(work, work, gas, "V2", &v2).relative, 0.0);
  // At the first precision and the one the exponents' spread asks for only:
  // the absorbed sum above (about 2180 bits) is found, an exact zero is
  // shown, also one of powers of equal values to a fraction (u^(2/7) -
  // w^(2/7) at u = w), and a zero that no interval shows (e^(ln u) - u) is
  // not looked for beyond them.
  auto spread = vo::eval_precise_within_spread(tree(R"({"+": [{"*": [{"s": "x"}, {"a": [{"s": "y"}], "f": "exp"}]},
                                                             {"*": [{"n": -1}, {"s": "x"}]}]})"), b);
  ASSERT_TRUE(spread);
  EXPECT_NEAR(spread->value / 0.10067081555228972737, 1.0, 1e-15);
  auto zero = vo::eval_precise_within_spread(tree(R"({"+": [{"s": "u"}, {"*": [{"n": -1}, {"s": "w"}]}]})"), eq);
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->sign, 0);
  auto fractions = vo::eval_precise_within_spread(
      tree(R"({"+": [{"^": [{"s": "u"}, {"q": [2, 7]}]}, {"*": [{"n": -1}, {"^": [{"s": "w"}, {"q": [2, 7]}]}]}]})"), eq);
  ASSERT_TRUE(fractions);
  EXPECT_EQ(fractions->sign, 0);
  auto ratio = vo::eval_precise_within_spread(
      tree(R"({"*": [{"^": [{"s": "u"}, {"q": [-2, 7]}]}, {"^": [{"s": "w"}, {"q": [2, 7]}]}]})"), eq);
  ASSERT_TRUE(ratio);
  EXPECT_EQ(ratio->value, 1.0);
  EXPECT_EQ(ratio->bound, 0.0);
  EXPECT_FALSE(vo::eval_precise_within_spread(
      tree(R"({"+": [{"a": [{"a": [{"s": "u"}], "f": "log"}], "f": "exp"}, {"*": [{"n": -1}, {"s": "u"}]}]})"), eq));
}
