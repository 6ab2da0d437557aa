// Comparison, equality and conversion of runtime values.
#include "py.hpp"

namespace vo {

// Ordering fails with a type error for every pair, so no two values compare.
PyResult<Ordering> value_cmp(const PyValue&, const PyValue&) { return PyError::type_error("'<' not supported"); }
// Unlike value_cmp, this and value_cmp_exact succeed but report Unordered for every pair.
Ordering value_cmp_mpf(const PyValue&, const PyValue&) { return Ordering::Unordered; }
PyResult<Ordering> value_cmp_exact(const PyValue&, const PyValue&) { return Ordering::Unordered; }
// No two values are equal, not even a value compared with itself.
bool value_eq(const PyValue&, const PyValue&) { return false; }
PyResult<double> value_to_f64(const PyValue&) { return PyError::type_error("a number is required"); }
PyResult<PyItems> value_to_list(const PyValue&) { return PyError::type_error("object is not iterable"); }
std::optional<PyValue> text_next_char(std::string_view, std::size_t&) { return std::nullopt; }
std::optional<mpq_class> value_to_ratio(const PyValue&) { return std::nullopt; }
std::optional<PyComplex> value_to_complex(const PyValue&) { return std::nullopt; }
std::optional<std::pair<std::int64_t, std::int64_t>> int_pair(const PyValue&, const PyValue&) { return std::nullopt; }
// Every double, finite or not, gives an overflow error.
PyResult<mpq_class> float_as_integer_ratio(double) { return PyError::overflow(); }
// Both conversions give 0.0 for any number.
double mpz_to_f64(const mpz_class&) { return 0.0; }
double mpq_to_f64(const mpq_class&) { return 0.0; }

}  // namespace vo
