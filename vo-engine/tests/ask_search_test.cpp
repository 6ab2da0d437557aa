// Term expansion, capability scoring, ranking orders and the search text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "ask_fixture.hpp"
#include "vo/search/ask_search.hpp"
#include "vo/search/ask_strip.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {
namespace {

using Words = std::vector<std::string>;
using Exp = std::vector<std::pair<std::string, float>>;

Exp pairs(const TermGroup& g) {
  Exp out;
  for (const TermExpansion& x : g) out.emplace_back(x.word, x.weight);
  return out;
}

TEST(ExpandTerm, Table) {
  const Words vocab = {"beat", "hat", "heat", "heater", "heath", "temperature"};
  const float P = PREFIX_WEIGHT, PT = PREFIX_WEIGHT_TYPING, N = EDIT_WEIGHT_NEAR, F = EDIT_WEIGHT_FAR;
  struct C {
    std::string term;
    bool unfinished;
    Exp expect;
  };
  const std::vector<C> cases = {
      {"heat", false, {{"heat", 1.0f}, {"heater", P}, {"heath", P}, {"beat", N}, {"hat", N}}},
      {"heat", true, {{"heat", 1.0f}, {"heater", PT}, {"heath", PT}, {"beat", N}, {"hat", N}}},
      {"he", false, {}},
      {"he", true, {{"heat", PT}, {"heater", PT}, {"heath", PT}}},
      {"h", false, {}},
      {"h", true, {}},
      {"hea", false, {{"heat", P}, {"heater", P}, {"heath", P}}},
      {"hea", true, {{"heat", PT}, {"heater", PT}, {"heath", PT}}},
      {"hwa", false, {}},
      {"hat", false, {{"hat", 1.0f}}},
      {"temprature", false, {{"temperature", N}}},
      {"tempratur", false, {{"temperature", F}}},
      {"haet", false, {{"hat", N}}},
      {"heaters", false, {{"heater", N}}},
      {"", false, {}},
  };
  for (const C& c : cases) {
    EXPECT_EQ(pairs(expand_term(vocab, c.term, c.unfinished)), c.expect) << c.term << " " << c.unfinished;
  }
  EXPECT_TRUE(expand_term({}, "heat", false).empty());
  // An empty word in the vocabulary is reached by the empty term only.
  EXPECT_EQ(pairs(expand_term({"", "a"}, "", true)), (Exp{{"", 1.0f}}));
}

TEST(ExpandTerm, DistanceCountsCharactersNotBytes) {
  // "ü" for "u" is one substitution, and the edit allowance counts
  // characters of the whole term.
  EXPECT_EQ(pairs(expand_term({"fluss"}, "fl\u00FCss", false)), (Exp{{"fluss", EDIT_WEIGHT_NEAR}}));
  // Beyond 40 characters only the first 40 are compared: distance 0.
  const std::string base(40, 'a');
  EXPECT_EQ(pairs(expand_term({base + "x"}, base + "y", false)), (Exp{{base + "x", EDIT_WEIGHT_NEAR}}));
}

TEST(ExpandTerm, KeepsTheFortyBest) {
  Words vocab;
  for (int k = 0; k < 45; ++k) vocab.push_back("heat" + std::string(1, static_cast<char>('a' + k % 26)) + std::to_string(k));
  vocab.push_back("heat");
  vocab.push_back("hest");
  std::sort(vocab.begin(), vocab.end());
  TermGroup g = expand_term(vocab, "heat", false);
  ASSERT_EQ(g.size(), 40u);
  EXPECT_EQ(g[0].word, "heat");
  EXPECT_EQ(g[0].weight, 1.0f);
  for (std::size_t k = 1; k < g.size(); ++k) {
    EXPECT_EQ(g[k].weight, PREFIX_WEIGHT);
    if (k > 1) {
      EXPECT_LT(g[k - 1].word, g[k].word);
    }
  }
  // "hest" (0.65) falls below the forty best.
  for (const auto& x : g) EXPECT_NE(x.word, "hest");
}

// A hand-built index whose entries have one field each.
SearchIndex make_index(const std::vector<std::tuple<std::string, Words, Words>>& entries,
                       const std::vector<std::pair<std::string, float>>& idf) {
  SearchIndex ix;
  for (const auto& [key, field, names] : entries) {
    IndexEntry e;
    e.key = key;
    e.name = key;
    e.kind = "formula";
    WeightedField f;
    f.words = field;
    std::sort(f.words.begin(), f.words.end());
    f.weight = 1.0f;
    e.fields.push_back(f);
    ix.entries.push_back(e);
    NameWords nw;
    nw.words = names;
    float total = 0.0f;
    for (const auto& w : names) {
      for (const auto& [word, value] : idf) {
        if (word == w) total = total + value;
      }
    }
    nw.total = total;
    ix.name_words.push_back(nw);
  }
  for (const auto& [word, value] : idf) {
    ix.idf[word] = value;
    ix.vocabulary.push_back(word);
  }
  std::sort(ix.vocabulary.begin(), ix.vocabulary.end());
  index_postings(ix);
  return ix;
}

TEST(ScoreCapabilities, ExactNameBonus) {
  SearchIndex ix = make_index({{"reynolds_number", {"reynolds", "number"}, {"number", "reynolds"}}},
                              {{"reynolds", 2.0f}, {"number", 1.0f}});
  // "reynolds" exact, "number" only by a prefix: base 2.0 + 0.7, bonus 4*2/3.
  auto r = score_capabilities(ix, {{{"reynolds", 1.0f}}, {{"number", 0.7f}}});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].score, (2.0f + 0.7f) + (2.0f * 4.0f) / 3.0f);
  // Both exact: the bonus is 4.0.
  r = score_capabilities(ix, {{{"reynolds", 1.0f}}, {{"number", 1.0f}}});
  EXPECT_EQ(r[0].score, 3.0f + 4.0f);
  // Close matches never give the bonus.
  r = score_capabilities(ix, {{{"reynolds", 0.85f}}});
  EXPECT_EQ(r[0].score, 0.85f * 2.0f);
}

TEST(ScoreCapabilities, ExactBeforePrefixBeforeNearBeforeFarMatches) {
  // Four capabilities, each reached by the term "tempratur" (9 characters,
  // edit allowance 2) in one way only. Their keys run against that ranking,
  // so equal or swapped expansion weights would show as another order.
  SearchIndex ix = make_index({{"a_far", {"temperature"}, {}},     // edit distance 2
                               {"b_near", {"tempratvr"}, {}},      // edit distance 1
                               {"c_prefix", {"tempraturex"}, {}},  // begins with the term
                               {"d_exact", {"tempratur"}, {}}},
                              {{"temperature", 1.0f}, {"tempratvr", 1.0f}, {"tempraturex", 1.0f}, {"tempratur", 1.0f}});
  for (bool unfinished : {false, true}) {
    Words keys;
    for (const ScoredEntry& e : score_capabilities(ix, {expand_term(ix.vocabulary, "tempratur", unfinished)}))
      keys.push_back(ix.entries[e.entry].key);
    EXPECT_EQ(keys, (Words{"d_exact", "c_prefix", "b_near", "a_far"})) << "unfinished " << unfinished;
  }
}

TEST(ScoreCapabilities, GroupsFieldsAndOrder) {
  SearchIndex ix = make_index({{"airfoil", {"air", "lift"}, {}},
                               {"air_density", {"air"}, {}},
                               {"air", {"air"}, {}},
                               {"zz", {"lift"}, {"lift"}},
                               {"none", {"water"}, {}}},
                              {{"air", 1.0f}, {"lift", 1.0f}, {"water", 1.0f}});
  // Equal scores go by key in byte order: air, air_density, airfoil.
  auto r = score_capabilities(ix, {{{"air", 0.5f}}});
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(ix.entries[r[0].entry].key, "air");
  EXPECT_EQ(ix.entries[r[1].entry].key, "air_density");
  EXPECT_EQ(ix.entries[r[2].entry].key, "airfoil");
  // Within a group the best expansion counts once; two groups reaching the
  // same word both count it. An empty group adds nothing.
  r = score_capabilities(ix, {{{"air", 0.5f}, {"air", 0.7f}}, {{"air", 0.5f}}, {}});
  EXPECT_EQ(r[0].score, 0.7f + 0.5f);
  // The exact-name bonus lets "zz" overtake "airfoil".
  r = score_capabilities(ix, {{{"air", 1.0f}, {"lift", 1.0f}}});
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(ix.entries[r[0].entry].key, "zz");
  EXPECT_EQ(r[0].score, 5.0f);
  EXPECT_TRUE(score_capabilities(ix, {}).empty());
  EXPECT_TRUE(score_capabilities(ix, {{}, {}}).empty());
  EXPECT_TRUE(score_capabilities(SearchIndex{}, {{{"air", 1.0f}}}).empty());
  // Words not in the index count nothing.
  EXPECT_TRUE(score_capabilities(ix, {{{"steam", 1.0f}}}).empty());
}

TEST(ScoreCapabilities, EntriesSharingAKeyKeepTheirOrderOnEqualScores) {
  SearchIndex ix = make_index({{"b", {"air"}, {}}, {"a", {"air"}, {}}, {"b", {"air", "lift"}, {}}, {"a", {"air"}, {}}},
                              {{"air", 1.0f}, {"lift", 1.0f}});
  auto positions = [&](const std::vector<ScoredEntry>& r) {
    std::vector<std::size_t> out;
    for (const ScoredEntry& e : r) out.push_back(e.entry);
    return out;
  };
  EXPECT_EQ(positions(score_capabilities(ix, {{{"air", 0.5f}}})), (std::vector<std::size_t>{1, 3, 0, 2}));
  EXPECT_EQ(positions(score_capabilities(ix, {{{"air", 0.5f}}, {{"lift", 0.5f}}})),
            (std::vector<std::size_t>{2, 1, 3, 0}));
}

TEST(Orders, ByteOrderTieBreak) {
  EXPECT_TRUE(by_score_then_key(1.0f, "air", 1.0f, "air_density"));
  EXPECT_TRUE(by_score_then_key(1.0f, "air_density", 1.0f, "airfoil"));
  EXPECT_FALSE(by_score_then_key(1.0f, "airfoil", 1.0f, "air"));
  EXPECT_TRUE(by_score_then_key(2.0f, "z", 1.0f, "a"));
  EXPECT_FALSE(by_score_then_key(1.0f, "a", 1.0f, "a"));
  // Bytes compare unsigned: "\xc3..." comes after ASCII.
  EXPECT_TRUE(by_score_then_key(1.0f, "z", 1.0f, "\u00E9"));
  // A score that is not a number ranks last, and the order stays strict.
  const float nan = std::nanf("");
  EXPECT_TRUE(by_score_then_key(0.0f, "z", nan, "a"));
  EXPECT_FALSE(by_score_then_key(nan, "a", 0.0f, "z"));
  EXPECT_TRUE(by_score_then_key(nan, "a", nan, "b"));
  struct Reading {
    std::string capability;
    float score;
  };
  std::vector<Reading> readings = {{"b", 1.0f}, {"a", nan}, {"c", 2.0f}, {"a", 1.0f}, {"b", 1.0f}};
  stable_sort_readings(readings);
  std::string order;
  for (const auto& r : readings) order += r.capability;
  EXPECT_EQ(order, "cabba");
  EXPECT_TRUE(by_weight_then_word({"heat", 1.0f}, {"hat", 0.65f}));
  EXPECT_TRUE(by_weight_then_word({"heat", 0.7f}, {"heater", 0.7f}));
}

TEST(ScoreText, RoundsHalfAwayAtThreeDecimals) {
  const std::vector<std::pair<float, std::string>> cases = {
      {10.0f, "10.0"}, {0.0f, "0.0"}, {2.5f, "2.5"}, {0.0625f, "0.063"}, {1.0005f, "1.0"},
      {123456.0f, "123456.0"}, {0.0004f, "0.0"}, {26.21f, "26.21"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(score_text(v), text) << v;
}

TEST(Search, FixtureJson) {
  static const Pack pack = test::search_fixture_pack();
  // Scores computed independently in single precision (mpmath for ln).
  EXPECT_EQ(search(pack, "air density ", 10),
            "[{\"key\":\"air_density\",\"name\":\"Air density\",\"kind\":\"formula\",\"topic\":\"gas properties\","
            "\"score\":26.21,\"snippet\":\"Density of dry air at 300 K.\"},"
            "{\"key\":\"water_density\",\"name\":\"Water density\",\"kind\":\"formula\",\"topic\":\"formulas\","
            "\"score\":6.757,\"snippet\":\"rho = 1000\"}]");
  EXPECT_EQ(search(pack, "air density ", 1),
            "[{\"key\":\"air_density\",\"name\":\"Air density\",\"kind\":\"formula\",\"topic\":\"gas properties\","
            "\"score\":26.21,\"snippet\":\"Density of dry air at 300 K.\"}]");
  // Unfinished "temp" reaches "temperature" at 0.85; the name contains the
  // query; no sentence holds a matched word, so the method is the snippet.
  EXPECT_EQ(search(pack, "temp", 5),
            "[{\"key\":\"lmtd\",\"name\":\"Log-mean temperature difference\",\"kind\":\"procedure\","
            "\"topic\":\"heat exchangers\",\"score\":8.223,\"snippet\":\"LMTD = (dT1 - dT2)/ln(dT1/dT2)\"}]");
}

TEST(Search, EmptyResults) {
  static const Pack pack = test::search_fixture_pack();
  for (const char* q : {"", "   ", "42 3.5", "the ", "what's ", "zzzzzz"}) EXPECT_EQ(search(pack, q, 10), "[]") << q;
  EXPECT_EQ(search(pack, "air", 0), "[]");
}

// Scores of one search as (key, score text) pairs.
std::vector<std::pair<std::string, std::string>> ranked(const Pack& pack, const std::string& q) {
  std::vector<std::pair<std::string, std::string>> out;
  auto parsed = json_parse(search(pack, q, 60));
  for (const Json& hit : parsed->items()) out.emplace_back(hit.find("key")->text(), hit.find("score")->text());
  return out;
}

TEST(Search, TermsAndBonuses) {
  static const Pack pack = test::search_fixture_pack();
  // A stop word being typed is searched: "the" reaches no word here, but
  // "dens" typed does, at 0.85, while "dens " finished reaches it at 0.7.
  auto typing = ranked(pack, "dens");
  auto finished = ranked(pack, "dens ");
  ASSERT_EQ(typing.size(), 2u);
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_NE(typing[0].second, finished[0].second);
  // The key written with blanks or in capitals gains the key bonus.
  auto key = ranked(pack, " LMTD ");
  ASSERT_EQ(key.size(), 1u);
  auto air_key = ranked(pack, "Air Density");
  auto air_words = ranked(pack, "density air");
  EXPECT_EQ(air_key[0].first, "air_density");
  EXPECT_EQ(air_words[0].first, "air_density");
  // Same words, but only the key order gains 10 (and the name contains it).
  EXPECT_GT(std::stod(air_key[0].second), std::stod(air_words[0].second) + 9.0);
  // A hyphenated word gives the whole word and its parts.
  auto hyphen = ranked(pack, "log-mean ");
  ASSERT_EQ(hyphen.size(), 1u);
  EXPECT_EQ(hyphen[0].first, "lmtd");
  // A one-byte hyphen part gives no group: "x-ray" alone finds nothing here.
  EXPECT_TRUE(ranked(pack, "x-ray ").empty());
}

TEST(Search, SnippetCut) {
  Pack pack = test::search_fixture_pack();
  const std::string s160 = "density " + std::string(152, 'x');
  const std::string s161 = "density " + std::string(153, 'y');
  pack.relations[0].examples = {s160};
  pack.relations[1].examples = {s161};
  SearchIndex ix = build_search_index(pack);
  auto parsed = json_parse(search_in(ix, "density ", 5));
  ASSERT_TRUE(parsed);
  const auto& hits = parsed->items();
  ASSERT_EQ(hits.size(), 2u);
  for (const Json& h : hits) {
    const std::string& snippet = h.find("snippet")->text();
    if (h.find("key")->text() == "air_density") {
      EXPECT_EQ(snippet, s160);
    } else {
      EXPECT_EQ(snippet, s161.substr(0, 160) + "\u2026");
    }
  }
}

TEST(Search, QueryLimits) {
  static const Pack pack = test::search_fixture_pack();
  // Only the first 12 words count: "lmtd" as the 13th word finds nothing.
  std::string q;
  for (int k = 0; k < 12; ++k) q += "zzz ";
  EXPECT_EQ(search(pack, q + "lmtd ", 5), "[]");
  // Only the first 200 characters are read.
  EXPECT_EQ(search(pack, std::string(200, ' ') + "lmtd", 5), "[]");
  EXPECT_NE(search(pack, std::string(195, ' ') + "lmtd", 5), "[]");
}

}  // namespace
}  // namespace vo

namespace vo {
namespace {

std::string first_key(const std::string& json) {
  auto parsed = json_parse(json);
  if (!parsed || parsed->items().empty()) return "";
  return parsed->items().front().find("key")->text();
}

TEST(Search, InstalledPackTopHits) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr) << "the installed model's pack does not load";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"lmtd", "lmtd"},
      {" LMTD ", "lmtd"},
      {"colebrook friction factor", "colebrook_friction_factor"},
      {"colebrook", "colebrook_friction_factor"},
      {"gauge pressure depth ", "hydrostatic_gauge_pressure"},
  };
  for (const auto& [q, key] : cases) EXPECT_EQ(first_key(search(*pack, q, 60)), key) << q;
  // The same pack, query and limit always give the same text.
  EXPECT_EQ(search(*pack, "heat transfer coefficent", 60), search(*pack, "heat transfer coefficent", 60));
  EXPECT_EQ(search(*pack, "energy", 0), "[]");
}

}  // namespace
}  // namespace vo

namespace vo {
namespace {

// Random texts made of the characters the readers treat specially, ill-formed
// bytes included: every operation returns, and search writes valid JSON.
TEST(Search, RandomTextsNeverBreakTheReaders) {
  static const Pack pack = test::search_fixture_pack();
  const char* pieces[] = {"(", ")", "[", "]", ",", "1", "2.5", "e", "-", "+", ".", " ", "\u00A0", "\u2212",
                          "\u2264", "a", "Z", "'", "\u03A3", "\u00B2", "\u00B0", "C", "/", "^", "kg", "%",
                          "\xff", "\xe2\x80", "_", "the", "heat", "lmtd", "\U0001F600", "1e999"};
  const std::size_t n = sizeof pieces / sizeof pieces[0];
  std::uint32_t state = 12345;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (int it = 0; it < 400; ++it) {
    std::string s;
    const std::size_t len = next() % 30;
    for (std::size_t k = 0; k < len; ++k) s += pieces[next() % n];
    auto tokens = tokenize(s);
    auto span = strip_request(tokens);
    ASSERT_LE(span.start, span.end);
    ASSERT_LE(span.end, tokens.size());
    (void)index_words(s);
    std::string out = search(pack, s, 5);
    ASSERT_TRUE(json_parse(out)) << s;
  }
}

}  // namespace
}  // namespace vo
