// Seeded random inputs: garbage, truncated and mutated pack documents and
// requests. Nothing may crash or throw; every result is a value.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "vo/engine/engine.hpp"
#include "engine_fixture.hpp"
#include "vo/units/units.hpp"

namespace {

using Rng = std::mt19937_64;

// Picks one of six leaf shapes from rng() % 6: null, a boolean, a number built from one of the
// listed number texts (including overflowing, underflowing and one-past-int64 values), a string
// from the listed texts, an empty array, or an empty object (case 5 falls to default).
vo::Json random_leaf(Rng& rng) {
  static const char* texts[] = {"", "x", "1 m", "-3e400 K", "nan", "°C", "1/0", "m^(1/2)", "{in:x}", "positive",
                                "h", "rho", "P", "g", "kg/m^3", "\xff\xfe", "LambertW", "1e-320 m", "  7  "};
  static const char* numbers[] = {"0", "-0", "1", "-1", "2.5", "1e400", "-1e400", "1e-400", "9223372036854775808",
                                  "3", "0.5", "1e308", "-7"};
  switch (rng() % 6) {
    case 0: return vo::Json();
    case 1: return vo::Json(rng() % 2 == 0);
    case 2: return vo::Json::number_text(numbers[rng() % std::size(numbers)]);
    case 3: return vo::Json(texts[rng() % std::size(texts)]);
    case 4: return vo::Json::array();
    default: return vo::Json::object();
  }
}

// Replaces, drops or duplicates a random part of the tree.
void mutate(vo::Json& j, Rng& rng, int depth = 0) {
  // Caps recursion so a deeply nested tree stops the pass; beyond depth 40 the node is left
  // unchanged.
  if (depth > 40) return;
  // For a nonempty object one member is chosen: 1 in 8 erases it, 1 in 8 replaces its value with a
  // leaf, 1 in 8 appends a copy (so the object then holds the same key twice), and the remaining 5
  // in 8 descend into it.
  if (j.is_object() && !j.members().empty()) {
    auto& m = j.members();
    std::size_t i = rng() % m.size();
    switch (rng() % 8) {
      case 0: m.erase(m.begin() + static_cast<long>(i)); return;
      case 1: m[i].second = random_leaf(rng); return;
      case 2: m.push_back(m[i]); return;
      default: mutate(m[i].second, rng, depth + 1); return;
    }
  }
  // Arrays follow the same odds as objects, with items in place of members.
  if (j.is_array() && !j.items().empty()) {
    auto& a = j.items();
    std::size_t i = rng() % a.size();
    switch (rng() % 8) {
      case 0: a.erase(a.begin() + static_cast<long>(i)); return;
      case 1: a[i] = random_leaf(rng); return;
      case 2: a.push_back(a[i]); return;
      default: mutate(a[i], rng, depth + 1); return;
    }
  }
  // Leaves and empty containers are replaced whole; if the root itself is a leaf, the whole
  // document becomes a new leaf.
  j = random_leaf(rng);
}

// Builds n characters; each has a 1 in 8 chance of being any byte 0–255, otherwise it comes from a
// JSON-flavoured alphabet, where sizeof - 1 leaves out the terminating NUL.
std::string random_bytes(Rng& rng, std::size_t n) {
  static const char alphabet[] = "{}[]\",:0123456789.eE+-truefalsnl \n\\u/abc";
  std::string s;
  for (std::size_t i = 0; i < n; ++i)
    s += rng() % 8 == 0 ? static_cast<char>(rng() % 256) : alphabet[rng() % (sizeof alphabet - 1)];
  return s;
}

}  // namespace

TEST(EngineFuzz, PackLoaderNeverCrashes) {
  // A fixed seed makes every run draw the same inputs, so a failure repeats.
  Rng rng(20261212);
  const std::string text = vo_test::fixture_text();
  // Truncations at many points.
  for (std::size_t cut = 0; cut < text.size(); cut += 1 + rng() % 97) {
    auto r = vo::load_pack(std::string_view(text).substr(0, cut));
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error().empty());
  }
  // Garbage bytes and byte flips.
  for (int i = 0; i < 300; ++i) {
    auto r = vo::load_pack(random_bytes(rng, rng() % 200));
    EXPECT_TRUE(r || !r.error().empty());
    std::string flipped = text;
    // Overwrites three random positions, possibly the same one twice; the modulo relies on the
    // fixture text being nonempty.
    for (int k = 0; k < 3; ++k) flipped[rng() % flipped.size()] = static_cast<char>(rng() % 256);
    r = vo::load_pack(flipped);
    EXPECT_TRUE(r || !r.error().empty());
  }
  // Structure-aware mutations; a pack that still loads must answer requests.
  const vo::Json doc = *vo::json_parse(text);
  int loaded = 0;
  for (int i = 0; i < 400; ++i) {
    vo::Json m = doc;
    // Applies 1 to 4 mutations to a fresh copy of the parsed fixture; dump() then turns the tree
    // back into the text the loader reads.
    for (int k = 0, n = 1 + static_cast<int>(rng() % 4); k < n; ++k) mutate(m, rng);
    auto r = vo::load_pack(m.dump());
    EXPECT_TRUE(r || !r.error().empty());
    if (!r) continue;
    ++loaded;
    // Every relation of a pack that still loads gets the same fixed inputs, whether or not they
    // fit it; only the shape of the reply is checked.
    for (const auto& rel : r->relations) {
      std::string out = vo::solve_json(*r, R"({"key":")" + rel.key + R"(","inputs":{"rho":"1000","h":"2 m",)"
                                                     R"("T1":"300 K","s":10,"a":5,"k":1,"N0":2,"v":3}})");
      // rfind with position 0 is a starts-with test.
      EXPECT_EQ(out.rfind(R"({"outcome":")", 0), 0u) << out;
    }
  }
  // Guards against mutations so harsh that no pack ever loads, which would leave the request loop
  // above untested.
  EXPECT_GT(loaded, 0);
}

TEST(EngineFuzz, SolveJsonNeverCrashes) {
  Rng rng(1213);
  const vo::Pack& pack = vo_test::fixture_pack();
  const vo::Json base = *vo::json_parse(
      R"({"key":"hydrostatic_gauge_pressure","inputs":{"rho":"1000 kg/m^3","h":"2 m","g":"9.8"},"target":"P"})");
  const char* keys[] = {"hydrostatic_gauge_pressure", "free_fall_speed", "uniform_acceleration_time",
                        "temperature_change", "exponential_growth", "churchill_bernstein_cylinder", ""};
  for (int i = 0; i < 2000; ++i) {
    vo::Json req = base;
    // The key is set before mutating, so a mutation may still change or delete it; the empty key
    // in the list exercises an unknown capability.
    req.set("key", vo::Json(keys[rng() % std::size(keys)]));
    for (int k = 0, n = static_cast<int>(rng() % 4); k < n; ++k) mutate(req, rng);
    std::string text = req.dump();
    // One request in five is cut to a prefix of 0 to size bytes inclusive, so the whole text can
    // also survive.
    if (rng() % 5 == 0) text = text.substr(0, rng() % (text.size() + 1));
    std::string out = vo::solve_json(pack, text);
    auto parsed = vo::json_parse(out);
    // ASSERT stops at the first bad output, since every later draw would repeat the same seed
    // path.
    ASSERT_TRUE(parsed) << text << " -> " << out;
    ASSERT_TRUE(parsed->find("outcome")) << out;
  }
  for (int i = 0; i < 300; ++i) {
    std::string out = vo::solve_json(pack, random_bytes(rng, rng() % 80));
    EXPECT_TRUE(vo::json_parse(out)) << out;
  }
}

TEST(EngineFuzz, UnitReaderNeverCrashes) {
  Rng rng(77);
  const char* pieces[] = {"m", "kg", "s", "^", "(", ")", "*", "/", "2", "-1", "1/2", "°C", "µ", "k", " ", "**", "1",
                          "·", "%", "^(", "3037000500", "\xe2", "."};
  for (int i = 0; i < 3000; ++i) {
    std::string t;
    // Joins 0 to 11 pieces, so the empty text is among the inputs.
    for (int k = 0, n = static_cast<int>(rng() % 12); k < n; ++k) t += pieces[rng() % std::size(pieces)];
    auto u = vo::parse_unit(t);
    EXPECT_TRUE(u.ok() || !u.error().empty()) << t;
  }
}
