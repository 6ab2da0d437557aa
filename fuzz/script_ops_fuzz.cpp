// The script-value operators: the input describes two values (numbers of
// every kind, texts, collections, high-precision floats, symbols) and every
// operator is applied to them under a bounded work budget. Each operation
// gives a value or an error; none may crash, leak or run without bound.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include <gmpxx.h>

#include "vo/runtime/py.hpp"
#include "vo/runtime/py_ops.hpp"
#include "vo/runtime/pympf.hpp"
#include "vo/runtime/pysym.hpp"

namespace {

// Reads the input front to back; past the end every read gives zeros.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Past the end every read yields zero, so any input, even an empty one, describes two values.
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  template <class T>
  T raw() {
    unsigned char bytes[sizeof(T)] = {};
    for (auto& b : bytes) b = byte();
    T v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
  }
  std::string text() {
    // The length is 0 to 23, but unlike the other reads the text stops at the end of the input
    // instead of padding with zeros.
    std::size_t n = byte() % 24;
    std::string s;
    for (std::size_t i = 0; i < n && pos_ < size_; ++i) s += static_cast<char>(byte());
    return s;
  }
  std::string digits() {
    // Gives a sign and 1 to 40 digits, so there is always at least one digit. Example: bytes 3, 1,
    // 57 give "-", then n = 2, then '7', then '0' from past the end, which is "-70".
    std::string s = byte() & 1 ? "-" : "";
    std::size_t n = 1 + byte() % 40;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + byte() % 10);
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

vo::PyValue read_value(Reader& in, int depth) {
  // Kinds 8 to 11 are collections. From depth 4 on they become integers, which caps nesting at
  // four levels of collections.
  std::uint8_t kind = in.byte() % 15;
  if (depth > 3 && kind >= 8 && kind <= 11) kind = 2;
  switch (kind) {
    case 0: return vo::PyValue::none();
    case 1: return vo::PyValue::from_bool(in.byte() & 1);
    case 2: return vo::PyValue::from_int(in.raw<std::int64_t>());
    case 3: return vo::bigint_normalize(mpz_class(in.digits()));
    case 4: return vo::PyValue::from_float(in.raw<double>());
    case 5: {
      // The real part is read in its own statement because the order in which function arguments
      // are evaluated is unspecified. The same holds for the key at 727.
      double re = in.raw<double>();
      return vo::PyValue::from_complex(re, in.raw<double>());
    }
    case 6: {
      mpz_class num(in.digits());
      mpz_class den(in.digits());
      // A zero denominator becomes 1 so the fraction can be built. `canonicalize` then reduces it,
      // so 4/6 becomes 2/3.
      if (den == 0) den = 1;
      mpq_class q(num, den);
      q.canonicalize();
      return vo::fraction_new(q);
    }
    case 7: return vo::str_new(in.text());
    case 8:
    case 9:
    case 10: {
      vo::PyItems items;
      // Lists, tuples and sets get up to 5 items; dicts get up to 3 pairs.
      std::size_t n = in.byte() % 6;
      for (std::size_t i = 0; i < n; ++i) items.push_back(read_value(in, depth + 1));
      if (kind == 8) return vo::list_new(std::move(items));
      if (kind == 9) return vo::tuple_new(std::move(items));
      return vo::set_new(std::move(items));
    }
    case 11: {
      vo::PyPairs pairs;
      std::size_t n = in.byte() % 4;
      for (std::size_t i = 0; i < n; ++i) {
        vo::PyValue key = read_value(in, depth + 1);
        pairs.emplace_back(std::move(key), read_value(in, depth + 1));
      }
      return vo::dict_new(std::move(pairs));
    }
    case 12: return vo::mpf_value_new(vo::Mpf::from_double(in.raw<double>()));
    case 13: return vo::expr_value_new(vo::Expr::symbol(in.byte() & 1 ? "x" : "y"));
    // Kind 14: an integer expression from the byte read as signed, -128 to 127.
    default: return vo::expr_value_new(vo::Expr::integer(static_cast<std::int8_t>(in.byte())));
  }
}

// Only successful results are rendered, through both repr and JSON. Errors are simply dropped.
void use(const vo::PyResult<vo::PyValue>& r) {
  if (r) {
    (void)vo::value_repr(*r);
    (void)vo::value_to_json(*r);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  vo::PyValue a = read_value(in, 0);
  vo::PyValue b = read_value(in, 0);

  // The budget is shared state. The limit is set 100000 steps past the current count, and
  // `exhausted` is cleared so that an earlier input's exhaustion does not carry over.
  vo::WorkBudget& budget = vo::work_budget();
  budget.exhausted = false;
  budget.limit = budget.steps + 100000;

  use(vo::value_add(a, b));
  use(vo::value_sub(a, b));
  use(vo::value_mul(a, b));
  use(vo::value_truediv(a, b));
  use(vo::value_pow(a, b));
  use(vo::value_neg(a));
  use(vo::value_abs(a));
  use(vo::value_getitem(a, b));
  (void)vo::value_lt(a, b);
  (void)vo::value_le(a, b);
  (void)vo::value_eq(a, b);
  (void)vo::value_cmp(a, b);
  (void)vo::value_truthy(a);
  (void)vo::value_to_f64(a);
  (void)vo::value_str(a);
  // Both values go in as a two-item array, and each of min and max is called with each setting of
  // its flag.
  const vo::PyValue pair[] = {a, b};
  use(vo::builtin_min_max(pair, 2, false));
  use(vo::builtin_min_max(pair, 2, true));

  // Lifts the bound again afterwards, so later code in the same process is not limited by this
  // input's budget.
  budget.limit = vo::WorkBudget::kUnlimited;
  budget.exhausted = false;
  return 0;
}
