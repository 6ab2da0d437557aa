// Symbolic values: the operator handler and the conversions into expressions
// and polynomials.
#include "vo/runtime/pysym.hpp"

#include <cmath>

namespace vo {

PyValue expr_value_new(Expr e) { return PyValue::from_rc(PyValue::Expr, Rc<Expr>::make(std::move(e))); }
PyValue poly_value_new(Poly p) { return PyValue::from_rc(PyValue::Poly, Rc<Poly>::make(std::move(p))); }

// Only the exact number 0 is false; any other expression is true, even one that would simplify to
// zero. A polynomial is false only when it has no coefficients.
bool expr_truthy(const Expr& e) { return !(e.is(ExprKind::Num) && e.num() == 0); }
bool poly_truthy(const Poly& p) { return !p.coefficients.empty(); }

// Every operation is built from make_add, make_mul and make_pow: subtraction becomes a + (-1)*b,
// and division becomes a * b**-1. Any simplification is left to those builders.
Expr expr_add2(Expr a, Expr b) { return make_add({std::move(a), std::move(b)}); }
Expr expr_neg(Expr x) { return make_mul({Expr::integer(-1), std::move(x)}); }
Expr expr_sub(Expr a, Expr b) { return make_add({std::move(a), expr_neg(std::move(b))}); }
Expr expr_mul2(Expr a, Expr b) { return make_mul({std::move(a), std::move(b)}); }
Expr expr_div(Expr a, Expr b) { return make_mul({std::move(a), make_pow(std::move(b), Expr::integer(-1))}); }

// Bool maps to 0 or 1. A float converts to the exact rational of its binary value, so 0.1 becomes
// 3602879701896397/36028797018963968. Infinities, NaN and every kind not listed give no
// expression.
std::optional<Expr> value_to_expr(const PyValue& v) {
    switch (v.kind()) {
        case PyValue::Bool: return Expr::integer(v.bool_value() ? 1 : 0);
        case PyValue::Int: return Expr::integer(v.int_value());
        case PyValue::BigInt: return Expr::number(mpq_class(v.bigint()));
        case PyValue::Float: {
            const double x = v.float_value();
            if (!std::isfinite(x)) return std::nullopt;
            mpq_class q;
            mpq_set_d(q.get_mpq_t(), x);  // exact
            return Expr::number(std::move(q));
        }
        case PyValue::Fraction: return Expr::number(v.fraction());
        case PyValue::Expr: return v.expr();
        default: return std::nullopt;
    }
}

// Unlike value_to_expr, this also accepts a polynomial, through poly_to_expr. Anything else is a
// TypeError that names the value's type.
PyResult<Expr> value_as_expr(const PyValue& v) {
    if (v.is(PyValue::Poly)) return poly_to_expr(v.poly());
    if (auto e = value_to_expr(v)) return std::move(*e);
    return PyError::type_error(std::string("cannot use ") + v.type_name() + " as an expression");
}

namespace {

enum class Op { Add, Sub, Mul, Div, Pow };

// Any text other than "+", "-", "*" or "/" maps to Pow, so callers must pass only the five
// operator texts.
Op op_of(std::string_view op) {
    if (op == "+") return Op::Add;
    if (op == "-") return Op::Sub;
    if (op == "*") return Op::Mul;
    if (op == "/") return Op::Div;
    return Op::Pow;
}

// A new expression value, unless building it refused an exact power for its
// size (Overflow) or the tree outgrew what printing, comparison and
// evaluation may walk.
PyResult<PyValue> expr_result(Expr e) {
    // The overflow flag is raised while an exact power is refused during building. Both entry
    // points below clear it first, so it reflects only the current operation.
    if (sym_overflow_raised()) return PyError::overflow();
    if (e.depth() > EXPR_DEPTH_LIMIT || e.size() > EXPR_SIZE_LIMIT)
        return PyError::unsupported("symbolic expression too large");
    return expr_value_new(std::move(e));
}

PyResult<PyValue> apply(Op op, Expr a, Expr b) {
    switch (op) {
        case Op::Add: return expr_result(expr_add2(std::move(a), std::move(b)));
        case Op::Sub: return expr_result(expr_sub(std::move(a), std::move(b)));
        case Op::Mul: return expr_result(expr_mul2(std::move(a), std::move(b)));
        case Op::Div:
            // A divisor that is exactly the number 0 yields zoo at once, without building a *
            // 0**-1.
            if (b.is(ExprKind::Num) && b.num() == 0) return expr_value_new(Expr::zoo());
            return expr_result(expr_div(std::move(a), std::move(b)));
        case Op::Pow: return expr_result(make_pow(std::move(a), std::move(b)));
    }
    // Reached only if op held a value outside the enum.
    return PyError::other("unreachable");
}

// Dense products are computed only while they stay of a size that the
// runtime can afford; beyond that the arithmetic stays symbolic (the result
// is the same polynomial, unexpanded).
constexpr std::uint64_t kPolyWorkLimit = 4000000;    // coefficient products
constexpr std::uint64_t kPolyCoeffBitsLimit = 1U << 22;  // estimated bits of one coefficient
constexpr std::uint64_t kPolyLengthLimit = 100001;       // coefficients of one result

// The largest numerator bits plus denominator bits over all coefficients; for 3/4 that is 2 + 3 =
// 5. An empty vector gives 0.
std::uint64_t coeff_bits(const std::vector<mpq_class>& c) {
    std::uint64_t m = 0;
    for (const auto& q : c) {
        std::uint64_t b = mpz_sizeinbase(q.get_num_mpz_t(), 2) + mpz_sizeinbase(q.get_den_mpz_t(), 2);
        if (b > m) m = b;
    }
    return m;
}

// An empty operand is the zero polynomial and is always affordable. Otherwise na*nb counts the
// coefficient products: 2000×2000 = 4,000,000 passes, while 2001×2000 fails. Each product
// coefficient is bounded by the two largest sizes plus 64 bits of slack for summing the products.
bool poly_mul_affordable(const Poly& a, const std::vector<mpq_class>& b) {
    const std::uint64_t na = a.coefficients.size(), nb = b.size();
    if (na == 0 || nb == 0) return true;
    if (na * nb > kPolyWorkLimit || na + nb - 1 > kPolyLengthLimit) return false;
    return coeff_bits(a.coefficients) + coeff_bits(b) + 64 <= kPolyCoeffBitsLimit;
}

// For a constant or n ≤ 1, only coefficient growth matters, and n = 0 always passes. Example: a
// 3-term polynomial (deg 2) to the 10th power has length 21, work (100/2·2 + 10)·3 = 330 products,
// and bits (bits + 64)·10.
bool poly_pow_affordable(const Poly& a, std::uint32_t n) {
    const std::uint64_t len = a.coefficients.size();
    if (len <= 1 || n <= 1) return n == 0 || coeff_bits(a.coefficients) * n <= kPolyCoeffBitsLimit;
    const std::uint64_t deg = len - 1;
    if (deg * n + 1 > kPolyLengthLimit) return false;
    // sum over k < n of (k*deg + 1) * len products
    const std::uint64_t work = (static_cast<std::uint64_t>(n) * n / 2 * deg + n) * len;
    if (work > kPolyWorkLimit) return false;
    return (coeff_bits(a.coefficients) + 64) * n <= kPolyCoeffBitsLimit;
}

// P is whichever operand is a polynomial, and its generator converts the other operand through
// value_to_poly. Returning nothing is not an error: the caller falls back to expression
// arithmetic. That happens for division, for a failed conversion, for an unaffordable product, and
// for any power other than a polynomial to an integer in [0, 512] that poly_pow_affordable
// accepts.
std::optional<PyResult<PyValue>> poly_path(const PyValue& left, const PyValue& right, Op op) {
    const PyValue& P = left.is(PyValue::Poly) ? left : right;
    const std::string& g = P.poly().generator;
    // Two polynomials in different generators are combined as expressions.
    if (left.is(PyValue::Poly) && right.is(PyValue::Poly) && left.poly().generator != right.poly().generator)
        return std::nullopt;
    if (op == Op::Add || op == Op::Sub || op == Op::Mul) {
        auto A = value_to_poly(g, left);
        if (!A) return std::nullopt;
        auto B = value_to_poly(g, right);
        if (!B) return std::nullopt;
        // Sums and differences are not size-checked, since their length is at most the longer
        // operand's.
        if (op == Op::Add) return poly_value_new(poly_add(*A, B->coefficients));
        if (op == Op::Sub) return poly_value_new(poly_add(*A, poly_neg(*B).coefficients));
        if (!poly_mul_affordable(*A, B->coefficients)) return std::nullopt;
        return poly_value_new(poly_mul(*A, B->coefficients));
    }
    if (op == Op::Pow && left.is(PyValue::Poly)) {
        auto e = value_to_expr(right);
        if (e && e->is(ExprKind::Num) && e->num().get_den() == 1 && e->num() >= 0 && e->num() <= 512) {
            auto n = static_cast<std::uint32_t>(e->num().get_num().get_ui());
            if (poly_pow_affordable(left.poly(), n)) return poly_value_new(poly_pow(left.poly(), n));
        }
    }
    return std::nullopt;
}

}  // namespace

// A polynomial is negated as a polynomial. A value that is neither a polynomial nor an expression
// returns nothing, so the negation is left unhandled here.
PyBinop expr_unary_neg(const PyValue& v) {
    if (v.is(PyValue::Poly)) return poly_value_new(poly_neg(v.poly()));
    if (!v.is(PyValue::Expr)) return std::nullopt;
    sym_overflow_clear();
    return expr_result(expr_neg(v.expr()));
}

PyBinop expr_binop(const PyValue& left, const PyValue& right, std::string_view op_text) {
    const bool poly = left.is(PyValue::Poly) || right.is(PyValue::Poly);
    // Returns nothing unless one operand is a polynomial or an expression, leaving the operation
    // unhandled here.
    if (!poly && !left.is(PyValue::Expr) && !right.is(PyValue::Expr)) return std::nullopt;
    const Op op = op_of(op_text);
    // Cleared before anything is built, so a flag left by an earlier operation cannot turn this
    // result into an overflow error.
    sym_overflow_clear();
    if (poly) {
        if (auto r = poly_path(left, right, op)) return std::move(*r);
        auto a = value_as_expr(left);
        if (!a) return std::move(a).error();
        auto b = value_as_expr(right);
        if (!b) return std::move(b).error();
        return apply(op, std::move(*a), std::move(*b));
    }
    auto a = value_to_expr(left);
    auto b = value_to_expr(right);
    // Without a polynomial, both sides must convert directly; for example, an expression paired
    // with a string is a TypeError that names the operator.
    if (!a || !b) return PyError::type_error("unsupported operand for " + std::string(op_text));
    return apply(op, std::move(*a), std::move(*b));
}

}  // namespace vo
