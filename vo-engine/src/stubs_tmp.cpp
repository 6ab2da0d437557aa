/*
 * Defines the rational, unit, number-text, formula and complex-math entry points; each ignores its
 * arguments. Results are nothing, empty text, a default complex value, false, or a failure
 * message, and is_dimensionless reports true.
 */
#include "expr.hpp"
#include "num.hpp"
#include "units.hpp"

namespace vo {
// No rational can be made or combined: make, parse_rational and the three operations all give
// nothing.
std::optional<Rational> Rational::make(std::int64_t, std::int64_t) { return std::nullopt; }
std::string Rational::text() const { return {}; }
std::optional<Rational> rational_add(const Rational&, const Rational&) { return std::nullopt; }
std::optional<Rational> rational_sub(const Rational&, const Rational&) { return std::nullopt; }
std::optional<Rational> rational_mul(const Rational&, const Rational&) { return std::nullopt; }
bool Dimension::is_dimensionless() const { return true; }
// Unit parsing fails at every level with the same message, and the position reference is never
// advanced.
Fallible<Unit> parse_unit(std::string_view) { return fail("not implemented"); }
std::optional<Rational> parse_rational(std::string_view) { return std::nullopt; }
std::string normalize_unit_text(char32_t) { return {}; }
std::optional<std::vector<std::string>> tokenize_unit_text(std::string_view) { return std::nullopt; }
Fallible<Unit> parse_unit_expr(const std::vector<std::string>&, std::size_t&, std::string_view) { return fail("not implemented"); }
Fallible<Unit> parse_unit_factor(const std::vector<std::string>&, std::size_t&, std::string_view) { return fail("not implemented"); }
std::optional<UnitSymbol> unit_symbol(std::string_view) { return std::nullopt; }
std::string format_g(unsigned, double) { return {}; }
// float_repr and str_repr return empty text, so quoted_value_text and input_value_repr print
// floats and strings as empty text. Brackets, commas and None, True and False still appear.
std::string float_repr(double) { return {}; }
std::string str_repr(std::string_view) { return {}; }
// Every text is refused as a float literal.
Fallible<double> parse_float_text(std::string_view) { return fail("invalid float literal"); }
std::string_view formula_func_name(FormulaFunc) { return {}; }
// Formula reading fails for any JSON, so read_term_list fails for every input, with "bad list" for
// arrays.
Fallible<FormulaExpr> read_expr(const Json&) { return fail("unknown expression node"); }
Fallible<std::vector<FormulaExpr>> read_expr_list(std::span<const Json>) { return fail("bad list"); }
Fallible<std::vector<FormulaExpr>> read_expr_array(const Json&) { return fail("bad list"); }
Fallible<ComplexValue> eval_complex(const FormulaExpr&, const Bindings&) { return fail("not implemented"); }
Fallible<BoundedValue> eval_bounded(const FormulaExpr&, const Bindings&) { return fail("not implemented"); }
// Fails for both branches and every argument.
Fallible<double> lambert_w(bool, double) { return fail("LambertW did not converge"); }
std::optional<double> expr_decimal_exponent(const FormulaExpr&, const Bindings&) { return std::nullopt; }
std::optional<double> magnitude_exponent(const FormulaExpr&, const Bindings&) { return std::nullopt; }
// The bound and reliability checks answer false, and the exponent and sign queries give nothing,
// for any expression.
bool bound_within_half(const FormulaExpr&, const Bindings&) { return false; }
bool decimal_exponent_reliable(const FormulaExpr&, const Bindings&) { return false; }
std::optional<double> expr_sign(const FormulaExpr&, const Bindings&) { return std::nullopt; }
bool expr_contains_log1p(const FormulaExpr&) { return false; }
std::optional<TermSum> sum_terms_with_binding(std::span<const FormulaExpr>, const Bindings&, std::string_view, double) { return std::nullopt; }
ComplexValue complex_log(ComplexValue) { return {}; }
ComplexValue complex_exp(ComplexValue) { return {}; }
ComplexValue complex_sin(ComplexValue) { return {}; }
ComplexValue complex_cos(ComplexValue) { return {}; }
ComplexValue complex_asin(ComplexValue) { return {}; }
ComplexValue complex_acos(ComplexValue) { return {}; }
ComplexValue eval_complex_pow(ComplexValue, ComplexValue) { return {}; }
}  // namespace vo
