// Symbolic values: the operator handler and the conversions into expressions
// and polynomials.
#include "pysym.hpp"

namespace vo {

PyBinop expr_binop(const PyValue&, const PyValue&, std::string_view) { return std::nullopt; }

PyValue expr_value_new(Expr e) { return PyValue::from_rc(PyValue::Expr, Rc<Expr>::make(std::move(e))); }
PyValue poly_value_new(Poly p) { return PyValue::from_rc(PyValue::Poly, Rc<Poly>::make(std::move(p))); }

bool expr_truthy(const Expr& e) { return !(e.is(ExprKind::Num) && e.num() == 0); }
bool poly_truthy(const Poly& p) { return !p.coefficients.empty(); }

}  // namespace vo
