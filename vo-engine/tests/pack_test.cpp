/*
 * Tests load_pack, which reads a pack document of kinds, labels, relations and procedures into a
 * vo::Pack. The fixture pack checks the records that are read, including fallbacks for missing or
 * odd members. Small documents built with with_relation and relation check default values, symbol
 * ranges, procedure input limits and the exact text of the first fault met. Further tests check
 * that a long relation list keeps its order and first fault, that find_capability looks items up
 * by key, and the readers of number texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.hpp"
#include "vo/engine/pack.hpp"

using vo::load_pack;

namespace {

// A document with one kind "length" and the given relation object.
std::string with_relation(const std::string& relation) {
  // The kind length has exponent 1 in dimension slot 1, so a symbol can use it. The relation text
  // is spliced in as the only element of relations.
  return R"({"kinds":{"length":{"dim":["0","1"],"unit":"m"}},"relations":[)" + relation + "]}";
}

// A relation "r" with symbol x and the given extra members / symbol object.
std::string relation(const std::string& symbol_x, const std::string& extra = "") {
  // Builds relation r with one symbol x, one form for x and residual terms, each a minimal
  // expression node. Only the symbol object or the extra members can then make loading fail. extra
  // is pasted after the last member, so it must begin with a comma.
  return R"({"key":"r","symbols":{"x":)" + symbol_x +
         R"(},"order":["x"],"forms":{"x":[{"form":{"n":1},"terms":[{"n":1}],"bounded_terms":[{"n":1}]}]},)"
         R"("residual_terms":[{"s":"x"}],"residual_bounded":[{"s":"x"}])" +
         extra + "}";
}

}  // namespace

TEST(PackLoad, FixtureRecords) {
  const vo::Pack& p = vo_test::fixture_pack();
  EXPECT_EQ(p.model, "fixture");
  EXPECT_EQ(p.distribution, "fixture-velmor");
  EXPECT_EQ(p.version, "0.0.1");
  EXPECT_EQ(p.kinds.size(), 10u);
  // The pack as a whole is not marked native, although its one procedure is.
  EXPECT_FALSE(p.native);

  const vo::Kind* acc = p.find_kind("acceleration");
  ASSERT_TRUE(acc);
  EXPECT_EQ(acc->unit, "m/s^2");
  // Acceleration's exponents are 1 in slot 1 and -2 in slot 2; exponents are rationals, not
  // integers.
  EXPECT_EQ(acc->dim.exponents[1], (vo::Rational{1, 1}));
  EXPECT_EQ(acc->dim.exponents[2], (vo::Rational{-2, 1}));
  EXPECT_FALSE(acc->difference);
  EXPECT_TRUE(p.find_kind("temperature_difference")->difference);
  // "dim" missing: all exponents zero.
  EXPECT_TRUE(p.find_kind("count_ratio")->dim.is_dimensionless());

  // Labels: a value of three elements is skipped; a non-text element is "".
  EXPECT_EQ(p.labels.size(), 4u);
  EXPECT_EQ(p.labels.count("three"), 0u);
  // The odd label has a non-text kind element, which reads as the empty kind, while its role text
  // is kept.
  EXPECT_EQ(p.labels.at("odd").kind, "");
  EXPECT_EQ(p.labels.at("odd").role, "x");
  EXPECT_EQ(p.labels.at("depth").role, "depth");

  // The five relations are stored in document order; the checks below rely on their indices.
  ASSERT_EQ(p.relations.size(), 5u);
  const vo::Relation& hyd = p.relations[0];
  EXPECT_EQ(hyd.key, "hydrostatic_gauge_pressure");
  ASSERT_EQ(hyd.symbols.size(), 4u);
  EXPECT_EQ(hyd.symbols[0].name, "P");
  EXPECT_EQ(hyd.symbols[1].role, "plain");  // "" becomes plain
  EXPECT_EQ(hyd.symbols[1].sign, "positive");
  const vo::Symbol& g = hyd.symbols[2];
  ASSERT_TRUE(g.default_value);
  // A default carries its number, its unit, an assumption text and the tags under which it does
  // not apply.
  EXPECT_EQ(g.default_value->value, 9.80665);
  EXPECT_EQ(g.default_value->unit, "m/s^2");
  EXPECT_EQ(*g.default_value->assumption, "standard gravity g = 9.80665 m/s^2 near Earth's surface");
  EXPECT_EQ(g.default_value->unless, std::vector<std::string>{"non_earth"});
  EXPECT_FALSE(hyd.symbols[3].default_value);  // null default
  EXPECT_EQ(hyd.requires_tags, std::vector<std::string>{"hydrostatic"});
  EXPECT_EQ(hyd.excludes, std::vector<std::string>{"moving_fluid"});
  EXPECT_TRUE(hyd.dimensions_consistent);
  EXPECT_EQ(hyd.forms.at("P").size(), 1u);
  EXPECT_EQ(hyd.residual_terms.size(), 2u);
  EXPECT_EQ(p.relations[2].forms.at("v0").size(), 0u);  // an empty list of forms
  EXPECT_EQ(p.relations[2].forms.at("t").size(), 2u);
  EXPECT_EQ(p.relations[3].symbols[0].sign, "any");  // missing sign
  EXPECT_EQ(p.relations[3].symbols[0].role, "plain");

  ASSERT_EQ(p.procedures.size(), 1u);
  const vo::Procedure& proc = p.procedures[0];
  EXPECT_TRUE(proc.native);
  EXPECT_EQ(proc.primary, "Nu");
  ASSERT_EQ(proc.inputs.size(), 3u);
  // A limit keeps both the number and the text as written, so 5 stays "5" and 10000000.0 keeps its
  // written form.
  EXPECT_EQ(proc.inputs[0].min->value, 5.0);
  EXPECT_EQ(proc.inputs[0].min->text, "5");
  EXPECT_EQ(proc.inputs[0].max->text, "10000000.0");  // written 10000000.0
  EXPECT_TRUE(proc.inputs[0].required);
  EXPECT_EQ(proc.inputs[1].min->text, "5.0");
  EXPECT_FALSE(proc.inputs[1].max_length);  // written 4.0
  EXPECT_EQ(proc.inputs[1].min_length, 2u);
  EXPECT_FALSE(proc.inputs[1].required);
  EXPECT_EQ(proc.inputs[2].choices, (std::vector<std::string>{"air", "water"}));
  EXPECT_FALSE(proc.outputs[0].expr);
  EXPECT_EQ(proc.outputs[1].kind, "heat_transfer_coefficient");
  EXPECT_EQ(proc.structured_example, "solve('churchill_bernstein_cylinder', Re=10000, Pr=0.7)");

  // terms and forms are kept as JSON documents and are not converted into records.
  EXPECT_TRUE(p.terms.root().is_object());
  ASSERT_EQ(p.forms.root().size(), 1u);
  EXPECT_EQ(p.forms.root().items()[0].find("outcome")->text(), "SOLVED");
}

TEST(PackLoad, MissingDescriptiveMembersFallBack) {
  // Only kinds and relations are required, and both may be empty. Other missing members leave
  // empty lists, an empty model and null terms.
  auto r = load_pack(R"({"kinds":{},"relations":[]})");
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->relations.empty());
  EXPECT_TRUE(r->procedures.empty());
  EXPECT_TRUE(r->labels.empty());
  EXPECT_EQ(r->model, "");
  EXPECT_TRUE(r->terms.root().is_null());
  EXPECT_TRUE(r->forms.root().items().empty());

  // "dim" of numbers counts as empty; a ninth entry is ignored; other
  // members of other types fall back.
  r = load_pack(R"({"kinds":{"k":{"dim":[1,2]},"m":{"dim":["0","1","0","0","0","0","0","0","x"]}},)"
                R"("relations":[],"model":5,"terms":[1],"forms":{},"skipped":"anything"})");
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->find_kind("k")->dim.is_dimensionless());
  // Only eight dimension slots are read, so the ninth entry "x" never fails. A model that is a
  // number falls back to empty.
  EXPECT_EQ(r->find_kind("m")->dim.exponents[1], (vo::Rational{1, 1}));
  EXPECT_EQ(r->model, "");
  EXPECT_TRUE(r->terms.root().is_array());  // stored whatever its type
}

TEST(PackLoad, DefaultValues) {
  struct Case {
    const char* value;
    double expected;
  };
  // A default value may be a number or a text. A text is trimmed and may carry a sign or an
  // exponent, -0 compares equal to zero, and 1e-400 underflows to 0.
  const Case cases[] = {{R"(" 2.5 ")", 2.5}, {R"("1e3")", 1000.0}, {"9.80665", 9.80665}, {"-0", -0.0},
                        {R"("+4")", 4.0}, {"1e-400", 0.0}};
  for (const auto& c : cases) {
    // Each case builds symbol x of kind length, with the case text as the value of its default.
    auto r = load_pack(with_relation(relation(std::string(R"({"kind":"length","default":{"value":)") + c.value + "}}")));
    ASSERT_TRUE(r) << c.value << ": " << r.error();
    EXPECT_EQ(r->relations[0].symbols[0].default_value->value, c.expected) << c.value;
  }
  // The text nan is accepted and gives a NaN default.
  auto r = load_pack(with_relation(relation(R"({"kind":"length","default":{"value":"nan"}})")));
  ASSERT_TRUE(r);
  EXPECT_TRUE(std::isnan(r->relations[0].symbols[0].default_value->value));
  // A default that is no object is no default.
  r = load_pack(with_relation(relation(R"({"kind":"length","default":"3 m"})")));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->relations[0].symbols[0].default_value);
}

TEST(PackLoad, FirstFaultTexts) {
  struct Case {
    std::string doc;
    std::string error;
  };
  const std::string good_form = R"({"form":{"n":1},"terms":[],"bounded_terms":[]})";
  // Each document must fail with exactly this text. Kinds are checked first, and a kinds member
  // that is not an object counts as none. Most relation faults carry the key r. A blank or
  // comma-decimal default fails with the number reader's own message and no key. Names of symbol
  // members and signs are case-sensitive. A sign that is not text appears as True, ['positive'] or
  // {'is': 'positive'}. The good_form case still fails because the residual lists are missing.
  // Procedure input faults name the procedure and the input, and expression nodes must be objects
  // of a known shape.
  const Case cases[] = {
      {"{}", "no kinds"},
      {"[]", "no kinds"},
      {R"({"kinds":[]})", "no kinds"},
      {R"({"kinds":{}})", "no relations"},
      {R"({"kinds":{"speed":{"dim":["0","x"]}},"relations":[]})", "bad dimension of speed"},
      // The kind fault is met before the relation fault.
      {R"({"kinds":{"speed":{"dim":["1/0"]}},"relations":[{}]})", "bad dimension of speed"},
      {with_relation("{}"), "no symbols"},
      {with_relation(relation(R"({"default":{"unit":"m"}})")), "r: bad default"},
      {with_relation(relation(R"({"default":{"value":true}})")), "r: bad default"},
      {with_relation(relation(R"({"default":{"value":"  "}})")), "cannot parse float from empty string"},
      {with_relation(relation(R"({"default":{"value":"2,5"}})")), "invalid float literal"},
      // A default beyond the float range is refused, never read as 0.
      {with_relation(relation(R"({"default":{"value":1e400}})")), "r: the default of x is out of range"},
      {with_relation(relation(R"({"default":{"value":"-1e400"}})")), "r: the default of x is out of range"},
      // A name in the order with no symbol entry.
      {with_relation(R"({"key":"r","symbols":{"x":{}},"order":["x","zz"],"forms":{}})"),
       "r: the order names zz, which is not among its symbols"},
      {with_relation(R"({"symbols":{},"forms":[]})"), "no forms"},
      {with_relation(R"({"symbols":{},"forms":{"h":{}}})"), "bad forms"},
      {with_relation(R"({"symbols":{},"forms":{"h":[{}]}})"), "an expression node must be an object"},
      {with_relation(R"({"symbols":{},"forms":{"h":[{"form":{"n":"2"}}]}})"), "bad number"},
      {with_relation(R"({"symbols":{},"forms":{"h":[{"form":{"n":1}}]}})"), "expected a list"},
      {with_relation(R"({"symbols":{},"forms":{"h":[{"form":{"n":1},"terms":[],"bounded_terms":[],"alt":{"f":"sqrt","a":[]}}]}})"),
       "unsupported function sqrt"},
      {with_relation(R"({"symbols":{},"forms":{"h":[)" + good_form + R"(]}})"), "expected a list"},
      {with_relation(R"({"symbols":{},"forms":{},"residual_terms":[],"residual_bounded":{}})"), "expected a list"},
      // A sign or a limit this engine does not know would leave the symbol
      // unbounded: the pack is refused.
      {with_relation(relation(R"({"sign":"fraction"})")),
       "r: the sign 'fraction' of x is not one this engine knows (positive, nonnegative or any)"},
      {with_relation(relation(R"({"sign":"Positive"})")),
       "r: the sign 'Positive' of x is not one this engine knows (positive, nonnegative or any)"},
      // A sign of another type, a misspelled range member or a percent mark
      // that is not true or false would as well: each is refused, not read
      // as "any", ignored or read as false.
      {with_relation(relation(R"({"sign":1})")),
       "r: the sign 1 of x is not one this engine knows (positive, nonnegative or any)"},
      {with_relation(relation(R"({"sign":true})")),
       "r: the sign True of x is not one this engine knows (positive, nonnegative or any)"},
      {with_relation(relation(R"({"sign":["positive"]})")),
       "r: the sign ['positive'] of x is not one this engine knows (positive, nonnegative or any)"},
      {with_relation(relation(R"({"sign":{"is":"positive"}})")),
       "r: the sign {'is': 'positive'} of x is not one this engine knows (positive, nonnegative or any)"},
      {with_relation(relation(R"({"sign":"positive","limit":{"max":1}})")),
       "r: the member 'limit' of x is not one this engine knows "
       "(kind, role, sign, desc, default, limits or percent)"},
      {with_relation(relation(R"({"sign":"positive","Limits":{"max":1}})")),
       "r: the member 'Limits' of x is not one this engine knows "
       "(kind, role, sign, desc, default, limits or percent)"},
      {with_relation(relation(R"({"sign":"positive","max":1})")),
       "r: the member 'max' of x is not one this engine knows "
       "(kind, role, sign, desc, default, limits or percent)"},
      {with_relation(relation(R"({"sign":"positive","limits":{"max":1},"percent":"yes"})")),
       "r: the percent mark 'yes' of x is not one this engine knows (true or false)"},
      {with_relation(relation(R"({"sign":"positive","limits":{"max":1},"percent":1})")),
       "r: the percent mark 1 of x is not one this engine knows (true or false)"},
      {with_relation(relation(R"({"sign":"positive","limits":{"max":1,"step":0.1}})")),
       "r: the limits of x: 'step' is not a limit this engine knows (min, max, above, below or reason)"},
      {with_relation(relation(R"({"sign":"positive","limits":[1]})")), "r: the limits of x are not an object"},
      {with_relation(relation(R"({"limits":{"max":"1"}})")), "r: the limits of x: 'max' is not a finite number"},
      {with_relation(relation(R"({"limits":{"min":1e400}})")), "r: the limits of x: 'min' is not a finite number"},
      {with_relation(relation(R"({"limits":{"reason":7}})")), "r: the limits of x: 'reason' is not a text"},
      {with_relation(relation(R"({"limits":{"min":0,"above":1}})")),
       "r: the limits of x: 'above' bounds the same side as another limit"},
      // Ranges that hold no value.
      {with_relation(relation(R"({"limits":{"min":2,"max":1}})")), "r: the limits of x leave no value"},
      {with_relation(relation(R"({"limits":{"above":1,"max":1}})")), "r: the limits of x leave no value"},
      {with_relation(relation(R"({"sign":"positive","limits":{"max":0}})")), "r: the limits of x leave no value"},
      {with_relation(relation(R"({"sign":"nonnegative","limits":{"below":0}})")), "r: the limits of x leave no value"},
      // A procedure input's percent mark that is not true or false, or a
      // member of a name the engine does not know, is refused with the
      // procedure and the input named, as a relation symbol's is.
      {R"({"kinds":{},"relations":[],"procedures":[{"key":"p","inputs":[{"symbol":"RH","percent":"yes"}]}]})",
       "p: the input RH: the percent mark 'yes' is not one this engine knows (true or false)"},
      {R"({"kinds":{},"relations":[],"procedures":[{"key":"p","inputs":[{"symbol":"RH","percent":1}]}]})",
       "p: the input RH: the percent mark 1 is not one this engine knows (true or false)"},
      {R"({"kinds":{},"relations":[],"procedures":[{"key":"p","inputs":[{"symbol":"RH","percnt":true}]}]})",
       "p: the input RH: the member 'percnt' is not one this engine knows (symbol, type, kind, meaning, required, "
       "choices, min, max, min_length, max_length or percent)"},
      // A procedure input's limit that is no finite number is refused as a
      // relation symbol's is, not dropped.
      {R"({"kinds":{},"relations":[],"procedures":[{"key":"p","inputs":[{"symbol":"eta","max":"1"}]}]})",
       "p: the input eta: 'max' is not a finite number"},
      {R"({"kinds":{},"relations":[],"procedures":[{"key":"p","inputs":[{"symbol":"eta","min":"0"}]}]})",
       "p: the input eta: 'min' is not a finite number"},
      {R"({"kinds":{},"relations":[],"procedures":[{"key":"p","inputs":[{"symbol":"eta","max":1e400}]}]})",
       "p: the input eta: 'max' is not a finite number"},
      {R"({"kinds":{},"relations":[],"procedures":[{"key":"p","inputs":[{"symbol":"eta","min":true}]}]})",
       "p: the input eta: 'min' is not a finite number"},
      {R"({"kinds":{},"relations":[],"procedures":[{"outputs":[{"expr":"x"}]}]})",
       "an expression node must be an object"},
      {R"({"kinds":{},"relations":[],"procedures":[{"conditions":[{"text":"t"}]}]})",
       "an expression node must be an object"},
      {R"({"kinds":{},"relations":[],"procedures":[{"equations":[{"lhs":{"n":1},"rhs":{"q":5}}]}]})",
       "unknown expression node"},
  };
  // Each case must both fail and give exactly the expected text.
  for (const auto& c : cases) {
    auto r = load_pack(c.doc);
    EXPECT_FALSE(r) << c.doc;
    EXPECT_EQ(r.error(), c.error) << c.doc;
  }
}

// Long relation lists are read on several threads; the pack keeps the list's
// order, and of several faulty relations the first in the list names the
// fault, wherever the faults are.
TEST(PackLoad, ManyRelationsKeepOrderAndTheFirstFault) {
  // Renames the relation's key to r plus the number; the nine replaced characters are exactly
  // "key":"r".
  auto numbered = [](int i, const std::string& symbol_x) {
    std::string r = relation(symbol_x);
    return r.replace(r.find(R"("key":"r")"), 9, "\"key\":\"r" + std::to_string(i) + "\"");
  };
  // Builds 40 relations. Those whose indices are in faulty get a default without a value, which is
  // the "bad default" fault; the rest get kind length.
  auto document = [&](const std::vector<int>& faulty) {
    std::string list;
    for (int i = 0; i < 40; ++i) {
      const bool bad = std::find(faulty.begin(), faulty.end(), i) != faulty.end();
      if (i > 0) list += ",";
      list += numbered(i, bad ? R"({"default":{"unit":"m"}})" : R"({"kind":"length"})");
    }
    return R"({"kinds":{"length":{"dim":["0","1"],"unit":"m"}},"relations":[)" + list + "]}";
  };

  auto all = load_pack(document({}));
  ASSERT_TRUE(all) << all.error();
  ASSERT_EQ(all->relations.size(), 40u);
  // The keys come back in list order, r0 through r39.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(all->relations[static_cast<std::size_t>(i)].key, "r" + std::to_string(i));

  // The expected fault is always the one of the lowest faulty index, however the indices are
  // listed: {38, 2, 20} names r2.
  const std::vector<std::pair<std::vector<int>, std::string>> cases = {
      {{0}, "r0: bad default"},
      {{39}, "r39: bad default"},
      {{7, 31}, "r7: bad default"},
      {{38, 2, 20}, "r2: bad default"},
  };
  for (const auto& [faulty, error] : cases) {
    // Each document is loaded five times, and every load must give the same text.
    for (int round = 0; round < 5; ++round) {
      auto r = load_pack(document(faulty));
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error(), error);
    }
  }
}

TEST(PackLoad, JsonErrorsCarryTheirPosition) {
  auto r = load_pack("{\n  \"kinds\": [1,,]\n}");
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find(" at line 2 column "), std::string::npos) << r.error();
  r = load_pack("");
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error().empty());
}

// A symbol's range: its sign with the limits beside it, each limit's text as
// a procedure input's limit has it, and the requirement the messages state.
TEST(PackLoad, SymbolRanges) {
  struct Case {
    std::string symbol;
    std::string requirement;
    std::vector<std::pair<double, bool>> admits;
  };
  // requirement() states the range in words, and admits() tells whether a value lies in it. A
  // positive sign excludes zero, a nonnegative one includes it, and with no sign or an empty sign
  // every value is admitted, NaN too. A limit joins the sign's words with its text as written (5.0
  // stays, 2.50 becomes 2.5) and any reason after "since". A min of -3 under a positive sign adds
  // nothing. The probes one step of a double inside and outside each bound check the edges. NaN
  // passes a max limit. Null limits, signs and marks count as missing.
  const Case cases[] = {
      {R"({"sign":"positive"})", "greater than zero", {{0.0, false}, {1e-300, true}, {-1.0, false}}},
      {R"({"sign":"nonnegative"})", "zero or more", {{0.0, true}, {-1e-300, false}}},
      {R"({})", "", {{-1e300, true}, {std::nan(""), true}}},
      {R"({"sign":""})", "", {{-1.0, true}}},
      {R"({"sign":"positive","limits":{"max":1}})", "above zero and at most 1",
       {{1.0, true}, {1.0000000000000002, false}, {0.0, false}, {std::nan(""), true}}},
      {R"({"sign":"positive","limits":{"above":1,"reason":"it must"}})", "greater than 1, since it must",
       {{1.0, false}, {1.0000000000000002, true}, {1e300, true}}},
      {R"({"sign":"nonnegative","limits":{"below":2.50}})", "zero or more and below 2.5",
       {{0.0, true}, {2.5, false}, {2.4999999999999996, true}}},
      {R"({"limits":{"min":-3,"max":5.0}})", "at least -3 and at most 5.0", {{-3.0, true}, {-3.0000000000000004, false}}},
      {R"({"sign":"positive","limits":{"min":-3}})", "greater than zero", {{0.0, false}, {-1.0, false}}},
      {R"({"sign":"any","limits":{"max":null,"min":null}})", "", {{-1.0, true}}},
      {R"({"limits":null})", "", {{-1.0, true}}},
      // A null sign or percent mark is no sign or mark, as a missing one.
      {R"({"sign":null,"percent":null})", "", {{-1.0, true}}},
  };
  for (const Case& c : cases) {
    auto r = load_pack(with_relation(relation(c.symbol)));
    ASSERT_TRUE(r) << c.symbol << ": " << r.error();
    // The range of symbol x, the only symbol of relation r.
    const vo::SymbolRange& range = r->relations[0].symbols[0].range;
    EXPECT_EQ(range.requirement(), c.requirement) << c.symbol;
    for (auto [v, in] : c.admits) EXPECT_EQ(range.admits(v), in) << c.symbol << " " << v;
  }
  // percent true is kept on the symbol, the sign stays positive, and the upper limit's text is "1"
  // as written.
  auto r = load_pack(with_relation(relation(R"({"sign":"positive","limits":{"max":1},"percent":true})")));
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->relations[0].symbols[0].percent);
  EXPECT_EQ(r->relations[0].symbols[0].sign, "positive");
  EXPECT_EQ(r->relations[0].symbols[0].range.upper->text, "1");
  r = load_pack(with_relation(relation(R"({"sign":"positive","limits":{"max":1},"percent":false})")));
  ASSERT_TRUE(r) << r.error();
  EXPECT_FALSE(r->relations[0].symbols[0].percent);
}

TEST(PackLoad, ProcedureLimitsAndFallbacks) {
  // The limits read leniently here: -0 reads as 0, a null max as none, and a text, negative or
  // float min_length or max_length as none. 2.50 gets the text 2.5, and a required of "no" still
  // reads as true. A null output expression means none.
  auto r = load_pack(R"({"kinds":{},"relations":[],"procedures":[{"key":"p","inputs":[
      {"symbol":"a","min":-0,"max":null,"min_length":"3","max_length":-1},
      {"symbol":"b","min":2.50,"max":-7,"min_length":18446744073709551615,"required":"no"},
      {"symbol":"c","max_length":1e2,"percent":true}],
      "outputs":[{"symbol":"y","expr":null},{"symbol":"z","expr":{"s":"a"}}]}]})");
  ASSERT_TRUE(r) << r.error();
  const auto& in = r->procedures[0].inputs;
  EXPECT_EQ(in[0].min->text, "0");
  EXPECT_FALSE(in[0].max);  // null: none
  EXPECT_FALSE(in[0].min_length);
  EXPECT_FALSE(in[0].max_length);
  EXPECT_EQ(in[1].min->value, 2.5);
  EXPECT_EQ(in[1].min->text, "2.5");
  EXPECT_EQ(in[1].max->text, "-7");
  // min_length accepts the full unsigned 64-bit range.
  EXPECT_EQ(in[1].min_length, 18446744073709551615ull);
  EXPECT_TRUE(in[1].required);
  EXPECT_FALSE(in[2].min);
  EXPECT_FALSE(in[2].max_length);
  EXPECT_FALSE(in[0].percent);
  EXPECT_TRUE(in[2].percent);
  EXPECT_FALSE(r->procedures[0].outputs[0].expr);
  EXPECT_TRUE(r->procedures[0].outputs[1].expr);
}

TEST(PackLoad, FindCapability) {
  const vo::Pack& p = vo_test::fixture_pack();
  // find_capability matches the key exactly, case and length included. It returns a pointer into
  // the given list, or null when nothing matches, the empty list included.
  EXPECT_EQ(vo::find_capability(p.relations, "free_fall_speed"), &p.relations[1]);
  EXPECT_EQ(vo::find_capability(p.relations, "Free_fall_speed"), nullptr);
  EXPECT_EQ(vo::find_capability(p.relations, "free_fall_spee"), nullptr);
  EXPECT_EQ(vo::find_capability(p.procedures, "churchill_bernstein_cylinder"), &p.procedures[0]);
  EXPECT_EQ(vo::find_capability(std::vector<vo::Relation>{}, "x"), nullptr);
  // Two procedures share a key; the first is found even though only the second has a name.
  std::vector<vo::Procedure> twice(2);
  twice[0].key = twice[1].key = "same";
  twice[1].name = "second";
  EXPECT_EQ(vo::find_capability(twice, "same"), &twice[0]);
}

TEST(PackLoad, NumberTextReaders) {
  // The integer readers accept a leading plus and take the full signed or unsigned 64-bit range.
  // They refuse one past it, a decimal point, a bare sign and, for the unsigned reader, a negative
  // number. number_text_f64 reads an underflow as 0 and refuses an overflow.
  EXPECT_EQ(vo::number_text_i64("+12"), 12);
  EXPECT_EQ(vo::number_text_i64("-9223372036854775808"), INT64_MIN);
  EXPECT_FALSE(vo::number_text_i64("9223372036854775808"));
  EXPECT_FALSE(vo::number_text_i64("1.0"));
  EXPECT_FALSE(vo::number_text_i64("-"));
  EXPECT_FALSE(vo::number_text_u64("-1"));
  EXPECT_EQ(vo::number_text_u64("+18446744073709551615"), 18446744073709551615ull);
  EXPECT_FALSE(vo::number_text_u64("18446744073709551616"));
  EXPECT_EQ(vo::number_text_f64("1e-400"), 0.0);
  EXPECT_FALSE(vo::number_text_f64("1e400"));
  EXPECT_EQ(vo::number_text_f64("0.1"), 0.1);
}
