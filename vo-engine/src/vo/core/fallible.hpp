// A value or the one short English text that says why there is none.
//
// Failures are values everywhere in the engine; which shape a function
// returns says what its caller may do with the failure:
// - Fallible<T> (here): a value or one sentence, for readers, parsers and
//   loaders whose caller only passes the sentence on or gives up (JSON text,
//   pack documents, number and unit texts, the desktop's model index).
// - PyResult<T> (runtime/py.hpp): a value or a PyError with its kind, for
//   the script-value runtime, whose callers react to the kind of error.
// - A variant of named failure records (FormsResult in engine/engine.hpp,
//   CoerceResult in engine/coerce.hpp, NativeOutcome in engine/native.hpp):
//   when the caller words each kind of failure in its own sentence.
// - std::optional<T>: nothing, when having no value is an ordinary result
//   that needs no reason (a lookup that finds nothing, a text that is not of
//   the form asked about).
// - An Answer with its Outcome (engine/engine.hpp): what the engine tells the
//   user.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vo {

// The failure half of a Fallible: wraps the text so that Fallible<std::string>
// can tell a value from an error.
struct Failure {
  std::string message;
};

inline Failure fail(std::string message) { return Failure{std::move(message)}; }

template <class T>
class [[nodiscard]] Fallible {
 public:
  Fallible(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Fallible(Failure f) : v_(std::in_place_index<1>, std::move(f.message)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only on success.
  const T& value() const& { return std::get<0>(v_); }
  T& value() & { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  T&& operator*() && { return std::move(*this).value(); }
  const T* operator->() const { return &std::get<0>(v_); }
  T* operator->() { return &std::get<0>(v_); }

  // Only on failure.
  const std::string& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, std::string> v_;
};

}  // namespace vo
