// The seam between the engine and a model's native procedures: the coerced
// input records the procedure runner hands over, and the hook's outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "vo/core/json.hpp"

namespace vo {

// One edge of an edges input: two node names and an optional weight.
struct Edge {
  std::string u;
  std::string v;
  std::optional<double> weight;
  friend bool operator==(const Edge&, const Edge&) = default;
};

// One procedure input after reading or coercion. The alternative index is
// the kind's tag: 0 number (SI float), 1 integer, 2 text (also a choice),
// 3 boolean, 4 vector, 5 matrix (rectangular, at least one non-empty row),
// 6 edges.
struct CoercedInput {
  enum Kind : std::uint8_t { Number = 0, Integer = 1, Text = 2, Boolean = 3, Vector = 4, Matrix = 5, Edges = 6 };
  using Payload = std::variant<double, std::int64_t, std::string, bool, std::vector<double>,
                               std::vector<std::vector<double>>, std::vector<Edge>>;
  Payload value;

  Kind kind() const { return static_cast<Kind>(value.index()); }

  static CoercedInput number(double v) { return {Payload(std::in_place_index<0>, v)}; }
  static CoercedInput integer(std::int64_t v) { return {Payload(std::in_place_index<1>, v)}; }
  static CoercedInput text(std::string v) { return {Payload(std::in_place_index<2>, std::move(v))}; }
  static CoercedInput boolean(bool v) { return {Payload(std::in_place_index<3>, v)}; }
  static CoercedInput vector(std::vector<double> v) { return {Payload(std::in_place_index<4>, std::move(v))}; }
  static CoercedInput matrix(std::vector<std::vector<double>> v) { return {Payload(std::in_place_index<5>, std::move(v))}; }
  static CoercedInput edges(std::vector<Edge> v) { return {Payload(std::in_place_index<6>, std::move(v))}; }

  friend bool operator==(const CoercedInput&, const CoercedInput&) = default;
};

// Input symbol to its coerced value; a symbol given twice holds its later value.
using CoercedInputs = std::map<std::string, CoercedInput, std::less<>>;

// What a native procedure computed: its outputs in the order it produced
// them, and the relative residual of its own recomputation (NaN when that
// check itself failed).
struct NativeResult {
  std::vector<std::pair<std::string, Json>> outputs;
  double residual = 0.0;
};

// The hook's three outcomes: not handled (the engine answers with its
// internal-error answer), invalid inputs with a sentence without its closing
// period, or a computed result.
struct NativeUnhandled {};
struct NativeInvalid {
  std::string message;
};
using NativeOutcome = std::variant<NativeUnhandled, NativeInvalid, NativeResult>;

// A model's native-procedure function. Called from any thread at once with
// the procedure key and the read-only map of coerced inputs.
using NativeHook = std::function<NativeOutcome(std::string_view key, const CoercedInputs& inputs)>;

}  // namespace vo
