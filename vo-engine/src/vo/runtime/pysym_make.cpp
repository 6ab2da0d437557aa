// Normal-form constructors of symbolic expressions: sums, products, powers
// and function applications, with the small builders they share.
#include "vo/runtime/pysym.hpp"

#include <algorithm>
#include <map>

namespace vo {

namespace {

// Orders expressions by expr_cmp, so when used as a map key, structurally equal terms built as
// separate nodes land on the same entry.
struct ExprLess {
    bool operator()(const Expr& a, const Expr& b) const { return expr_cmp(a, b) < 0; }
};

// Matches only a Num whose value equals v: 1 matches v = 1, but 1/2 and a Symbol do not.
bool is_num(const Expr& e, long v) { return e.is(ExprKind::Num) && e.num() == v; }

// A Num counts as an integer when its denominator is 1, so 3 passes and 3/2 does not.
bool is_integer(const Expr& e) { return e.is(ExprKind::Num) && e.num().get_den() == 1; }

// Tests the numerator's parity with GMP, so -4 and 0 count as even and 3 does not.
bool is_even_integer(const Expr& e) {
    return is_integer(e) && mpz_even_p(e.num().get_num_mpz_t()) != 0;
}

// Because the sort is stable, items that expr_cmp ranks equal (two Pi nodes, for instance) keep
// the order they arrived in.
void sort_stable(std::vector<Expr>& v) {
    std::stable_sort(v.begin(), v.end(), ExprLess{});
}

// Appends the items of e when it has the given variant, else e itself.
void flatten_into(std::vector<Expr>& out, Expr e, ExprKind k) {
    // Only one level is opened: items of e that are themselves of kind k are appended whole, not
    // flattened further.
    if (e.is(k)) {
        for (const Expr& t : e.args()) out.push_back(t);
    } else {
        out.push_back(std::move(e));
    }
}

}  // namespace

// Builds n/d, and canonicalize reduces it to lowest terms with the sign on the numerator, so (6,
// 4) gives 3/2 and (-2, 4) gives -1/2.
Expr expr_rational(std::int64_t n, std::uint64_t d) {
    mpz_class num, den;
    mpz_set_si(num.get_mpz_t(), n);
    mpz_set_ui(den.get_mpz_t(), d);
    mpq_class q(num, den);
    q.canonicalize();
    return Expr::number(std::move(q));
}

// Takes the leading numeric factor of a Mul, which the normal form puts first: 5 gives (5, 1),
// 2*x*y gives (2, x*y), x gives (1, x). With two factors the rest is returned bare, so no
// one-factor Mul is made.
std::pair<mpq_class, Expr> split_coefficient(const Expr& e) {
    if (e.is(ExprKind::Num)) return {e.num(), Expr::integer(1)};
    if (e.is(ExprKind::Mul) && e.args()[0].is(ExprKind::Num)) {
        const auto& f = e.args();
        if (f.size() == 2) return {f[0].num(), f[1]};
        return {f[0].num(), Expr::mul_node(std::vector<Expr>(f.begin() + 1, f.end()))};
    }
    return {mpq_class(1), e};
}

// Reverses split_coefficient. A zero coefficient gives 0, and a term of 1 gives the number alone.
// A sum is distributed and renormalised, so 2 with x+y gives 2*x+2*y. Any other term gets c placed
// in front of its factors without normalisation.
Expr with_coefficient(const mpq_class& c, Expr term) {
    if (c == 0) return Expr::integer(0);
    if (is_num(term, 1)) return Expr::number(c);
    if (c == 1) return term;
    if (term.is(ExprKind::Add)) {
        std::vector<Expr> parts;
        parts.reserve(term.args().size());
        for (const Expr& t : term.args()) parts.push_back(make_mul({Expr::number(c), t}));
        return make_add(std::move(parts));
    }
    std::vector<Expr> f;
    f.push_back(Expr::number(c));
    if (term.is(ExprKind::Mul)) {
        for (const Expr& t : term.args()) f.push_back(t);
    } else {
        f.push_back(std::move(term));
    }
    return Expr::mul_node(std::move(f));
}

// For 3 - x, stored as [3, -x], the number is skipped and -x has coefficient -1, so the result is
// true. For x - 3, stored as [-3, x], it is false. For a lone number, split_coefficient gives the
// value itself, so -2 is true.
bool looks_negative(const Expr& e) {
    if (split_coefficient(e).first < 0) return true;
    if (e.is(ExprKind::Add)) {
        for (const Expr& t : e.args()) {
            if (t.is(ExprKind::Num)) continue;
            return split_coefficient(t).first < 0;
        }
    }
    return false;
}

// Normalises a sum: flatten one level, let nan absorb everything, add up the numbers, merge like
// terms by the part left after split_coefficient, drop cancelled terms, and sort.
Expr make_add(std::vector<Expr> terms) {
    std::vector<Expr> flat;
    flat.reserve(terms.size());
    for (Expr& t : terms) flatten_into(flat, std::move(t), ExprKind::Add);

    // One zoo gives zoo. Two or more give nan, because their sum has no fixed value.
    std::size_t zoos = 0;
    for (const Expr& t : flat) {
        if (t.is(ExprKind::Nan)) return Expr::nan();
        if (t.is(ExprKind::Zoo)) ++zoos;
    }
    if (zoos >= 2) return Expr::nan();
    if (zoos == 1) return Expr::zoo();

    // For 2 + 3*x + x + 1, s becomes 3 and like holds {x: 4}, so the result is the sum of 3 and
    // 4*x.
    mpq_class s = 0;
    std::map<Expr, mpq_class, ExprLess> like;
    for (const Expr& t : flat) {
        if (t.is(ExprKind::Num)) {
            s += t.num();
            continue;
        }
        auto [c, key] = split_coefficient(t);
        auto it = like.find(key);
        if (it != like.end()) {
            it->second += c;
        } else {
            like.emplace(std::move(key), std::move(c));
        }
    }

    std::vector<Expr> out;
    if (s != 0) out.push_back(Expr::number(s));
    for (auto& [key, c] : like) {
        // Cancelled terms vanish: x + -1*x leaves x with coefficient 0, which is skipped.
        if (c == 0) continue;
        out.push_back(with_coefficient(c, key));
    }
    // An empty result is 0 and a single item is returned bare, so a sum of fewer than two terms is
    // never built.
    if (out.empty()) return Expr::integer(0);
    if (out.size() == 1) return out[0];
    // This sort is needed even though the map is ordered: the map sorts by key without its
    // coefficient, and adding the coefficient back changes where the term ranks.
    sort_stable(out);
    return Expr::add_node(std::move(out));
}

Expr make_mul(std::vector<Expr> factors) {
    std::vector<Expr> flat;
    flat.reserve(factors.size());
    for (Expr& f : factors) flatten_into(flat, std::move(f), ExprKind::Mul);

    // Zero times zoo gives nan. Otherwise zoo wins, and a zero absorbs every other factor.
    bool zero = false, zoo = false;
    for (const Expr& f : flat) {
        if (f.is(ExprKind::Nan)) return Expr::nan();
        if (f.is(ExprKind::Zoo)) zoo = true;
        if (is_num(f, 0)) zero = true;
    }
    if (zero && zoo) return Expr::nan();
    if (zoo) return Expr::zoo();
    if (zero) return Expr::integer(0);

    // Factors are grouped by base, and their exponents are summed by make_add. exp(a) is filed
    // under base E, so exp(x)*exp(y) becomes make_pow(E, x+y), which is exp(x+y).
    mpq_class c = 1;
    std::map<Expr, std::vector<Expr>, ExprLess> bases;
    for (const Expr& f : flat) {
        if (f.is(ExprKind::Num)) {
            c *= f.num();
            continue;
        }
        Expr base, exp;
        if (f.is(ExprKind::Func) && f.func() == ExprFunc::Exp) {
            base = Expr::e();
            exp = f.arg();
        } else if (f.is(ExprKind::Pow)) {
            base = f.base();
            exp = f.exponent();
        } else {
            base = f;
            exp = Expr::integer(1);
        }
        // For 3 * x * x^2, c becomes 3 and bases holds {x: [1, 2]}; make_pow(x, 3) then gives
        // 3*x^3.
        bases[std::move(base)].push_back(std::move(exp));
    }

    std::vector<Expr> out;
    for (auto& [base, exps] : bases) {
        // The merged power can fold back into c. For sqrt(2)*sqrt(2), bases holds {2: [1/2, 1/2]},
        // the exponents sum to 1, make_pow returns the Num 2, and c becomes 2.
        Expr p = make_pow(base, make_add(std::move(exps)));
        if (p.is(ExprKind::Num)) {
            c *= p.num();
        } else if (p.is(ExprKind::Mul)) {
            for (const Expr& g : p.args()) {
                if (g.is(ExprKind::Num)) {
                    c *= g.num();
                } else {
                    out.push_back(g);
                }
            }
        } else if (p.is(ExprKind::Zoo)) {
            return Expr::zoo();
        } else {
            out.push_back(std::move(p));
        }
    }
    // A folded power can bring c to zero, and then the whole product is 0.
    if (c == 0) return Expr::integer(0);
    if (out.empty()) return Expr::number(c);
    if (out.size() == 1) {
        if (c == 1) return out[0];
        // A single remaining sum takes the coefficient term by term, so 2*(x+y) becomes 2*x+2*y.
        if (out[0].is(ExprKind::Add)) {
            std::vector<Expr> parts;
            for (const Expr& t : out[0].args()) parts.push_back(make_mul({Expr::number(c), t}));
            return make_add(std::move(parts));
        }
        return Expr::mul_node({Expr::number(c), out[0]});
    }
    sort_stable(out);
    // The coefficient goes first, after the sort, which is where split_coefficient looks for it.
    if (c != 1) out.insert(out.begin(), Expr::number(c));
    return Expr::mul_node(std::move(out));
}

// The rules are tried in order, and the first match decides the result.
Expr make_pow(Expr base, Expr exponent) {
    if (base.is(ExprKind::Nan) || exponent.is(ExprKind::Nan)) return Expr::nan();
    // Exponent 0 is checked before the base, so 0^0 and zoo^0 both give 1.
    if (is_num(exponent, 0)) return Expr::integer(1);
    if (is_num(exponent, 1)) return base;
    if (is_num(base, 1)) return Expr::integer(1);
    // E^a is rewritten as exp(a), so it merges with exp factors in make_mul.
    if (base.is(ExprKind::E)) return make_func(ExprFunc::Exp, std::move(exponent));
    // zoo to a symbolic exponent gives nan, to a negative number gives 0, and to a positive number
    // gives zoo; exponent 0 was already handled above.
    if (base.is(ExprKind::Zoo)) {
        if (!exponent.is(ExprKind::Num)) return Expr::nan();
        if (exponent.num() < 0) return Expr::integer(0);
        return Expr::zoo();
    }
    // From here on the exponent is a number.
    if (!exponent.is(ExprKind::Num)) return Expr::pow_node(std::move(base), std::move(exponent));

    const mpq_class& n = exponent.num();
    // |b| to an even power is b to that power, so |x|^2 becomes x^2.
    if (base.is(ExprKind::Func) && base.func() == ExprFunc::Abs && is_even_integer(exponent))
        return make_pow(base.arg(), std::move(exponent));
    // For a non-constant base, (b^(2k))^(1/2) becomes |b|^k: (x^2)^(1/2) gives |x|, and
    // (x^4)^(1/2) gives |x|^2, which the rule above turns into x^2. Constant bases are left to the
    // general rules.
    if (base.is(ExprKind::Pow) && n == mpq_class(1, 2) && is_even_integer(base.exponent()) &&
        base.exponent().num() > 0 && !expr_is_constant(base.base())) {
        mpq_class half = base.exponent().num() / 2;
        return make_pow(make_func(ExprFunc::Abs, base.base()), Expr::number(half));
    }
    // rational_pow is tried first. If it gives nothing and the base is 0, a negative exponent
    // gives zoo and a positive one gives 0; any other numeric base falls through.
    if (base.is(ExprKind::Num)) {
        if (auto r = rational_pow(base.num(), n)) return *r;
        if (base.num() == 0) return n < 0 ? Expr::zoo() : Expr::integer(0);
    }
    // The following rewrites apply only to integer exponents: (b^a)^n becomes b^(a*n), (x*y)^n
    // becomes x^n*y^n, and exp(a)^n becomes exp(a*n).
    if (is_integer(exponent)) {
        if (base.is(ExprKind::Pow))
            return make_pow(base.base(), make_mul({base.exponent(), exponent}));
        if (base.is(ExprKind::Mul)) {
            std::vector<Expr> parts;
            parts.reserve(base.args().size());
            for (const Expr& f : base.args()) parts.push_back(make_pow(f, exponent));
            return make_mul(std::move(parts));
        }
        if (base.is(ExprKind::Func) && base.func() == ExprFunc::Exp)
            return make_func(ExprFunc::Exp, make_mul({base.arg(), exponent}));
    }
    return Expr::pow_node(std::move(base), std::move(exponent));
}

Expr make_func(ExprFunc kind, Expr argument) {
    // A zoo argument gives nan under exp and zoo under every other function.
    if (argument.is(ExprKind::Zoo)) return kind == ExprFunc::Exp ? Expr::nan() : Expr::zoo();
    if (argument.is(ExprKind::Nan)) return Expr::nan();
    switch (kind) {
        // exp(0) is 1, exp(1) is E, and exp(log(a)) is a.
        case ExprFunc::Exp:
            if (is_num(argument, 0)) return Expr::integer(1);
            if (is_num(argument, 1)) return Expr::e();
            if (argument.is(ExprKind::Func) && argument.func() == ExprFunc::Log) return argument.arg();
            break;
        // log(1) is 0, log(0) is zoo, log(E) is 1, and log(exp(a)) is a.
        case ExprFunc::Log:
            if (is_num(argument, 1)) return Expr::integer(0);
            if (is_num(argument, 0)) return Expr::zoo();
            if (argument.is(ExprKind::E)) return Expr::integer(1);
            if (argument.is(ExprKind::Func) && argument.func() == ExprFunc::Exp) return argument.arg();
            break;
        case ExprFunc::Abs: {
            // A number gives its absolute value. A negative-looking argument such as -x is
            // negated, so |-x| becomes |x|.
            if (argument.is(ExprKind::Num)) return Expr::number(abs(argument.num()));
            if (looks_negative(argument)) {
                Expr t = make_mul({Expr::integer(-1), argument});
                // When both signs of an argument look negative, the function recurses only if
                // -argument sorts no later than the argument. The inner call then refuses to flip
                // back, so the recursion stops.
                if (!(looks_negative(t) && expr_cmp(t, argument) > 0))
                    return make_func(ExprFunc::Abs, std::move(t));
            }
            // |x^even| is x^even, and ||a|| is |a|.
            if (argument.is(ExprKind::Pow) && is_even_integer(argument.exponent())) return argument;
            if (argument.is(ExprKind::Func) && argument.func() == ExprFunc::Abs) return argument;
            break;
        }
        default:
            break;
    }
    return Expr::func_node(kind, std::move(argument));
}

// Zero coefficients are skipped. The power g^0 collapses to 1 and g^1 to g, so coefficients [2, 0,
// 3] over x give the terms 2 and 3*x^2.
std::vector<Expr> poly_terms(const Poly& p) {
    std::vector<Expr> out;
    for (std::size_t i = 0; i < p.coefficients.size(); ++i) {
        if (p.coefficients[i] == 0) continue;
        out.push_back(make_mul({Expr::number(p.coefficients[i]),
                                make_pow(Expr::symbol(p.generator), Expr::integer(static_cast<long>(i)))}));
    }
    return out;
}

// The zero polynomial has no terms, so it becomes 0 through the empty sum.
Expr poly_to_expr(const Poly& p) { return make_add(poly_terms(p)); }

}  // namespace vo
