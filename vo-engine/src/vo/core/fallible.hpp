// A value or the one short English text that says why there is none.
//
// The engine's readers and evaluators report failures as values: they return
// Fallible<T>, never throw, and the caller decides how to word the answer.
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
class Fallible {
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
  const T* operator->() const { return &std::get<0>(v_); }
  T* operator->() { return &std::get<0>(v_); }

  // Only on failure.
  const std::string& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, std::string> v_;
};

}  // namespace vo
