// Dense polynomial arithmetic and the expansion of expressions into
// coefficient lists of one generator.
#include "vo/runtime/pysym.hpp"

#include <algorithm>

namespace vo {

namespace {

// Removes trailing zeros to keep the Poly rule that the last coefficient is never zero. All-zero
// input becomes empty.
void trim(std::vector<mpq_class>& c) {
    while (!c.empty() && c.back() == 0) c.pop_back();
}

// Every Poly built here has no extra terms.
Poly make_poly(std::vector<mpq_class> c, const std::string& generator) {
    trim(c);
    return Poly{std::move(c), generator, nullptr};
}

// Expansion work allowed for one conversion into coefficients (counted in
// coefficient products); beyond it the expression is not taken as a
// polynomial and the arithmetic stays symbolic.
constexpr std::uint64_t kExpandWorkLimit = 1000000;
// This caps the length a + b - 1 of a single product list.
constexpr std::size_t kExpandLengthLimit = 100001;

struct ExpandWork {
    std::uint64_t used = 0;
    // The cost is added before the check, so once the limit is passed, every later spend in the
    // same conversion also fails.
    bool spend(std::uint64_t n) {
        used += n;
        return used <= kExpandWorkLimit;
    }
};

std::optional<CoeffList> product_counted(const CoeffList& a, const CoeffList& b, ExpandWork& w) {
    // Both lists are non-empty, since coeffs never yields an empty list. Lists of lengths 3 and 4
    // give length 6 and cost 12.
    if (a.size() + b.size() - 1 > kExpandLengthLimit) return std::nullopt;
    if (!w.spend(static_cast<std::uint64_t>(a.size()) * b.size())) return std::nullopt;
    return coeff_product(a, b);
}

// Accepts only an integer Num from 0 to 512: 3 gives 3, while -1, 1/2 and 600 are refused.
bool small_exponent(const Expr& k, std::uint32_t& out) {
    if (!k.is(ExprKind::Num) || k.num().get_den() != 1) return false;
    const mpz_class& n = k.num().get_num();
    if (n < 0 || n > 512) return false;
    out = static_cast<std::uint32_t>(n.get_ui());
    return true;
}

// Expands e into coefficients of g. For x^2 + 3*x over x, x^2 gives [0,0,1], 3*x gives [3]·[0,1] =
// [0,3], and their sum is [0,3,1].
std::optional<CoeffList> coeffs(const Expr& e, const std::string& g, ExpandWork& w) {
    // A subtree free of g is one constant coefficient, even when it holds other symbols.
    if (!expr_has_symbol(e, g)) return CoeffList{e};
    switch (e.kind()) {
        // A Symbol that contains g must be g itself.
        case ExprKind::Symbol: return CoeffList{Expr::integer(0), Expr::integer(1)};
        case ExprKind::Add: {
            CoeffList acc{Expr::integer(0)};
            for (const Expr& term : e.args()) {
                auto t = coeffs(term, g, w);
                // Each term costs its length from the same budget the products use.
                if (!t || !w.spend(t->size())) return std::nullopt;
                if (t->size() > acc.size()) acc.resize(t->size(), Expr::integer(0));
                for (std::size_t k = 0; k < t->size(); ++k) acc[k] = make_add({acc[k], (*t)[k]});
            }
            return acc;
        }
        case ExprKind::Mul: {
            CoeffList acc{Expr::integer(1)};
            for (const Expr& factor : e.args()) {
                auto f = coeffs(factor, g, w);
                if (!f) return std::nullopt;
                auto p = product_counted(acc, *f, w);
                if (!p) return std::nullopt;
                acc = std::move(*p);
            }
            return acc;
        }
        case ExprKind::Pow: {
            std::uint32_t k;
            // Only exponents from 0 to 512 are expanded, by repeated multiplication. A function of
            // g, or a power with another exponent, is not a polynomial.
            if (!small_exponent(e.exponent(), k)) return std::nullopt;
            auto cb = coeffs(e.base(), g, w);
            if (!cb) return std::nullopt;
            CoeffList acc{Expr::integer(1)};
            for (std::uint32_t i = 0; i < k; ++i) {
                auto p = product_counted(acc, *cb, w);
                if (!p) return std::nullopt;
                acc = std::move(*p);
            }
            return acc;
        }
        default: return std::nullopt;
    }
}

}  // namespace

namespace {

bool all_numbers(const CoeffList& c) {
    for (const Expr& e : c)
        if (!e.is(ExprKind::Num)) return false;
    return true;
}

}  // namespace

// Multiplies two coefficient lists, adding a[i]*b[j] into entry i+j. Both lists need at least one
// entry. [1,1] times [1,1] gives [1,2,1].
CoeffList coeff_product(const CoeffList& a, const CoeffList& b) {
    if (all_numbers(a) && all_numbers(b)) {
        // Same entries as the general loop (sums and products of numbers are
        // numbers), without building an expression per step.
        std::vector<mpq_class> acc(a.size() + b.size() - 1);
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t j = 0; j < b.size(); ++j) acc[i + j] += a[i].num() * b[j].num();
        CoeffList out;
        out.reserve(acc.size());
        for (auto& q : acc) out.push_back(Expr::number(std::move(q)));
        return out;
    }
    CoeffList out(a.size() + b.size() - 1, Expr::integer(0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) out[i + j] = make_add({out[i + j], make_mul({a[i], b[j]})});
    return out;
}

// A fresh budget is made for each call, so every conversion gets the full work limit.
std::optional<CoeffList> expr_poly_coeffs(const Expr& e, const std::string& generator) {
    ExpandWork w;
    return coeffs(e, generator, w);
}

std::optional<Poly> value_to_poly(const std::string& generator, const PyValue& v) {
    // A Poly is returned unchanged, whatever its generator.
    if (v.is(PyValue::Poly)) return v.poly();
    auto e = value_to_expr(v);
    if (!e) return std::nullopt;
    auto cs = expr_poly_coeffs(*e, generator);
    if (!cs) return std::nullopt;
    std::vector<mpq_class> c;
    c.reserve(cs->size());
    for (const Expr& x : *cs) {
        // Coefficients must be numbers: x*y over x gives [0, y], which is refused.
        if (!x.is(ExprKind::Num)) return std::nullopt;
        c.push_back(x.num());
    }
    return make_poly(std::move(c), generator);
}

// Adds coefficient by coefficient and trims the result, so [1,2] plus [0,-2] gives [1]. The result
// keeps a's generator.
Poly poly_add(const Poly& a, const std::vector<mpq_class>& b) {
    std::vector<mpq_class> c(std::max(a.coefficients.size(), b.size()));
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (i < a.coefficients.size()) c[i] += a.coefficients[i];
        if (i < b.size()) c[i] += b[i];
    }
    return make_poly(std::move(c), a.generator);
}

Poly poly_neg(const Poly& a) {
    std::vector<mpq_class> c = a.coefficients;
    for (auto& x : c) x = -x;
    return make_poly(std::move(c), a.generator);
}

// If either side is the zero polynomial, the product is zero.
Poly poly_mul(const Poly& a, const std::vector<mpq_class>& b) {
    if (a.coefficients.empty() || b.empty()) return make_poly({}, a.generator);
    std::vector<mpq_class> c(a.coefficients.size() + b.size() - 1);
    for (std::size_t i = 0; i < a.coefficients.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j) c[i + j] += a.coefficients[i] * b[j];
    return make_poly(std::move(c), a.generator);
}

// Multiplies n times, so n = 0 gives the constant 1. The cost grows with n and the degree.
Poly poly_pow(const Poly& a, std::uint32_t n) {
    Poly r = make_poly({mpq_class(1)}, a.generator);
    for (std::uint32_t i = 0; i < n; ++i) r = poly_mul(r, a.coefficients);
    return r;
}

bool poly_eq(const Poly& a, const Poly& b) {
    if (a.generator != b.generator || a.coefficients != b.coefficients) return false;
    // Two polys with the same extra_terms pointer, including both null, are equal. A null and a
    // non-null are unequal. Otherwise the lists are compared element by element.
    if (a.extra_terms == b.extra_terms) return true;
    if (!a.extra_terms || !b.extra_terms) return false;
    const auto& x = *a.extra_terms;
    const auto& y = *b.extra_terms;
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (!expr_eq(x[i], y[i])) return false;
    return true;
}

}  // namespace vo
