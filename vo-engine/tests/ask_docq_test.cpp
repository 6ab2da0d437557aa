// Documented questions: reading into value slots, matching questions against
// them, and the checks that confirm or reject slots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "vo/search/ask_docq.hpp"
#include "ask_fixture.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_strip.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/engine/pack.hpp"

namespace vo {
namespace {

// Fills the leading exponents in the order mass, length, time, current, temperature, and so on,
// leaving the rest at the default 0/1. For example, dim({1, -1, -2}) is mass¹·length⁻¹·time⁻², the
// dimension of pressure, and dim({}) is dimensionless.
Dimension dim(std::initializer_list<int> exps) {
  Dimension d;
  std::size_t k = 0;
  for (int e : exps) d.exponents[k++] = Rational::integer(e);
  return d;
}

// Registers a kind under its own name. The difference flag marks kinds whose values are
// differences, and the installed-pack test below converts those without the unit's offset.
void add_kind(Pack& p, const char* name, Dimension d, bool difference = false) {
  Kind k;
  k.name = name;
  k.dim = d;
  k.difference = difference;
  p.kinds.emplace(name, k);
}

// A relation symbol with only its name and the name of its kind set; its kind is resolved by name
// through the pack's kinds.
Symbol sym(const char* name, const char* kind) {
  Symbol s;
  s.name = name;
  s.kind = kind;
  return s;
}

// The pack for these tests has seven kinds and two relations. "temperature" and
// "temperature_difference" share the dimension {0,0,0,0,1} and differ only in the difference flag.
// "hyd" carries the key and symbols of kHydrostatic. "dec" groups an acceleration, a temperature
// difference and a dimensionless ratio so that one key covers negation, offset-free differences
// and unitless inputs. Keys such as "humidity_ratio" or "spread" have no relation here.
Pack docq_pack() {
  Pack p;
  add_kind(p, "pressure", dim({1, -1, -2}));
  add_kind(p, "density", dim({1, -3}));
  add_kind(p, "acceleration", dim({0, 1, -2}));
  add_kind(p, "length", dim({0, 1}));
  add_kind(p, "temperature", dim({0, 0, 0, 0, 1}));
  add_kind(p, "temperature_difference", dim({0, 0, 0, 0, 1}), true);
  add_kind(p, "ratio", dim({}));
  Relation hyd;
  hyd.key = "hydrostatic_gauge_pressure";
  hyd.symbols = {sym("P", "pressure"), sym("rho", "density"), sym("g", "acceleration"), sym("h", "length")};
  Relation dec;
  dec.key = "deceleration";
  dec.symbols = {sym("a", "acceleration"), sym("dT", "temperature_difference"), sym("n", "ratio")};
  p.relations = {hyd, dec};
  return p;
}

// On a parse failure the test is marked failed with the parser's error text, and a default Json is
// returned so that the test can go on.
Json parse(const std::string& text) {
  auto r = json_parse(text);
  EXPECT_TRUE(r) << r.error();
  return r ? *r : Json();
}

// Tokenizes a query and keeps only the span strip_request chooses. This is the same cut seen in
// the indexed record, whose first token is "gauge" once "What is the" and "?" are gone. The casts
// are needed because iterator offsets are signed.
std::vector<Token> stripped(const std::string& q) {
  auto all = tokenize(q);
  auto span = strip_request(all);
  return {all.begin() + static_cast<std::ptrdiff_t>(span.start), all.begin() + static_cast<std::ptrdiff_t>(span.end)};
}

// The JSON of every matched value, by input name, as one object.
std::string values_text(const std::optional<DocumentedValues>& v) {
  if (!v) return "no match";
  Json o = Json::object();
  for (const auto& [name, value] : *v) o.push(name, documented_value_json(value));
  return o.dump();
}

// A linear search by input name. It returns null both when the name is absent and when the input
// is fixed rather than a slot, because get_if yields null for the other alternative.
const SlotInput* slot_of(const IndexedQuestion& r, const std::string& name) {
  for (const auto& [n, in] : r.inputs) {
    if (n == name) return std::get_if<SlotInput>(&in);
  }
  return nullptr;
}

// h and rho are given in the text and g is a default. Each check rewrites the question with one
// given value changed and states the inputs that rewrite should yield: 13 for h in the first, 1001
// for rho in the second. These are what let the indexer tie tokens 12 and 1000 to h and rho.
const char* kHydrostatic = R"({
  "q": "What is the gauge pressure at a depth of 12 m in a lake of water with density 1000 kg/m^3?",
  "outcome": "SOLVED", "key": "hydrostatic_gauge_pressure", "target": "P",
  "inputs": {"h": {"si": 12, "source": "given", "unit": "m"},
             "rho": {"si": 1000, "source": "given", "unit": "kg/m^3"},
             "g": {"si": 9.80665, "source": "default", "unit": "m/s^2"}},
  "checks": [
    {"q": "What is the gauge pressure at a depth of 13 m in a lake of water with density 1000 kg/m^3?",
     "inputs": {"h": {"si": 13}, "rho": {"si": 1000}, "g": {"si": 9.80665}}},
    {"q": "What is the gauge pressure at a depth of 12 m in a lake of water with density 1001 kg/m^3?",
     "inputs": {"h": {"si": 12}, "rho": {"si": 1001}, "g": {"si": 9.80665}}}]})";

// Indexes the hydrostatic question, then matches it against its own wording and against variants.
TEST(DocumentedQuestion, FormulaQuestionSlotsAndMatching) {
  Pack pack = docq_pack();
  auto rec = index_documented_question(pack, parse(kHydrostatic));
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->key, "hydrostatic_gauge_pressure");
  EXPECT_EQ(rec->outcome, vo::Outcome::Solved);
  EXPECT_EQ(rec->target, std::optional<std::string>("P"));
  ASSERT_EQ(rec->tokens.size(), 21u);  // "gauge ... kg / m ^ 3": request words and "?" cut
  EXPECT_EQ(rec->tokens.front().raw, "gauge");
  const SlotInput* h = slot_of(*rec, "h");
  const SlotInput* rho = slot_of(*rec, "rho");
  ASSERT_TRUE(h && rho);
  EXPECT_EQ(rec->tokens[h->position].raw, "12");
  EXPECT_EQ(std::get<QuantityTextSlot>(h->slot).unit, "m");
  EXPECT_EQ(std::get<QuantityTextSlot>(rho->slot).unit, "kg/m^3");
  // g is never written in the text, so it has no slot; a match still yields it as its bare si
  // number 9.80665.
  EXPECT_FALSE(slot_of(*rec, "g"));
  // Unit tokens after the slots are compared as written.
  std::string marked;
  // Collects the tokens flagged in as_written, the ones a query must repeat exactly, unlike
  // ordinary words whose case is ignored.
  for (std::size_t k = 0; k < rec->tokens.size(); ++k) {
    if (rec->as_written[k]) marked += rec->tokens[k].raw + " ";
  }
  EXPECT_EQ(marked, "m kg / m ^ 3 ");

  // Slotted quantities come back as the text "value unit", and the fixed default comes back as a
  // number.
  EXPECT_EQ(values_text(match_documented_question(*rec, rec->tokens)),
            R"({"h":"12 m","rho":"1000 kg/m^3","g":9.80665})");
  EXPECT_EQ(values_text(match_documented_question(
                *rec, stripped("What is the gauge pressure at a depth of 7 m in a lake of water with density "
                               "1000 kg/m^3?"))),
            R"({"h":"7 m","rho":"1000 kg/m^3","g":9.80665})");
  // Case of ordinary words does not matter; units are compared as written.
  EXPECT_TRUE(match_documented_question(
      *rec, stripped("Gauge Pressure at a depth of 7 m in a lake of Water with density 1000 kg/m^3")));
  EXPECT_FALSE(match_documented_question(
      *rec, stripped("gauge pressure at a depth of 7 M in a lake of water with density 1000 kg/m^3")));
  // One token more or less never matches.
  EXPECT_FALSE(match_documented_question(
      *rec, stripped("gauge pressure at a depth of 7 m in a lake of water with density 1000 kg/m^3 now")));
  EXPECT_FALSE(match_documented_question(
      *rec, stripped("gauge pressure at depth of 7 m in a lake of water with density 1000 kg/m^3")));
}

// The size and content of "checks" decide which candidate slots survive.
TEST(DocumentedQuestion, ChecksDecideSlots) {
  Pack pack = docq_pack();
  Json q = parse(kHydrostatic);
  // No checks at all: the slots found stand.
  Json no_checks = q;
  // "checks" is the last member of kHydrostatic, so popping it leaves a question with no checks
  // key at all, and the slots found stand.
  no_checks.members().pop_back();
  auto rec = index_documented_question(pack, no_checks);
  ASSERT_TRUE(rec);
  EXPECT_TRUE(slot_of(*rec, "h"));
  // An empty check list keeps no slot: every input is fixed.
  Json empty = q;
  empty.set("checks", Json::array());
  rec = index_documented_question(pack, empty);
  ASSERT_TRUE(rec);
  EXPECT_FALSE(slot_of(*rec, "h"));
  EXPECT_FALSE(slot_of(*rec, "rho"));
  // With every input fixed, values are the si numbers as reals (12.0, 1000.0) rather than "12 m"
  // texts, and only the exact original wording matches.
  EXPECT_EQ(values_text(match_documented_question(*rec, rec->tokens)), R"({"h":12.0,"rho":1000.0,"g":9.80665})");
  EXPECT_FALSE(match_documented_question(
      *rec, stripped("gauge pressure at a depth of 7 m in a lake of water with density 1000 kg/m^3")));
  // A check that writes another value in two places confirms nothing.
  Json two = q;
  // This check differs from the question at two tokens, 13 for 12 and "pond" for "lake", so it
  // cannot show which token carries h.
  two.set("checks", parse(R"([{"q": "gauge pressure at a depth of 13 m in a pond of water with density 1000 kg/m^3",
                               "inputs": {"h": {"si": 13}, "rho": {"si": 1000}, "g": {"si": 9.80665}}}])"));
  rec = index_documented_question(pack, two);
  EXPECT_FALSE(slot_of(*rec, "h"));
  // A check that changes the depth token while its inputs change rho rejects
  // the depth slot for good, even though the next check would confirm it.
  Json wrong = q;
  Json checks = parse(R"([{"q": "gauge pressure at a depth of 13 m in a lake of water with density 1000 kg/m^3",
                           "inputs": {"h": {"si": 12}, "rho": {"si": 1013}, "g": {"si": 9.80665}}}])");
  for (const Json& c : q.find("checks")->items()) checks.push(c);
  wrong.set("checks", checks);
  rec = index_documented_question(pack, wrong);
  EXPECT_FALSE(slot_of(*rec, "h"));
  EXPECT_TRUE(slot_of(*rec, "rho"));
  // Only the first 32 checks count.
  Json late = q;
  // Thirty-two filler checks with a non-text "q" use up the budget, putting the real checks at
  // positions 32 and 33. Unlike the no-checks case, the slots are then not kept.
  Json filler = Json::array();
  for (int k = 0; k < 32; ++k) filler.push(parse(R"({"q": 5, "inputs": {}})"));
  for (const Json& c : q.find("checks")->items()) filler.push(c);
  late.set("checks", filler);
  rec = index_documented_question(pack, late);
  EXPECT_FALSE(slot_of(*rec, "h"));
  EXPECT_FALSE(slot_of(*rec, "rho"));
}

TEST(DocumentedQuestion, ProcedureSlotKinds) {
  Pack pack = docq_pack();
  // The key has no relation in this pack, and its inputs are plain texts and numbers rather than
  // si objects. Each check varies a single input.
  auto rec = index_documented_question(pack, parse(R"({
    "q": "Humidity ratio: T = 30 °C, RH = 50%, P = 101325 Pa", "outcome": "SOLVED", "key": "humidity_ratio",
    "inputs": {"T": "30 °C", "RH": 0.5, "P": "101325 Pa"},
    "checks": [
      {"q": "Humidity ratio: T = 31 °C, RH = 50%, P = 101325 Pa", "inputs": {"T": "31 °C", "RH": 0.5, "P": "101325 Pa"}},
      {"q": "Humidity ratio: T = 30 °C, RH = 60%, P = 101325 Pa", "inputs": {"T": "30 °C", "RH": 0.6, "P": "101325 Pa"}},
      {"q": "Humidity ratio: T = 30 °C, RH = 50%, P = 90000 Pa", "inputs": {"T": "30 °C", "RH": 0.5, "P": "90000 Pa"}}]})"));
  ASSERT_TRUE(rec);
  ASSERT_TRUE(slot_of(*rec, "T") && slot_of(*rec, "RH") && slot_of(*rec, "P"));
  // T keeps the unit text of its input "30 °C", degree sign included. RH, written "50%" and
  // documented as 0.5, becomes a PercentSlot.
  EXPECT_EQ(std::get<QuantityTextSlot>(slot_of(*rec, "T")->slot).unit, "\u00B0C");
  EXPECT_TRUE(std::holds_alternative<PercentSlot>(slot_of(*rec, "RH")->slot));
  EXPECT_EQ(std::get<QuantityTextSlot>(slot_of(*rec, "P")->slot).unit, "Pa");
  std::string marked;
  for (std::size_t k = 0; k < rec->tokens.size(); ++k) {
    if (rec->as_written[k]) marked += rec->tokens[k].raw + " ";
  }
  // The degree sign and "C" are separate tokens, and both must be repeated exactly, as must "Pa".
  EXPECT_EQ(marked, "\u00B0 C Pa ");
  // "45%" reads as 0.45, while "1e5 Pa" keeps its text as written.
  EXPECT_EQ(values_text(match_documented_question(*rec, stripped("Humidity ratio: T = 25 °C, RH = 45%, P = 1e5 Pa"))),
            R"({"T":"25 °C","RH":0.45,"P":"1e5 Pa"})");
  // "T" is a case-sensitive word: "t" does not agree with it.
  EXPECT_FALSE(match_documented_question(*rec, stripped("Humidity ratio: t = 25 °C, RH = 45%, P = 1e5 Pa")));
}

TEST(DocumentedQuestion, PinFinSlotsNeedUniqueReadableValues) {
  Pack pack = docq_pack();
  // The R"J( delimiter is needed because the text contains `)"` after "W/(m^2*K)", which would end
  // a plain raw string.
  auto rec = index_documented_question(pack, parse(R"J({
    "q": "Pin fin efficiency: h = 50 W/(m^2*K), k = 200 W/(m*K), D = 5 mm, L = 50 mm", "outcome": "SOLVED",
    "key": "pin_fin_efficiency", "inputs": {"h": "50 W/(m^2*K)", "k": "200 W/(m*K)", "D": "5 mm", "L": "50 mm"}})J"));
  ASSERT_TRUE(rec);
  EXPECT_FALSE(slot_of(*rec, "h"));  // its unit takes more tokens than are read
  EXPECT_FALSE(slot_of(*rec, "L"));  // "50" is written twice
  ASSERT_TRUE(slot_of(*rec, "k"));
  ASSERT_TRUE(slot_of(*rec, "D"));
  EXPECT_EQ(std::get<QuantityTextSlot>(slot_of(*rec, "k")->slot).unit, "W/(m*K)");
  EXPECT_EQ(std::get<QuantityTextSlot>(slot_of(*rec, "D")->slot).unit, "mm");
}

TEST(DocumentedQuestion, NegatedAndDeclined) {
  Pack pack = docq_pack();
  // The text says "slows down at 3" while the documented si is -3, so the slot is marked negate
  // and flips the sign of whatever number stands in its place.
  auto rec = index_documented_question(pack, parse(R"({
    "q": "A car slows down at 3 m/s^2.", "outcome": "SOLVED", "key": "deceleration",
    "inputs": {"a": {"si": -3}}})"));
  ASSERT_TRUE(rec);
  ASSERT_TRUE(slot_of(*rec, "a"));
  EXPECT_TRUE(std::get<QuantityTextSlot>(slot_of(*rec, "a")->slot).negate);
  EXPECT_EQ(values_text(match_documented_question(*rec, stripped("A car slows down at 3 m/s^2."))),
            R"({"a":"-3 m/s^2"})");
  EXPECT_EQ(values_text(match_documented_question(*rec, stripped("A car slows down at -3 m/s^2."))),
            R"({"a":"3 m/s^2"})");
  // A temperature difference takes no offset; a dimensionless input takes
  // the number as written, whatever follows it.
  rec = index_documented_question(pack, parse(R"({
    "q": "rise of 5 °C over 4 m", "outcome": "SOLVED", "key": "deceleration",
    "inputs": {"dT": {"si": 5}, "n": {"si": 4}}})"));
  ASSERT_TRUE(rec);
  EXPECT_EQ(std::get<QuantityTextSlot>(slot_of(*rec, "dT")->slot).unit, "\u00B0C");
  EXPECT_EQ(std::get<QuantityTextSlot>(slot_of(*rec, "n")->slot).unit, "");

  // Declined: no text, no key or inputs, a fixed formula input without "si".
  EXPECT_FALSE(index_documented_question(pack, parse(R"({"q": 3, "outcome": "SOLVED"})")));
  EXPECT_FALSE(index_documented_question(pack, parse(R"({"q": "x", "outcome": "SOLVED", "inputs": {}})")));
  EXPECT_FALSE(index_documented_question(pack, parse(R"({"q": "x", "outcome": "SOLVED", "key": "k"})")));
  // "quickly" leaves no number to slot for a, so a is fixed, and its si "x" is not a number.
  EXPECT_FALSE(index_documented_question(pack, parse(R"({
    "q": "A car slows down quickly.", "outcome": "SOLVED", "key": "deceleration", "inputs": {"a": {"si": "x"}}})")));

  // An unanswered question keeps its tokens only.
  rec = index_documented_question(pack, parse(R"({"q": "Colebrook friction factor: Re = 100000", "outcome":
    "NEEDS_INPUT", "key": "colebrook_friction_factor", "inputs": {"Re": 100000}})"));
  // A NEEDS_INPUT record drops its key and inputs, so matching compares tokens only and a
  // different Re fails.
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->outcome, vo::Outcome::NeedsInput);
  EXPECT_EQ(rec->key, "");
  EXPECT_TRUE(rec->inputs.empty());
  EXPECT_TRUE(match_documented_question(*rec, stripped("Colebrook friction factor: Re = 100000")));
  EXPECT_FALSE(match_documented_question(*rec, stripped("Colebrook friction factor: Re = 200000")));
}

TEST(DocumentedQuestion, ListSlots) {
  Pack pack = docq_pack();
  auto rec = index_documented_question(pack, parse(R"({
    "q": "Spread of [3, 4, 5] and (1, 2) with weights [[1, 2], [3, 4]]", "outcome": "SOLVED", "key": "spread",
    "inputs": {"first": 4, "pair": "1, 2", "w": [[1, 2], [3, 4]]}})"));
  ASSERT_TRUE(rec);
  ASSERT_TRUE(slot_of(*rec, "first") && slot_of(*rec, "pair") && slot_of(*rec, "w"));
  // "first" is the element at index 1 of [3, 4, 5], read as an integer. "pair" matches the inner
  // text of (1, 2) without brackets, and w is the whole nested list.
  const auto& elem = std::get<ListElementSlot>(slot_of(*rec, "first")->slot);
  EXPECT_EQ(elem.index, 1u);
  EXPECT_TRUE(elem.integer);
  EXPECT_FALSE(std::get<ListTextSlot>(slot_of(*rec, "pair")->slot).bracketed);
  EXPECT_TRUE(std::holds_alternative<ListValueSlot>(slot_of(*rec, "w")->slot));
  EXPECT_EQ(values_text(match_documented_question(*rec, stripped("Spread of [3, 9, 5] and (7, 8) with weights [[0, 0], [1, 1]]"))),
            R"({"first":9,"pair":"7, 8","w":[[0,0],[1,1]]})");
  // The other elements of a list with an element slot must stay as written
  // (within 1e-9); a list of another length or depth does not match.
  EXPECT_TRUE(match_documented_question(*rec, stripped("Spread of [3.0, 9, 5] and (7, 8) with weights [[0, 0], [1, 1]]")));
  EXPECT_FALSE(match_documented_question(*rec, stripped("Spread of [3.1, 9, 5] and (7, 8) with weights [[0, 0], [1, 1]]")));
  EXPECT_FALSE(match_documented_question(*rec, stripped("Spread of [3, 9, 5, 6] and (7, 8) with weights [[0, 0], [1, 1]]")));
  // 9.5 fails because the element slot was found as an integer.
  EXPECT_FALSE(match_documented_question(*rec, stripped("Spread of [3, 9.5, 5] and (7, 8) with weights [[0, 0], [1, 1]]")));
  // A flat list where the nested one stood changes the depth, so it does not match.
  EXPECT_FALSE(match_documented_question(*rec, stripped("Spread of [3, 9, 5] and (7, 8) with weights [0, 1]")));
}

TEST(MatchDocumentedQuestion, SlotValueReading) {
  // Hand-made records: one slot at the only token.
  auto one = [](ValueSlot slot, const std::string& doc) {
    IndexedQuestion r;
    r.tokens = tokenize(doc);
    r.as_written.assign(r.tokens.size(), 0);
    r.outcome = vo::Outcome::Solved;
    r.key = std::string("k");
    r.inputs.emplace_back("x", SlotInput{slot, 0});
    return r;
  };
  struct C {
    ValueSlot slot;
    std::string doc;
    std::string q;
    std::string expect;
  };
  // An integer PlainNumberSlot accepts 3.0 as 3 but rejects 3.5 and 1e16. PercentSlot divides by
  // 100 and turns an overflowing 1e999 into null rather than failing. A negating QuantityTextSlot
  // flips the written sign, and "+3" counts as positive. ConvertedNumberSlot scales by its unit (3
  // km gives 3000.0), and an unreadable unit matches nothing. A bracketed ListTextSlot reprints
  // (1, 2) as [1, 2] but rejects a nested list.
  const std::vector<C> cases = {
      {PlainNumberSlot{true}, "2", "3", R"({"x":3})"},
      {PlainNumberSlot{true}, "2", "3.0", R"({"x":3})"},
      {PlainNumberSlot{true}, "2", "3.5", "no match"},
      {PlainNumberSlot{true}, "2", "1e16", "no match"},
      {PlainNumberSlot{false}, "2", "3", R"({"x":3.0})"},
      {PlainNumberSlot{false}, "2", "1e999", "no match"},
      {PercentSlot{}, "2", "45", R"({"x":0.45})"},
      {PercentSlot{}, "2", "1e999", R"({"x":null})"},
      {QuantityTextSlot{"m/s^2", true}, "2", "3", R"({"x":"-3 m/s^2"})"},
      {QuantityTextSlot{"m/s^2", true}, "2", "-3", R"({"x":"3 m/s^2"})"},
      {QuantityTextSlot{"m/s^2", true}, "2", "+3", R"({"x":"-3 m/s^2"})"},
      {QuantityTextSlot{"", false}, "2", "3.50", R"({"x":"3.50"})"},
      {ConvertedNumberSlot{"km"}, "2", "3", R"({"x":3000.0})"},
      {ConvertedNumberSlot{"nonsense"}, "2", "3", "no match"},
      {ListTextSlot{false}, "[3, 4]", "(1, 2)", R"({"x":"1, 2"})"},
      {ListTextSlot{true}, "[3, 4]", "(1, 2)", R"({"x":"[1, 2]"})"},
      {ListTextSlot{true}, "[3, 4]", "[[1, 2]]", "no match"},
      {ListValueSlot{}, "[3, 4]", "[5,6,7]", R"({"x":[5,6,7]})"},
      {PlainNumberSlot{false}, "2", "x", "no match"},  // another kind
  };
  for (const C& c : cases) {
    IndexedQuestion r = one(c.slot, c.doc);
    EXPECT_EQ(values_text(match_documented_question(r, tokenize(c.q))), c.expect) << c.doc << " / " << c.q;
  }
}

// A record with no inputs matches token by token. "AT" may change case, but the single letter "T"
// may not. "12.0" differs from "12", and "[1, 2]" agrees with "[1,2]". Only "mm" is flagged
// as_written, so "MM" fails.
TEST(MatchDocumentedQuestion, PlainPositions) {
  IndexedQuestion r;
  r.tokens = tokenize("Water at T [1,2] 12 mm");
  r.as_written = {0, 0, 0, 0, 0, 1};
  r.outcome = vo::Outcome::Solved;
  EXPECT_TRUE(match_documented_question(r, tokenize("water AT T [1, 2] 12 mm")));
  EXPECT_FALSE(match_documented_question(r, tokenize("water at t [1,2] 12 mm")));
  EXPECT_FALSE(match_documented_question(r, tokenize("water at T [1,2] 12.0 mm")));
  EXPECT_FALSE(match_documented_question(r, tokenize("water at T [1,2] 12 MM")));
}

// Reals keep a decimal point (3.0) while integers do not, and NaN becomes null.
// without_white_space also removes the no-break space U+00A0.
TEST(DocumentedValueJson, Kinds) {
  EXPECT_EQ(documented_value_json(InputValue::real(0.5)).dump(), "0.5");
  EXPECT_EQ(documented_value_json(InputValue::real(3.0)).dump(), "3.0");
  EXPECT_EQ(documented_value_json(InputValue::integer(7)).dump(), "7");
  EXPECT_EQ(documented_value_json(InputValue::real(std::nan(""))).dump(), "null");
  EXPECT_EQ(documented_value_json(InputValue::text("25 \u00B0C")).dump(), "\"25 \u00B0C\"");
  EXPECT_EQ(documented_value_json(InputValue::json(*parse_value_text("[1, 2]"))).dump(), "[1,2]");
  EXPECT_EQ(without_white_space(" [1,\u00A0 2] "), "[1,2]");
}

// Numbers agree within a small tolerance (0.5000004 does, 0.501 does not). A bracketed list text
// equals its inner text, but a number never equals a text. With the last argument true, objects
// compare by "si" with extra members ignored, and bare numbers fail. Member order never matters,
// and null differs from false.
TEST(CheckValuesEqual, Table) {
  auto num = [](const char* t) { return Json::number_text(t); };
  EXPECT_TRUE(check_values_equal(num("0.5"), num("0.5000004"), false));
  EXPECT_FALSE(check_values_equal(num("0.5"), num("0.501"), false));
  EXPECT_TRUE(check_values_equal(Json("[1, 2]"), Json("1, 2"), false));
  EXPECT_FALSE(check_values_equal(num("1"), Json("1"), false));
  EXPECT_TRUE(check_values_equal(Json("31 \u00B0C"), Json("31 \u00B0C"), false));
  EXPECT_FALSE(check_values_equal(Json("31 \u00B0C"), Json("31.1 \u00B0C"), false));
  EXPECT_TRUE(check_values_equal(Json("[1, 2]"), *parse_value_text("[1, 2]"), false));
  EXPECT_TRUE(check_values_equal(parse(R"({"si": 12})"), parse(R"({"si": 12.000001, "unit": "m"})"), true));
  EXPECT_FALSE(check_values_equal(num("12"), num("12"), true));
  EXPECT_TRUE(check_values_equal(parse(R"({"a": 1, "b": true})"), parse(R"({"b": true, "a": 1})"), false));
  EXPECT_FALSE(check_values_equal(Json(), Json(false), false));
}

// The installed pack, when its document is there.
const Pack* installed() { return test::installed_pack(); }

// Joins raw tokens with trailing spaces for failure messages.
std::string joined(const std::vector<Token>& t) {
  std::string s;
  for (const Token& k : t) s += k.raw + " ";
  return s;
}

// Every documented question is read, matches its own wording and yields its
// documented inputs.
TEST(InstalledQuestions, MatchThemselves) {
  const Pack* pack = installed();
  ASSERT_NE(pack, nullptr) << "the installed model's pack does not load";
  std::size_t read = 0;
  // Each form is one documented question; every form is expected to carry a text "q".
  const Json questions = pack->forms.root().to_json();
  for (const Json& f : questions.items()) {
    const std::string q = f.find("q")->text();
    auto rec = index_documented_question(*pack, f);
    ASSERT_TRUE(rec) << q;
    ++read;
    // Every question, whatever its outcome, must match its own tokens; only solved ones go on to
    // compare values.
    auto values = match_documented_question(*rec, rec->tokens);
    ASSERT_TRUE(values) << q;
    if (rec->outcome != vo::Outcome::Solved) continue;
    const Relation* rel = find_capability(pack->relations, rec->key);
    const Json& inputs = *f.find("inputs");
    for (const auto& [name, value] : *values) {
      const Json* documented = inputs.find(name);
      ASSERT_TRUE(documented) << q;
      // Without a relation the key names a procedure, so each value is compared as JSON against
      // the documented input.
      if (!rel) {
        EXPECT_TRUE(check_values_equal(documented_value_json(value), *documented, false)) << q << " / " << name;
        continue;
      }
      // A formula input read from the text: converted as the checks do.
      double si = 0;
      // A text value such as "30 °C" is tokenized again. Its first number is scaled by the unit
      // and shifted by the offset unless the kind is a difference. If the unit cannot be read, si
      // stays the raw number.
      if (value.kind() == InputValue::TextKind) {
        auto vt = tokenize(std::get<std::string>(value.value));
        ASSERT_FALSE(vt.empty());
        si = vt[0].number;
        const Kind* kind = pack->find_kind(rel->find_symbol(name)->kind);
        ASSERT_TRUE(kind);
        if (auto u = read_unit_tokens(vt, 0)) {
          si = kind->difference ? u->unit.scale * si : u->unit.scale * si + u->unit.offset;
        }
      } else {
        si = std::get<double>(value.value);
      }
      EXPECT_TRUE(numbers_close(si, *documented->find("si")->as_f64(), 1e-6)) << q << " / " << name;
    }
  }
  // Checks that every form was indexed and counted, none skipped.
  EXPECT_EQ(read, pack->forms.root().size());
}

// Every input that a formula question states is a value slot, except those
// whose unit takes more tokens than a unit reading covers.
TEST(InstalledQuestions, StatedFormulaInputsAreSlots) {
  const Pack* pack = installed();
  ASSERT_NE(pack, nullptr) << "the installed model's pack does not load";
  const Json questions = pack->forms.root().to_json();
  for (const Json& f : questions.items()) {
    const std::string key = json_string(f, "key");
    if (!find_capability(pack->relations, key)) continue;
    auto rec = index_documented_question(*pack, f);
    ASSERT_TRUE(rec);
    for (const auto& [name, v] : f.find("inputs")->members()) {
      if (json_string(v, "source") != "given") continue;
      // Only inputs marked "given" are checked. An input with no "unit" counts zero unit tokens
      // and so must always be a slot.
      const std::size_t unit_tokens = tokenize(json_string(v, "unit")).size();
      const SlotInput* slot = slot_of(*rec, name);
      if (unit_tokens <= kMaxUnitTokens) {
        EXPECT_TRUE(slot) << f.find("q")->text() << " / " << name;
      }
    }
  }
}

// No answered question matches the wording of another answered question
// with other inputs; a refused question written like a solved one may match
// it (the solve then refuses the value).
TEST(InstalledQuestions, NoCrossMatchesBetweenAnsweredQuestions) {
  const Pack* pack = installed();
  ASSERT_NE(pack, nullptr) << "the installed model's pack does not load";
  // Matches every ordered pair of indexed questions, qs[a]'s record against qs[b]'s tokens. A
  // match is allowed only when qs[b] is neither solved nor waiting for input.
  auto ix = search_index(*pack);
  const auto& qs = ix->questions;
  for (std::size_t a = 0; a < qs.size(); ++a) {
    for (std::size_t b = 0; b < qs.size(); ++b) {
      if (a == b) continue;
      auto m = match_documented_question(qs[a], qs[b].tokens);
      if (!m) continue;
      EXPECT_NE(qs[b].outcome, vo::Outcome::Solved) << joined(qs[a].tokens) << " matches " << joined(qs[b].tokens);
      EXPECT_NE(qs[b].outcome, vo::Outcome::NeedsInput) << joined(qs[a].tokens) << " matches " << joined(qs[b].tokens);
    }
  }
}

}  // namespace
}  // namespace vo
