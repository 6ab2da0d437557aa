// Printing of runtime values: display text and quoted form.
#include "num.hpp"
#include "py.hpp"

namespace vo {

// Base-10 digits, with a leading minus for negatives.
std::string mpz_text(const mpz_class& n) { return n.get_str(10); }

PyResult<std::string> bigint_text(const mpz_class& n) { return mpz_text(n); }

std::string float_str(double x) { return float_repr(x); }

// Gives only the type name, so value_str and repr_items show types rather than contents.
std::string value_repr(const PyValue& v) { return v.type_name(); }

std::string value_str(const PyValue& v) { return value_repr(v); }

std::vector<std::string> repr_items(std::span<const PyValue> items) {
  std::vector<std::string> out;
  for (const auto& v : items) out.push_back(value_repr(v));
  return out;
}

}  // namespace vo
