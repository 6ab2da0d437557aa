// Text of a symbolic expression and its numeric value as a finite float.
#include "vo/runtime/pysym.hpp"

#include <mpfr.h>

#include <algorithm>
#include <cmath>

namespace vo {

namespace {

// display_into indexes this table by the integer value of e.func(), so the order of the 15 names
// must follow the order of the ExprFunc values.
const char* const kFuncNames[] = {"sin",  "cos",  "tan",  "sec",  "csc", "cot", "asin", "acos",
                                  "atan", "sinh", "cosh", "tanh", "exp", "log", "Abs"};

std::string int_text(const mpz_class& z) { return z.get_str(10); }

// Gives "n" for an integer and "n/d" otherwise; the sign comes only from the numerator, so -3/4
// prints as "-3/4".
std::string num_text(const mpq_class& q) {
    std::string s = int_text(q.get_num());
    if (q.get_den() != 1) {
        s += "/";
        s += int_text(q.get_den());
    }
    return s;
}

// Declared ahead because the sum, product and power printers below recurse through display, which
// needs it.
void display_into(std::string& out, const Expr& e);

// Renders into a fresh string, so callers can inspect a subterm's text (such as a leading '-') or
// wrap it before appending.
std::string display(const Expr& e) {
    std::string s;
    display_into(s, e);
    return s;
}

// Sorts pointers, so the expression's own argument order is untouched. term_print_cmp puts higher
// degree first and, at equal degree, numbers last; the stable sort keeps argument order among
// ties. For example, x + x**2 + 3 prints as "x**2 + x + 3".
void display_sum(std::string& out, const Expr& e) {
    std::vector<const Expr*> terms;
    terms.reserve(e.args().size());
    for (const Expr& t : e.args()) terms.push_back(&t);
    std::stable_sort(terms.begin(), terms.end(),
                     [](const Expr* a, const Expr* b) { return term_print_cmp(*a, *b); });
    bool first = true;
    for (const Expr* t : terms) {
        std::string s = display(*t);
        if (first) {
            out += s;
            first = false;
        } else if (!s.empty() && s[0] == '-') {
            out += " - ";
            out.append(s, 1, std::string::npos);
        } else {
            out += " + ";
            out += s;
        }
    }
}

std::string wrap(const char* open, const std::string& inner, const char* close) {
    std::string r(open);
    r += inner;
    r += close;
    return r;
}

// Only a sum needs parentheses inside a product, because '*' binds tighter than '+': (x + 1)*y.
// Powers and function calls stay bare.
std::string factor_text(const Expr& f) {
    if (f.is(ExprKind::Add)) return wrap("(", display(f), ")");
    return display(f);
}

// Only a numeric first argument is taken as the coefficient c. Each factor with a negative numeric
// exponent moves to the denominator with its exponent negated. Tracing -3/2 * x * y**-2 gives
// numerator items "3", "x" and denominator items "2" and the rebuilt y**2, printed as
// "-3*x/(2*y**2)".
void display_product(std::string& out, const Expr& e) {
    const auto& all = e.args();
    std::size_t start = 0;
    mpq_class c = 1;
    if (!all.empty() && all[0].is(ExprKind::Num)) {
        c = all[0].num();
        start = 1;
    }
    std::vector<Expr> num_f, den_f;
    for (std::size_t i = start; i < all.size(); ++i) {
        const Expr& f = all[i];
        if (f.is(ExprKind::Pow) && f.exponent().is(ExprKind::Num) && f.exponent().num() < 0) {
            den_f.push_back(make_pow(f.base(), Expr::number(-f.exponent().num())));
        } else {
            num_f.push_back(f);
        }
    }
    mpz_class p = abs(c.get_num());
    std::vector<std::string> num_items, den_items;
    // A coefficient magnitude of 1 is dropped only when another numerator factor exists, so a
    // product with every factor in the denominator still prints "1/(x*y)" rather than "/(x*y)".
    if (!(p == 1 && !num_f.empty())) num_items.push_back(int_text(p));
    for (const Expr& f : num_f) num_items.push_back(factor_text(f));
    if (c.get_den() != 1) den_items.push_back(int_text(c.get_den()));
    for (const Expr& f : den_f) den_items.push_back(factor_text(f));

    // p is the magnitude, so the sign of c is written once, before the whole numerator.
    if (c < 0) out += "-";
    for (std::size_t i = 0; i < num_items.size(); ++i) {
        if (i) out += "*";
        out += num_items[i];
    }
    if (den_items.empty()) return;
    out += "/";
    // One denominator item stays bare. Several are grouped, so "a/(b*c)" divides by their product
    // instead of reading as (a/b)*c.
    if (den_items.size() == 1) {
        out += den_items[0];
        return;
    }
    out += "(";
    for (std::size_t i = 0; i < den_items.size(); ++i) {
        if (i) out += "*";
        out += den_items[i];
    }
    out += ")";
}

// The base is parenthesized when it is a sum, product, power, negative number or fraction, as in
// "(x + 1)**2", "(-2)**x" and "(1/2)**x". Inside sqrt(...) the bare text is used, since the call
// already delimits it.
void display_power(std::string& out, const Expr& e) {
    const Expr& b = e.base();
    const Expr& n = e.exponent();
    bool paren = b.is(ExprKind::Add) || b.is(ExprKind::Mul) || b.is(ExprKind::Pow) ||
                 (b.is(ExprKind::Num) && (b.num() < 0 || b.num().get_den() != 1));
    std::string bt = display(b);
    std::string B = paren ? wrap("(", bt, ")") : bt;
    if (n.is(ExprKind::Num)) {
        const mpq_class& q = n.num();
        if (q == mpq_class(1, 2)) {
            out += wrap("sqrt(", bt, ")");
        } else if (q == -1) {
            out += "1/";
            out += B;
        } else if (q == mpq_class(-1, 2)) {
            out += wrap("1/sqrt(", bt, ")");
        } else if (q.get_den() == 1 && q >= 0) {
            out += B;
            out += "**";
            out += num_text(q);
        } else {
            out += B;
            out += wrap("**(", num_text(q), ")");
        }
        return;
    }
    // Pi, E and a symbol are single tokens and print bare after "**"; any other symbolic exponent
    // is parenthesized.
    bool bare = n.is(ExprKind::Pi) || n.is(ExprKind::E) || n.is(ExprKind::Symbol);
    out += B;
    out += "**";
    if (bare) {
        out += display(n);
    } else {
        out += wrap("(", display(n), ")");
    }
}

void display_into(std::string& out, const Expr& e) {
    switch (e.kind()) {
        case ExprKind::Num: out += num_text(e.num()); return;
        case ExprKind::Pi: out += "pi"; return;
        case ExprKind::E: out += "E"; return;
        case ExprKind::Symbol: out += e.name(); return;
        case ExprKind::Add: display_sum(out, e); return;
        case ExprKind::Mul: display_product(out, e); return;
        case ExprKind::Pow: display_power(out, e); return;
        case ExprKind::Func:
            // The call's own parentheses delimit the argument, so it is rendered without extra
            // wrapping.
            out += kFuncNames[static_cast<int>(e.func())];
            out += "(";
            display_into(out, e.arg());
            out += ")";
            return;
        case ExprKind::Zoo: out += "zoo"; return;
        case ExprKind::Nan: out += "nan"; return;
    }
}

// Turns infinities and NaN into no value, so each value expr_evalf returns is a finite double.
std::optional<double> finite(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

}  // namespace

std::string expr_display(const Expr& e) { return display(e); }

// The total degree of a term: a symbol counts 1, a product adds its factors' degrees, a symbol
// raised to a numeric power counts that exponent (possibly fractional or negative), and anything
// else counts 0. For example, 3*x**2*y has degree 0 + 2 + 1 = 3, and sqrt(x) has degree 1/2.
mpq_class term_degree(const Expr& t) {
    switch (t.kind()) {
        case ExprKind::Symbol: return 1;
        case ExprKind::Mul: {
            mpq_class d = 0;
            for (const Expr& f : t.args()) d += term_degree(f);
            return d;
        }
        case ExprKind::Pow:
            if (t.base().is(ExprKind::Symbol) && t.exponent().is(ExprKind::Num)) return t.exponent().num();
            return 0;
        default: return 0;
    }
}

// Ordering for display_sum's stable sort: higher degree first, then non-numbers before numbers. It
// returns false for two terms that tie on both, so ties keep their order.
bool term_print_cmp(const Expr& a, const Expr& b) {
    mpq_class da = term_degree(a), db = term_degree(b);
    if (da != db) return da > db;
    return !a.is(ExprKind::Num) && b.is(ExprKind::Num);
}

double rational_to_f64(const mpq_class& q) {
    // Emulate the double format in MPFR so that a result in the subnormal
    // range is rounded once, from the exact value.
    mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    // MPFR writes x = m·2^e with 0.5 ≤ m < 1. The smallest double subnormal 2^-1074 then has e =
    // -1073, and the largest double, just below 2^1024, has e = 1024.
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t r;
    mpfr_init2(r, 53);
    // t is the ternary value (the direction of the first rounding). check_range and subnormalize
    // take it so that a value in the subnormal range is not rounded twice in the same direction.
    int t = mpfr_set_q(r, q.get_mpq_t(), MPFR_RNDN);
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    // r already holds a double-representable value or an infinity, so this conversion does not
    // round again; finite() later rejects the infinity.
    double d = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(r);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return d;
}

// Recursive evaluation. It gives no value for an unresolved symbol (no lookup, or the lookup
// returns nothing), any non-finite intermediate, zoo or nan. It also gives none for domain errors:
// asin or acos outside [-1, 1], log of a non-positive number, zero to a negative power, or a
// negative base with a non-integer exponent.
std::optional<double> expr_evalf(const Expr& e, const SymbolLookup& lookup) {
    switch (e.kind()) {
        case ExprKind::Num: return finite(rational_to_f64(e.num()));
        case ExprKind::Pi: return 3.141592653589793;
        case ExprKind::E: return 2.718281828459045;
        case ExprKind::Symbol: {
            if (!lookup) return std::nullopt;
            auto v = lookup(e.name());
            if (!v) return std::nullopt;
            return finite(*v);
        }
        // Any argument without a value rejects the whole sum. A partial sum that overflows leaves
        // the total non-finite, so it is rejected at the end.
        case ExprKind::Add: {
            double s = 0.0;
            for (const Expr& t : e.args()) {
                auto v = expr_evalf(t, lookup);
                if (!v) return std::nullopt;
                s += *v;
            }
            return finite(s);
        }
        case ExprKind::Mul: {
            double p = 1.0;
            for (const Expr& t : e.args()) {
                auto v = expr_evalf(t, lookup);
                if (!v) return std::nullopt;
                p *= *v;
            }
            return finite(p);
        }
        case ExprKind::Pow: {
            auto bv = expr_evalf(e.base(), lookup);
            if (!bv) return std::nullopt;
            const double b = *bv;
            const Expr& x = e.exponent();
            // Integer exponents use square-and-multiply. Tracing n = 5 (binary 101): result = b,
            // then sq = b², then b⁴, and result = b·b⁴. A negative n computes b^|n| and takes the
            // reciprocal, so 10**-400 overflows to infinity and then returns 0.0.
            if (x.is(ExprKind::Num) && x.num().get_den() == 1) {
                const mpz_class& n = x.num().get_num();
                // Limiting n to the 32-bit range keeps -ni and the loop's bit count small.
                if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
                long ni = n.get_si();
                if (b == 0.0 && ni < 0) return std::nullopt;
                unsigned long m = ni < 0 ? static_cast<unsigned long>(-ni) : static_cast<unsigned long>(ni);
                double result = 1.0, sq = b;
                while (m != 0) {
                    if (m & 1UL) result *= sq;
                    m >>= 1;
                    // The square is skipped after the last bit, so an unused b^(2^k) cannot
                    // overflow.
                    if (m != 0) sq *= sq;
                }
                if (ni < 0) result = 1.0 / result;
                return finite(result);
            }
            // An exponent of exactly 1/2 uses sqrt; a negative base has no real root and is
            // refused.
            if (x.is(ExprKind::Num) && x.num() == mpq_class(1, 2)) {
                if (b < 0) return std::nullopt;
                return finite(std::sqrt(b));
            }
            auto xv = expr_evalf(x, lookup);
            if (!xv) return std::nullopt;
            const double ev = *xv;
            if (b < 0 && ev != std::trunc(ev)) return std::nullopt;
            if (b == 0 && ev < 0) return std::nullopt;
            return finite(std::pow(b, ev));
        }
        case ExprKind::Func: {
            auto av = expr_evalf(e.arg(), lookup);
            if (!av) return std::nullopt;
            const double x = *av;
            double r = 0.0;
            switch (e.func()) {
                case ExprFunc::Sin: r = std::sin(x); break;
                case ExprFunc::Cos: r = std::cos(x); break;
                case ExprFunc::Tan: r = std::tan(x); break;
                // Sec, csc and cot are reciprocals, so at an exact zero of the divisor, as in
                // csc(0) = 1/0, the infinity is rejected by finite().
                case ExprFunc::Sec: r = 1.0 / std::cos(x); break;
                case ExprFunc::Csc: r = 1.0 / std::sin(x); break;
                case ExprFunc::Cot: r = std::cos(x) / std::sin(x); break;
                case ExprFunc::Asin:
                    if (std::fabs(x) > 1) return std::nullopt;
                    r = std::asin(x);
                    break;
                case ExprFunc::Acos:
                    if (std::fabs(x) > 1) return std::nullopt;
                    r = std::acos(x);
                    break;
                case ExprFunc::Atan: r = std::atan(x); break;
                case ExprFunc::Sinh: r = std::sinh(x); break;
                case ExprFunc::Cosh: r = std::cosh(x); break;
                case ExprFunc::Tanh: r = std::tanh(x); break;
                case ExprFunc::Exp: r = std::exp(x); break;
                case ExprFunc::Log:
                    if (x <= 0) return std::nullopt;
                    r = std::log(x);
                    break;
                case ExprFunc::Abs: r = std::fabs(x); break;
            }
            return finite(r);
        }
        case ExprKind::Zoo:
        case ExprKind::Nan: return std::nullopt;
    }
    return std::nullopt;
}

// Without a lookup, every symbol is unresolved, so any expression containing a symbol gives no
// value.
std::optional<double> expr_evalf(const Expr& e) { return expr_evalf(e, SymbolLookup{}); }

}  // namespace vo
