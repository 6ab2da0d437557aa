// Covers vo/reader/ask_procedure*.cpp.
// Seeded random questions against every procedure: the reader never fails
// and its readings keep their shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "vo/reader/ask_asked.hpp"
#include "ask_procedure_fixture.hpp"

namespace vo::test {
namespace {

// Fragments mix plain words, the fixture's own input and output symbols, marks, extreme and tiny
// numbers, units, nested lists, non-ASCII text and whole "name = value" pieces, so every kind of
// token reaches the reader.
const char* const kFragments[] = {
    "What", "is", "the", "find", "how", "many", "given", "and", "or", "not", "of", "for", "with", "at", "a",
    "m", "T", "RH", "fuel", "C_hot", "Th_in", "UA", "xs", "M", "E", "n", "note", "Re", "Pr", "f", "h",
    "=", ":", "%", "^", "/", "+", "*", "|", ",", ".", "?", "!", ";", "(", ")", "[", "]", "-", "'", "°",
    "0", "3", "-7", "2.5", "1e5", "1e308", "1e-320", "4000", "0.001", "10^5", "45 %", "3 kg", "90 °C",
    "300 K", "2000 W/K", "3 m/s", "101325 Pa", "2 bar", "[1, 2, 3]", "[[1, 2], [3, 4]]", "(1, 2)", "(3, 4)",
    "[a, b]", "[]", "[[]]", "[1, [2]]", "1, 2, 3", "2, 4 and 6", "methane", "natural gas", "counterflow",
    "parallel", "propane", "LMTD", "NTU", "XYZQ", "ratio", "difference", "twice", "wet-bulb", "dew-point",
    "heat-transfer", "hot", "cold", "inlet", "outlet", "temperature", "pressure", "humidity", "rate",
    "Nusselt", "number", "value", "data", "ΔT", "µm", "Ωmega", "é", "ÅÄÖ", "don't", "it's", "anti-clockwise",
    "x = 5", "m = 3 kg", "fuel = methane.", "RH: 45 %", "v = [1, 2, 3]", "note: hi",
};

// Joins 0 to 90 pieces, so the question may be empty. Each piece is preceded by a space nine times
// in ten, so fragments sometimes run together. One piece in ten is a single random byte from 1 to
// 255 instead of a fragment, which can leave the text malformed.
std::string random_question(std::mt19937& rng) {
  const std::size_t count = std::uniform_int_distribution<std::size_t>(0, 90)(rng);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kFragments) - 1);
  std::uniform_int_distribution<int> coin(0, 9);
  std::string q;
  for (std::size_t i = 0; i < count; ++i) {
    if (coin(rng) != 0) q += ' ';
    if (coin(rng) == 0) {
      q.push_back(static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng)));  // stray byte
      continue;
    }
    q += kFragments[pick(rng)];
  }
  return q;
}

// Checks the invariants every Reading must keep for its procedure, whatever the question.
void check_shape(const Procedure& p, const Reading& r, std::size_t token_count, const std::string& q) {
  SCOPED_TRACE(p.key + ": " + q);
  EXPECT_EQ(r.capability, p.key);
  // Inputs in declared order, each once.
  std::size_t at = 0;
  // Scans the declared inputs forward only. A bound input that is out of order, repeated or
  // undeclared runs past the end and fails.
  for (const auto& [name, value] : r.inputs) {
    while (at < p.inputs.size() && p.inputs[at].symbol != name) ++at;
    ASSERT_LT(at, p.inputs.size()) << name;
    ++at;
  }
  // A needed input must be declared, required and not also bound.
  for (const std::string& need : r.needs) {
    const auto in = std::find_if(p.inputs.begin(), p.inputs.end(), [&](const ProcedureInput& i) { return i.symbol == need; });
    ASSERT_NE(in, p.inputs.end()) << need;
    EXPECT_TRUE(in->required) << need;
    EXPECT_EQ(input_of(r, need), nullptr) << need;
  }
  // Each required input is either bound or listed once in needs, never dropped.
  for (const ProcedureInput& in : p.inputs)
    if (in.required) { EXPECT_TRUE(input_of(r, in.symbol) != nullptr || std::count(r.needs.begin(), r.needs.end(), in.symbol) == 1); }
  // An asked target must name one of the procedure's outputs.
  if (r.target) {
    EXPECT_TRUE(std::any_of(p.outputs.begin(), p.outputs.end(), [&](const ProcedureOutput& o) { return o.symbol == *r.target; }));
  }
  // Scores must be finite and non-negative. The count of unread tokens can never exceed the number
  // of tokens.
  EXPECT_TRUE(std::isfinite(r.read_score));
  EXPECT_GE(r.read_score, 0.0f);
  EXPECT_LE(r.unread, token_count);
  for (const std::string& d : r.doubts) EXPECT_FALSE(d.empty());
}

TEST(ProcedureReaderRandom, NeverFailsAndKeepsTheReadingsShape) {
  const ReaderBench* installed = installed_bench();
  ASSERT_NE(installed, nullptr);
  // "lists" covers every input kind (vector, matrix, edges, integer, text, boolean, choice) next
  // to plain ones. "bare" has no inputs, no outputs and an empty primary.
  const ReaderBench fixture(fixture_pack({
      fx_proc("lists", "List mixer", "r",
              {fx_in("xs", "number", "data series", "vector"), fx_in("M", "number", "grid", "matrix", false),
               fx_in("g", "number", "graph edges", "edges"), fx_in("n", "number", "count of tubes", "integer"),
               fx_in("note", "number", "a remark", "text", false), fx_in("ok", "number", "flag", "boolean", false),
               fx_in("fuel", "number", "the fuel", "choice", true, {"methane", "natural gas"}),
               fx_in("m", "mass", "mass of the body"), fx_in("v", "number", "value")},
              {fx_out("r", "residual"), fx_out("E", "stored energy")}),
      fx_proc("bare", "Bare", "", {}, {}),
  }));
  const ReaderBench* benches[] = {installed, &fixture};

  // A fixed seed makes every failing question reproducible.
  std::mt19937 rng(20261212u);
  for (int round = 0; round < 1500; ++round) {
    const std::string q = random_question(rng);
    // Tokenized once, so every procedure of both benches reads the same tokens.
    const std::vector<Token> tokens = tokenize(q);
    for (const ReaderBench* b : benches) {
      for (const Procedure& p : b->pack.procedures) {
        const Reading r = read_procedure(b->pack, b->index, p, tokens);
        check_shape(p, r, tokens.size(), q);
        // The standalone target chooser must agree with the target inside the full reading.
        EXPECT_EQ(read_procedure_target(p, tokens), r.target);
      }
    }
  }
}

}  // namespace
}  // namespace vo::test
