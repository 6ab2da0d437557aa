// The script-value runtime's value and error records.
//
// PyValue is a tagged union of eighteen kinds in a fixed order (comparison,
// equality and printing dispatch on the tag). The scalar kinds None, Bool,
// Int, Float and Complex are held inline; every other kind holds one counted
// reference to a heap payload. Counting is plain, non-atomic: values belong
// to the thread that made them and never cross threads.
//
// Every fallible operation returns a PyResult: a success with its result or
// a PyError. Handlers that are tried first on an operator may decline
// (PyBinop: empty), and lookup-style conversions give nothing
// (std::optional) instead of an error.
//
// The payloads of the arbitrary-precision float (Mpf), symbolic expression
// (Expr), polynomial (Poly), compiled pattern (CompiledPattern) and match
// (MatchRecord) kinds are only declared here; their modules define them.
// Their accessors are templates so that this header never needs them
// complete.
#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "vo/core/json.hpp"

namespace vo {

// Payloads defined by other modules of the runtime.
struct Mpf;              // arbitrary-precision binary float (pympf.hpp)
struct Expr;             // symbolic expression (pysym.hpp)
struct Poly;             // one-variable polynomial (pysym.hpp)
struct CompiledPattern;  // compiled regular expression (pyre.hpp)
struct MatchRecord;      // result of one match (pyre.hpp)

// ---------------------------------------------------------------------------
// Counted payloads

// The header of every shared payload: a plain reference count and the
// function that frees the whole box, fixed when the box is made (so that a
// holder can drop a payload whose type it never sees complete).
struct RcHeader {
  std::uint64_t count;
  void (*drop)(RcHeader*) noexcept;
};

template <class T>
struct RcBox : RcHeader {
  T value;
  template <class... A>
  explicit RcBox(A&&... a) : RcHeader{1, &RcBox::drop_box}, value(std::forward<A>(a)...) {}
  static void drop_box(RcHeader* h) noexcept { delete static_cast<RcBox*>(h); }
};

inline void rc_retain(RcHeader* h) noexcept { ++h->count; }
inline void rc_release(RcHeader* h) noexcept {
  if (--h->count == 0) h->drop(h);
}

// A counted pointer to a T (non-atomic). Copying adds a reference; T needs to
// be complete only where the payload is made or read.
template <class T>
class Rc {
 public:
  Rc() noexcept = default;
  Rc(const Rc& o) noexcept : h_(o.h_) {
    if (h_) rc_retain(h_);
  }
  Rc(Rc&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Rc& operator=(Rc o) noexcept {
    std::swap(h_, o.h_);
    return *this;
  }
  ~Rc() {
    if (h_) rc_release(h_);
  }

  template <class... A>
  static Rc make(A&&... a) {
    Rc r;
    r.h_ = new RcBox<T>(std::forward<A>(a)...);
    return r;
  }
  // Takes over one reference already counted in `h`.
  static Rc adopt(RcHeader* h) noexcept {
    Rc r;
    r.h_ = h;
    return r;
  }
  // Shares the payload behind `h` (one more reference).
  static Rc share(RcHeader* h) noexcept {
    if (h) rc_retain(h);
    return adopt(h);
  }

  explicit operator bool() const noexcept { return h_ != nullptr; }
  T& operator*() const { return static_cast<RcBox<T>*>(h_)->value; }
  T* operator->() const { return &static_cast<RcBox<T>*>(h_)->value; }
  T* get() const { return h_ ? &static_cast<RcBox<T>*>(h_)->value : nullptr; }
  RcHeader* header() const noexcept { return h_; }
  // Gives up the reference without dropping it.
  RcHeader* release() noexcept { return std::exchange(h_, nullptr); }
  std::uint64_t use_count() const noexcept { return h_ ? h_->count : 0; }
  bool same(const Rc& o) const noexcept { return h_ == o.h_; }

 private:
  RcHeader* h_ = nullptr;
};

// ---------------------------------------------------------------------------
// Errors and results

struct PyError {
  enum Kind : std::uint8_t { Value = 0, ZeroDivision = 1, Overflow = 2, Type = 3, Key = 4, Index = 5, Unsupported = 6, Other = 7 };

  Kind kind = Other;
  std::string message;  // empty for ZeroDivision, Overflow and Index

  static PyError value_error(std::string m) { return {Value, std::move(m)}; }
  static PyError zero_division() { return {ZeroDivision, {}}; }
  static PyError overflow() { return {Overflow, {}}; }
  static PyError type_error(std::string m) { return {Type, std::move(m)}; }
  static PyError key_error(std::string m) { return {Key, std::move(m)}; }
  static PyError index_error() { return {Index, {}}; }
  static PyError unsupported(std::string m) { return {Unsupported, std::move(m)}; }
  static PyError other(std::string m) { return {Other, std::move(m)}; }

  // Value, Type, Key, Unsupported and Other carry a message.
  static constexpr bool kind_has_message(Kind k) { return k != ZeroDivision && k != Overflow && k != Index; }
  // "Value", "ZeroDivision", ...
  static const char* kind_name(Kind k);
  // The kind's name, followed for the message kinds by ("message") with
  // backslash escapes for quotes, backslashes and control characters:
  // Type("an integer is required").
  std::string debug_text() const;

  friend bool operator==(const PyError&, const PyError&) = default;
};

// `text` in double quotes, with a backslash before a quote or a backslash,
// \n, \r and \t for those controls and \u{hex} for the other control
// characters: "a\"b".
std::string debug_quoted(std::string_view text);

// Success with a T, or a PyError.
template <class T>
class PyResult {
 public:
  PyResult(T v) : v_(std::in_place_index<0>, std::move(v)) {}
  PyResult(PyError e) : v_(std::in_place_index<1>, std::move(e)) {}

  bool ok() const noexcept { return v_.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }

  // Only on success.
  T& value() & { return *std::get_if<0>(&v_); }
  const T& value() const& { return *std::get_if<0>(&v_); }
  T&& value() && { return std::move(*std::get_if<0>(&v_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return std::get_if<0>(&v_); }
  const T* operator->() const { return std::get_if<0>(&v_); }

  // Only on failure.
  const PyError& error() const& { return *std::get_if<1>(&v_); }
  PyError&& error() && { return std::move(*std::get_if<1>(&v_)); }

 private:
  std::variant<T, PyError> v_;
};

class PyValue;
// The result of a handler tried first on an operator: empty when it
// declines the case, else its complete result.
using PyBinop = std::optional<PyResult<PyValue>>;

// The native callable behind a Function value: takes the arguments as
// borrowed values.
using NativeFn = std::function<PyResult<PyValue>(std::span<const PyValue> args)>;

using PyItems = std::vector<PyValue>;
using PyPairs = std::vector<std::pair<PyValue, PyValue>>;

// ---------------------------------------------------------------------------
// The value

class PyValue {
 public:
  enum Kind : std::uint8_t {
    None = 0,
    Bool = 1,
    Int = 2,
    BigInt = 3,
    Float = 4,
    Complex = 5,
    Fraction = 6,
    Str = 7,
    List = 8,
    Tuple = 9,
    Dict = 10,
    Set = 11,
    Function = 12,
    Pattern = 13,
    Match = 14,
    Expr = 15,
    Poly = 16,
    Mpf = 17,
  };
  static constexpr int kKindCount = 18;

  // Payloads by kind: BigInt mpz_class (never in the 64-bit range), Fraction
  // mpq_class (lowest terms, positive denominator), Str std::string (UTF-8,
  // immutable), List/Tuple/Set PyItems, Dict PyPairs, Function NativeFn,
  // Pattern CompiledPattern, Match MatchRecord, Expr vo::Expr, Poly
  // vo::Poly, Mpf vo::Mpf.
  static constexpr bool kind_is_shared(Kind k) noexcept {
    return k != None && k != Bool && k != Int && k != Float && k != Complex;
  }

  PyValue() noexcept : kind_(None) { u_.c = {0.0, 0.0}; }
  PyValue(const PyValue& o) noexcept : kind_(o.kind_) {
    copy_payload(o);
    if (kind_is_shared(kind_)) rc_retain(u_.p);
  }
  PyValue(PyValue&& o) noexcept : kind_(o.kind_) {
    copy_payload(o);
    o.kind_ = None;
  }
  PyValue& operator=(const PyValue& o) noexcept {
    PyValue t(o);
    swap(t);
    return *this;
  }
  PyValue& operator=(PyValue&& o) noexcept {
    PyValue t(std::move(o));
    swap(t);
    return *this;
  }
  ~PyValue() {
    if (kind_is_shared(kind_)) rc_release(u_.p);
  }
  void swap(PyValue& o) noexcept {
    std::swap(kind_, o.kind_);
    std::swap(u_, o.u_);
  }

  // Inline kinds.
  static PyValue none() noexcept { return PyValue(); }
  static PyValue from_bool(bool b) noexcept {
    PyValue v;
    v.kind_ = Bool;
    v.u_.i = b ? 1 : 0;
    return v;
  }
  static PyValue from_int(std::int64_t i) noexcept {
    PyValue v;
    v.kind_ = Int;
    v.u_.i = i;
    return v;
  }
  static PyValue from_float(double x) noexcept {
    PyValue v;
    v.kind_ = Float;
    v.u_.f = x;
    return v;
  }
  static PyValue from_complex(double re, double im) noexcept {
    PyValue v;
    v.kind_ = Complex;
    v.u_.c = {re, im};
    return v;
  }
  // A shared kind over a payload handle; takes one reference of its own.
  template <class T>
  static PyValue from_rc(Kind k, const Rc<T>& payload) noexcept {
    return adopt_header(k, Rc<T>(payload).release());
  }
  template <class T>
  static PyValue from_rc(Kind k, Rc<T>&& payload) noexcept {
    return adopt_header(k, payload.release());
  }
  // Takes over one counted reference to a payload of kind k's type.
  static PyValue adopt_header(Kind k, RcHeader* h) noexcept {
    PyValue v;
    v.kind_ = k;
    v.u_.p = h;
    return v;
  }

  Kind kind() const noexcept { return kind_; }
  bool is(Kind k) const noexcept { return kind_ == k; }
  // "NoneType", "bool", "int", ... from the fixed table.
  const char* type_name() const noexcept;

  // Inline payloads (only for their kind).
  bool bool_value() const noexcept { return u_.i != 0; }
  std::int64_t int_value() const noexcept { return u_.i; }
  double float_value() const noexcept { return u_.f; }
  double re() const noexcept { return u_.c.re; }
  double im() const noexcept { return u_.c.im; }

  // Shared payloads (only for their kind). Lists, sets and dicts are mutable
  // through any handle: a change is seen by every copy.
  RcHeader* header() const noexcept { return u_.p; }
  template <class T>
  T& payload() const {
    return static_cast<RcBox<T>*>(u_.p)->value;
  }
  // A new counted handle to the payload.
  template <class T>
  Rc<T> share() const noexcept {
    return Rc<T>::share(u_.p);
  }
  // True when both are shared kinds over the very same payload.
  bool same_object(const PyValue& o) const noexcept {
    return kind_is_shared(kind_) && kind_ == o.kind_ && u_.p == o.u_.p;
  }

  const mpz_class& bigint() const { return payload<mpz_class>(); }
  const mpq_class& fraction() const { return payload<mpq_class>(); }
  const std::string& str() const { return payload<std::string>(); }
  PyItems& items() const { return payload<PyItems>(); }  // List, Tuple, Set
  PyPairs& pairs() const { return payload<PyPairs>(); }  // Dict
  const NativeFn& function() const { return payload<NativeFn>(); }
  template <class T = CompiledPattern>
  const T& pattern() const {
    return payload<T>();
  }
  template <class T = MatchRecord>
  const T& match() const {
    return payload<T>();
  }
  template <class T = vo::Expr>
  const T& expr() const {
    return payload<T>();
  }
  template <class T = vo::Poly>
  const T& poly() const {
    return payload<T>();
  }
  template <class T = vo::Mpf>
  const T& mpf() const {
    return payload<T>();
  }

 private:
  struct ComplexPair {
    double re, im;
  };
  // Copies only the payload words in use: a Float or Int copy reads back
  // exactly the eight bytes its constructor wrote (a 16-byte read of two
  // separate 8-byte writes stalls the store-forwarding of the processor).
  void copy_payload(const PyValue& o) noexcept {
    if (o.kind_ == Complex) u_.c = o.u_.c;
    else u_.p = o.u_.p;
  }
  union U {
    std::int64_t i;
    double f;
    ComplexPair c;
    RcHeader* p;
  };
  Kind kind_;
  U u_;
};

// The script type name of a kind; "int" for both Int and BigInt.
const char* py_type_name(PyValue::Kind k) noexcept;

// ---------------------------------------------------------------------------
// Constructors (cannot fail)

PyValue str_new(std::string_view text);
PyValue list_new(PyItems items);
PyValue tuple_new(PyItems items);
PyValue set_new(PyItems items);  // items kept as given (no de-duplication)
PyValue dict_new(PyPairs pairs);  // pairs kept as given, duplicate keys too
PyValue float_list_new(std::span<const double> numbers);
PyValue function_new(NativeFn fn);
// An integer result: Int when it lies in -2^63 .. 2^63-1, else BigInt.
PyValue bigint_normalize(const mpz_class& n);
// A Fraction from an exact rational (reduced here); the denominator must not
// be zero. Stays a Fraction also when whole.
PyValue fraction_new(mpq_class q);

// ---------------------------------------------------------------------------
// Copying, truth, integer conversion

// A new handle to the same value (shared kinds: one more reference).
inline PyValue value_clone(const PyValue& v) { return v; }
bool value_truthy(const PyValue& v);
// Bool and Int; BigInt: Unsupported "an integer beyond 64 bits"; any other
// kind: Type "an integer is required".
PyResult<std::int64_t> value_to_i64(const PyValue& v);

// ---------------------------------------------------------------------------
// Printing (py_print.cpp)

std::string value_str(const PyValue& v);
std::string value_repr(const PyValue& v);
std::vector<std::string> repr_items(std::span<const PyValue> items);
// float_repr without a trailing ".0": 1.0 -> "1", -0.0 -> "-0".
std::string float_str(double x);
// Decimal text; Value error beyond 4300 digits.
PyResult<std::string> bigint_text(const mpz_class& n);
// Plain decimal text of an exact integer, no limit.
std::string mpz_text(const mpz_class& n);

// ---------------------------------------------------------------------------
// Comparison and conversion (py_compare.cpp)

// Less, Equal, Greater; Unordered only from value_cmp_mpf / value_cmp_exact.
enum class Ordering : std::int8_t { Less = -1, Equal = 0, Greater = 1, Unordered = 2 };

struct PyComplex {
  double re = 0.0;
  double im = 0.0;
};

PyResult<Ordering> value_cmp(const PyValue& a, const PyValue& b);
Ordering value_cmp_mpf(const PyValue& a, const PyValue& b);
PyResult<Ordering> value_cmp_exact(const PyValue& a, const PyValue& b);
bool value_eq(const PyValue& a, const PyValue& b);
PyResult<double> value_to_f64(const PyValue& v);
PyResult<PyItems> value_to_list(const PyValue& v);
// The character of `text` at byte `pos` as a one-character Str, advancing
// `pos` past it; nothing at the end. A malformed byte is taken alone.
std::optional<PyValue> text_next_char(std::string_view text, std::size_t& pos);
std::optional<mpq_class> value_to_ratio(const PyValue& v);
std::optional<PyComplex> value_to_complex(const PyValue& v);
std::optional<std::pair<std::int64_t, std::int64_t>> int_pair(const PyValue& a, const PyValue& b);
PyResult<mpq_class> float_as_integer_ratio(double x);
// The nearest 64-bit float to an exact integer / rational, ties to even;
// +-inf when the magnitude rounds beyond the float range.
double mpz_to_f64(const mpz_class& n);
double mpq_to_f64(const mpq_class& q);

// ---------------------------------------------------------------------------
// Conversion to and from engine values (py_convert.cpp)

Json value_to_json(const PyValue& v);
JsonArray values_to_json_array(std::span<const PyValue> items);
// The JSON number text of a finite float: positional for decimal exponents
// -5 .. 15 ("2.0", "0.00001"), else "1e+16", "1.5e-7".
std::string json_float_text(double x);

}  // namespace vo
