// Symbolic kernel: immutable expression trees over exact rationals, the
// constants pi and E, named symbols, sums, products, powers and functions of
// one argument, plus the one-variable polynomial type.
//
// Every expression handed out by the runtime comes from the four normal-form
// constructors (make_add, make_mul, make_pow, make_func), so a sum never holds
// a sum, like terms are collected and numeric parts are combined.
//
// Nodes are reference counted without atomic operations: expressions belong
// to the thread that made them.
#pragma once

#include <gmpxx.h>

#include "vo/runtime/py.hpp"

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vo {

// Variant order is the first key of expr_cmp.
enum class ExprKind : std::uint8_t { Num = 0, Pi, E, Symbol, Add, Mul, Pow, Func, Zoo, Nan };

enum class ExprFunc : std::uint8_t {
    Sin = 0, Cos, Tan, Sec, Csc, Cot, Asin, Acos, Atan, Sinh, Cosh, Tanh, Exp, Log, Abs
};

struct ExprNode;

// A shared handle to one immutable expression node. Copying takes a reference.
struct Expr {
public:
    Expr();  // the number 0
    Expr(const Expr& o) noexcept;
    Expr(Expr&& o) noexcept : node_(o.node_) { o.node_ = nullptr; }
    Expr& operator=(const Expr& o) noexcept;
    Expr& operator=(Expr&& o) noexcept;
    ~Expr();

    ExprKind kind() const;
    bool is(ExprKind k) const { return kind() == k; }
    const mpq_class& num() const;            // Num only
    const std::string& name() const;         // Symbol only
    const std::vector<Expr>& args() const;   // Add terms, Mul factors, Pow {base, exponent}, Func {argument}
    const Expr& base() const { return args()[0]; }
    const Expr& exponent() const { return args()[1]; }
    const Expr& arg() const { return args()[0]; }
    ExprFunc func() const;                   // Func only
    std::uint32_t depth() const;             // 1 for a leaf
    std::uint64_t size() const;              // node count of the tree (shared parts counted each time), saturating
    bool same(const Expr& o) const { return node_ == o.node_; }

    // Direct builders: no normalisation.
    static Expr number(mpq_class q);
    static Expr integer(long n);
    static Expr pi();
    static Expr e();
    static Expr symbol(std::string name);
    static Expr add_node(std::vector<Expr> terms);
    static Expr mul_node(std::vector<Expr> factors);
    static Expr pow_node(Expr base, Expr exponent);
    static Expr func_node(ExprFunc f, Expr argument);
    static Expr zoo();
    static Expr nan();

private:
    friend struct ExprNode;
    explicit Expr(ExprNode* n) : node_(n) {}
    static Expr make(ExprKind k);
    ExprNode* node_;
};

// Polynomial in one named symbol with exact rational coefficients in ascending
// powers; the last coefficient is never zero (the zero polynomial has none).
struct Poly {
    std::vector<mpq_class> coefficients;
    std::string generator;
    // Never set by any operation; kept by copies and compared by equality.
    std::shared_ptr<const std::vector<Expr>> extra_terms;
};

// ---- order and structure ----
std::strong_ordering expr_cmp(const Expr& a, const Expr& b);
bool expr_eq(const Expr& a, const Expr& b);
inline Expr expr_clone(const Expr& e) { return e; }

// ---- normal-form constructors ----
Expr make_add(std::vector<Expr> terms);
Expr make_mul(std::vector<Expr> factors);
Expr make_pow(Expr base, Expr exponent);
Expr make_func(ExprFunc kind, Expr argument);

// Exact power of two rationals; nothing when no exact answer is kept.
// An exponent whose result would be too large to store also gives nothing
// and raises the thread's symbolic overflow flag (see sym_overflow_*).
std::optional<Expr> rational_pow(const mpq_class& base, const mpq_class& exponent);
// (root, rest) with m = root^q * rest, the largest q-th power factor found.
std::pair<mpz_class, mpz_class> perfect_power_split(const mpz_class& m, std::uint32_t q);

std::pair<mpq_class, Expr> split_coefficient(const Expr& e);
Expr with_coefficient(const mpq_class& c, Expr term);
bool looks_negative(const Expr& e);
Expr expr_rational(std::int64_t n, std::uint64_t d);

std::vector<std::string> free_symbols(const Expr& e);
bool expr_is_constant(const Expr& e);
bool expr_has_symbol(const Expr& e, const std::string& name);

std::vector<Expr> poly_terms(const Poly& p);
Expr poly_to_expr(const Poly& p);

// ---- printing and evaluation ----
std::string expr_display(const Expr& e);
bool term_print_cmp(const Expr& a, const Expr& b);
mpq_class term_degree(const Expr& t);
using SymbolLookup = std::function<std::optional<double>(const std::string&)>;
std::optional<double> expr_evalf(const Expr& e, const SymbolLookup& lookup);
// Evaluation with a lookup that knows no symbol.
std::optional<double> expr_evalf(const Expr& e);
// Nearest 64-bit float to an exact rational (round to nearest, ties to even,
// subnormals rounded once); may be infinite.
double rational_to_f64(const mpq_class& q);

// ---- limits ----
// Exact powers whose result would exceed this many bits are refused.
inline constexpr std::uint64_t SYM_POW_BITS_LIMIT = 4194304;
// Expressions deeper or larger than these are refused at the value boundary,
// so printing, comparison and evaluation (which recurse) stay bounded.
inline constexpr std::uint32_t EXPR_DEPTH_LIMIT = 1000;
inline constexpr std::uint64_t EXPR_SIZE_LIMIT = 1000000;

// Per-thread flag raised when a constructor refused an exact power for its
// size. The value operators clear it before building and turn it into an
// Overflow error afterwards.
void sym_overflow_clear();
bool sym_overflow_raised();
void sym_overflow_raise();

// ---- values: the symbolic operator handler and polynomial arithmetic ----

// Coefficient list: expressions in ascending powers of a generator.
using CoeffList = std::vector<Expr>;

// The handler tried after the mpf handler on + - * / **: takes every case in
// which an operand is an Expr or a Poly, and declines the others.
PyBinop expr_binop(const PyValue& left, const PyValue& right, std::string_view op);

// Unary minus of an Expr (expr_neg) or a Poly (poly_neg); declines every
// other kind.
PyBinop expr_unary_neg(const PyValue& v);

// The exact value as an Expr: Bool, Int, BigInt, Fraction, finite Float (its
// exact ratio) and Expr; nothing for every other kind.
std::optional<Expr> value_to_expr(const PyValue& v);
// A Poly as its sum of terms, else value_to_expr; Type "cannot use {} as an
// expression" with the script type name.
PyResult<Expr> value_as_expr(const PyValue& v);
std::optional<Poly> value_to_poly(const std::string& generator, const PyValue& v);
std::optional<CoeffList> expr_poly_coeffs(const Expr& e, const std::string& generator);
CoeffList coeff_product(const CoeffList& a, const CoeffList& b);

Poly poly_add(const Poly& a, const std::vector<mpq_class>& b);
Poly poly_neg(const Poly& a);
Poly poly_mul(const Poly& a, const std::vector<mpq_class>& b);
Poly poly_pow(const Poly& a, std::uint32_t n);  // n at most 512

Expr expr_add2(Expr a, Expr b);
Expr expr_sub(Expr a, Expr b);
Expr expr_mul2(Expr a, Expr b);
Expr expr_div(Expr a, Expr b);
Expr expr_neg(Expr x);

PyValue expr_value_new(Expr e);
PyValue poly_value_new(Poly p);

// Truth values: an Expr is false only as the number zero; a Poly when it has
// no coefficients.
bool expr_truthy(const Expr& e);
bool poly_truthy(const Poly& p);
// Structural equality of polynomials: generator, coefficients, extra terms.
bool poly_eq(const Poly& a, const Poly& b);

}  // namespace vo
