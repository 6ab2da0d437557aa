// Procedures whose primary output is not a number: a text, a boolean, a list,
// a matrix, a map or a complex value. Each is solved without a main value,
// keeps its outputs, and gets figures from the figure builder.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "vo/engine/engine.hpp"
#include "vo/engine/pack.hpp"
#include "vo/figures/figures.hpp"
#include "figures_core_fixture.hpp"

namespace {

using vo::Json;
using Out = std::vector<std::pair<std::string, Json>>;

// Six native procedures, each taking one number x; the declared output kinds are plain number or
// length, so the shape of each answer can only come from the value the native function returns.
const char* kShapesPack = R"({
  "model": "shapes",
  "kinds": {"number": {"dim": [], "unit": "1"}, "length": {"dim": ["0", "1"], "unit": "m"}},
  "relations": [],
  "procedures": [
    {"key": "word", "name": "Word", "primary": "w", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "input number", "type": "number"}],
     "outputs": [{"symbol": "w", "kind": "number", "meaning": "regime word"},
                 {"symbol": "n", "kind": "number", "meaning": "twice x"}]},
    {"key": "flag", "name": "Flag", "primary": "f", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "input number", "type": "number"}],
     "outputs": [{"symbol": "f", "kind": "number", "meaning": "x exceeds one"},
                 {"symbol": "n", "kind": "number", "meaning": "twice x"}]},
    {"key": "series", "name": "Series", "primary": "s", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "input number", "type": "number"}],
     "outputs": [{"symbol": "s", "kind": "length", "meaning": "multiples of x"}]},
    {"key": "grid", "name": "Grid", "primary": "M", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "input number", "type": "number"}],
     "outputs": [{"symbol": "M", "kind": "number", "meaning": "matrix of x"}]},
    {"key": "tally", "name": "Tally", "primary": "t", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "input number", "type": "number"}],
     "outputs": [{"symbol": "t", "kind": "number", "meaning": "counts by name"}]},
    {"key": "root", "name": "Root", "primary": "z", "native": true,
     "inputs": [{"symbol": "x", "kind": "number", "meaning": "input number", "type": "number"}],
     "outputs": [{"symbol": "z", "kind": "number", "meaning": "complex root"}]}
  ]
})";

// Builds a JSON array holding the items in their given order.
Json list(std::initializer_list<Json> items) {
  Json a = Json::array();
  for (const Json& i : items) a.push(i);
  return a;
}

// Loads the pack and installs its native function; on a load failure it records a nonfatal failure
// and keeps a default pack, so the test goes on and fails its own assertions.
struct ShapesPack {
  vo::Pack pack;
  ShapesPack() {
    auto r = vo::load_pack(kShapesPack);
    if (!r) {
      ADD_FAILURE() << r.error();
      return;
    }
    pack = std::move(*r);
    // Dispatches on the procedure key and returns the outputs with the primary first; any other
    // key gets NativeUnhandled.
    pack.native = [](std::string_view key, const vo::CoercedInputs& in) -> vo::NativeOutcome {
      const double x = vo_test::number_in(in, "x");
      // For x = 2 this gives w = "warm" and n = 4; x = 1 or below gives "cold".
      if (key == "word") return vo::NativeResult{Out{{"w", Json(x > 1 ? "warm" : "cold")}, {"n", Json(2 * x)}}, 0.0};
      if (key == "flag") return vo::NativeResult{Out{{"f", Json(x > 1)}, {"n", Json(2 * x)}}, 0.0};
      if (key == "series") return vo::NativeResult{Out{{"s", list({Json(x), Json(2 * x), Json(3 * x)})}}, 0.0};
      if (key == "grid") {
        // A 2 x 2 matrix [[x, 1], [2, x*x]]; for x = 2 it dumps as [[2,1],[2,4]].
        Json m = list({list({Json(x), Json(1.0)}), list({Json(2.0), Json(x * x)})});
        return vo::NativeResult{Out{{"M", m}}, 0.0};
      }
      if (key == "tally") {
        Json t = Json::object();
        // Members keep push order, so x = 2 dumps as {"alpha":2,"beta":5} (2*2+1 = 5).
        t.push("alpha", Json(x));
        t.push("beta", Json(2 * x + 1));
        return vo::NativeResult{Out{{"t", t}}, 0.0};
      }
      if (key == "root") {
        Json z = Json::object();
        // For x = 2 the root is re = -2, im = 1.
        z.push("re", Json(-x));
        z.push("im", Json(0.5 * x));
        return vo::NativeResult{Out{{"z", z}}, 0.0};
      }
      return vo::NativeUnhandled{};
    };
  }
};

}  // namespace

TEST(NonNumericAnswer, SolvedWithoutMainValueAndDrawn) {
  ShapesPack shapes;
  struct Case {
    const char* key;
    const char* primary;      // the primary output for x = 2, as JSON text
    const char* figure_title;  // the title of one of its figures
  };
  const Case cases[] = {
      {"word", R"("warm")", "Twice x as input number varies"},
      {"flag", "true", "Twice x as input number varies"},
      {"series", "[2,4,6]", "The computed multiples of x"},
      {"grid", "[[2,1],[2,4]]", "The computed matrix of x (2 x 2)"},
      {"tally", R"({"alpha":2,"beta":5})", "The computed counts by name"},
      {"root", R"({"re":-2,"im":1})", "The roots in the complex plane"},
  };
  // x is given as text, so the engine must read "2" as a number before the native function sees
  // it.
  const vo::NamedInputs inputs = {{"x", vo::InputValue::text("2")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    vo::Answer a = vo::solve(shapes.pack, c.key, inputs, std::nullopt);
    ASSERT_EQ(a.outcome, vo::Outcome::Solved) << a.message;
    EXPECT_EQ(a.message, "");
    // The primary is not a number, so no main value is set even though the outcome is Solved.
    EXPECT_FALSE(a.value);  // no main value: the primary is not a number
    ASSERT_FALSE(a.values.empty());
    // The primary is expected first in values; integral doubles dump without a fraction, giving
    // "[2,4,6]" for the series.
    EXPECT_EQ(a.values[0].value.dump(), c.primary);
    EXPECT_EQ(a.solved_for, a.values[0].name);

    // No target and no further options; the figures come from the same inputs used to solve.
    std::vector<vo::Figure> figs = vo::build_figures(shapes.pack, c.key, inputs, std::nullopt, std::nullopt,
                                                     std::nullopt, std::nullopt);
    ASSERT_FALSE(figs.empty());
    bool found = false;
    // Searches all figures by title; for word and flag the expected figure plots the numeric
    // output n, since their primaries are a text and a boolean.
    for (const auto& f : figs) found = found || f.title == c.figure_title;
    // On failure the first title is printed to show what was drawn instead.
    EXPECT_TRUE(found) << figs[0].title;
  }
}
