// Search index: entries and fields, document frequencies, vocabulary, name
// words, symbol names, signatures, the cache and the SipHash-1-3 fingerprint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <thread>

#include "ask_fixture.hpp"
#include "vo/search/ask_index.hpp"

namespace vo {
namespace {

using Words = std::vector<std::string>;

// Single-precision values, correctly rounded (computed with mpmath).
const float kLn4 = 0x1.62e43p+0f;     // ln(3/1 + 1)
const float kLn2_5 = 0x1.d5241p-1f;   // ln(3/2 + 1)

// Entries follow pack order, relations before procedures. Each field is a weight with its words
// sorted and without repeats, with stop words and numbers dropped and plurals made singular:
// "gas_properties" gives {"gas", "property"}, and "Density of dry air at 300 K." keeps only air,
// density, dry and k.
TEST(SearchIndex, FixtureEntries) {
  Pack pack = test::search_fixture_pack();
  SearchIndex ix = build_search_index(pack);
  ASSERT_EQ(ix.entries.size(), 3u);
  const IndexEntry& air = ix.entries[0];
  EXPECT_EQ(air.key, "air_density");
  EXPECT_EQ(air.kind, "formula");
  // The topic is the family with its underscores turned into spaces.
  EXPECT_EQ(air.topic, "gas properties");
  ASSERT_EQ(air.fields.size(), 6u);
  // Weights by source for a formula are name 4.0, key 3.5, family 2.0, symbol texts 1.5, examples
  // 1.0 and assumptions 0.7; the equation adds no words of its own.
  const std::vector<std::pair<float, Words>> air_fields = {
      {4.0f, {"air", "density"}}, {3.5f, {"air", "density"}},         {2.0f, {"gas", "property"}},
      {1.5f, {"density"}},        {1.0f, {"air", "density", "dry", "k"}}, {0.7f, {"gas", "ideal"}}};
  for (std::size_t k = 0; k < air_fields.size(); ++k) {
    EXPECT_EQ(air.fields[k].weight, air_fields[k].first) << k;
    EXPECT_EQ(air.fields[k].words, air_fields[k].second) << k;
  }
  // Sentences list the examples and then the equation, which is also the fallback text.
  EXPECT_EQ(air.sentences, (Words{"Density of dry air at 300 K.", "rho = P/(R*T)"}));
  EXPECT_EQ(air.fallback, "rho = P/(R*T)");

  const IndexEntry& water = ix.entries[1];
  // A relation with no family falls back to the topic "formulas".
  EXPECT_EQ(water.topic, "formulas");
  ASSERT_EQ(water.fields.size(), 6u);
  EXPECT_TRUE(water.fields[2].words.empty());  // empty family: empty field, still there
  // Field 4 holds the examples, and the water relation has none.
  EXPECT_TRUE(water.fields[4].words.empty());

  const IndexEntry& lmtd = ix.entries[2];
  EXPECT_EQ(lmtd.kind, "procedure");
  EXPECT_EQ(lmtd.topic, "heat exchangers");
  // A procedure has one more field than a formula: its keywords, at weight 3.0, between the key
  // and the topic.
  ASSERT_EQ(lmtd.fields.size(), 7u);
  // A hyphenated word is kept whole and also split, so "Log-mean" gives log-mean, log and mean.
  // Field 1.5 gathers the input and output meanings, field 1.0 the template words with {dT1} read
  // as dt1, and field 0.7 the method.
  const std::vector<std::pair<float, Words>> lmtd_fields = {
      {4.0f, {"difference", "log", "log-mean", "mean", "temperature"}},
      {3.5f, {"lmtd"}},
      {3.0f, {"lmtd"}},
      {2.0f, {"exchanger", "heat"}},
      {1.5f, {"difference", "inlet", "log", "log-mean", "mean", "temperature"}},
      {1.0f, {"dt1", "lmtd"}},
      {0.7f, {"dt1", "dt2", "lmtd", "ln"}}};
  for (std::size_t k = 0; k < lmtd_fields.size(); ++k) {
    EXPECT_EQ(lmtd.fields[k].weight, lmtd_fields[k].first) << k;
    EXPECT_EQ(lmtd.fields[k].words, lmtd_fields[k].second) << k;
  }
  // Templates stand where a formula has examples, and the method stands where it has the equation.
  EXPECT_EQ(lmtd.sentences, (Words{"LMTD for dT1 = {dT1}", "LMTD = (dT1 - dT2)/ln(dT1/dT2)"}));
  EXPECT_EQ(lmtd.fallback, "LMTD = (dT1 - dT2)/ln(dT1/dT2)");
}

// Each word's idf is ln(N/df + 1) in float, where N is the number of entries and df the number of
// entries holding the word. With N = 3, density (df 2) gets ln 2.5, and lmtd or air (df 1) gets ln
// 4. The vocabulary is the sorted union of every field's words.
TEST(SearchIndex, FrequenciesVocabularyAndNames) {
  Pack pack = test::search_fixture_pack();
  SearchIndex ix = build_search_index(pack);
  EXPECT_EQ(ix.vocabulary,
            (Words{"air", "density", "difference", "dry", "dt1", "dt2", "exchanger", "gas", "heat", "ideal", "inlet",
                   "k", "lmtd", "ln", "log", "log-mean", "mean", "property", "temperature", "water"}));
  EXPECT_EQ(ix.idf.size(), ix.vocabulary.size());
  // "density" is in two of three entries; every other word in one. Several
  // fields of one entry count once.
  EXPECT_EQ(ix.idf.at("density"), kLn2_5);
  EXPECT_EQ(ix.idf.at("lmtd"), kLn4);
  EXPECT_EQ(ix.idf.at("air"), kLn4);
  // There is one name row per entry, and its total is the sum of its words' idf: air plus density
  // gives ln 4 + ln 2.5.
  ASSERT_EQ(ix.name_words.size(), 3u);
  EXPECT_EQ(ix.name_words[0].words, (Words{"air", "density"}));
  EXPECT_EQ(ix.name_words[0].total, kLn4 + kLn2_5);
  EXPECT_EQ(ix.name_words[1].words, (Words{"density", "water"}));
  EXPECT_EQ(ix.name_words[1].total, kLn2_5 + kLn4);
  // Symbol names come from relation symbols and procedure inputs, lowercased; the output symbol
  // LMTD is not among them.
  EXPECT_EQ(ix.symbol_names, (std::unordered_set<std::string>{"rho", "dt1"}));
}

TEST(SearchIndex, IdfLimitsForManyEntries) {
  // 99 entries: a word of one entry gets ln 100, a word of all ln 2.
  Pack pack;
  // Only relation 0's name holds "unique", so its df is 1, against 99 for "common".
  for (int k = 0; k < 99; ++k) {
    Relation r;
    r.key = "cap";
    r.key += std::to_string(k);
    r.name = k == 0 ? "common unique" : "common";
    pack.relations.push_back(r);
  }
  SearchIndex ix = build_search_index(pack);
  // Exact equality, both with std::log on a float and with the literals, pins the result bit for
  // bit.
  EXPECT_EQ(ix.idf.at("unique"), std::log(100.0f));
  EXPECT_EQ(ix.idf.at("common"), std::log(2.0f));
  EXPECT_EQ(ix.idf.at("unique"), 0x1.26bb1cp+2f);  // ln 100 in single precision
  EXPECT_EQ(ix.idf.at("common"), 0x1.62e430p-1f);  // ln 2 in single precision
}

TEST(SearchIndex, EmptyPackAndStopWordNames) {
  Pack empty;
  // With no relations or procedures, every list and the idf map come out empty.
  SearchIndex ix = build_search_index(empty);
  EXPECT_TRUE(ix.entries.empty());
  EXPECT_TRUE(ix.vocabulary.empty());
  EXPECT_TRUE(ix.idf.empty());

  // A name made only of stop words and punctuation still gets a name row, with no words and total
  // 0. A procedure without a topic is given the topic "other".
  Pack pack;
  Relation r;
  r.key = "x";
  r.name = "The, and of!";
  pack.relations.push_back(r);
  Procedure p;
  p.key = "y";
  pack.procedures.push_back(p);
  ix = build_search_index(pack);
  EXPECT_TRUE(ix.name_words[0].words.empty());
  EXPECT_EQ(ix.name_words[0].total, 0.0f);
  EXPECT_EQ(ix.entries[1].topic, "other");
}

TEST(SearchIndex, Signatures) {
  // Builds an input with only symbol, type, kind and required set.
  auto input = [](const char* sym, const char* type, const char* kind, bool required) {
    ProcedureInput in;
    in.symbol = sym;
    in.type = type;
    in.kind = kind;
    in.required = required;
    return in;
  };
  Pack pack;
  Procedure a;
  a.key = "a";
  // T has an empty type, yet a shares b's required signature below, so T is read as ("number",
  // "temperature").
  a.inputs = {input("T", "", "temperature", true), input("fuel", "choice", "number", true)};
  Procedure b;
  b.key = "b";
  b.inputs = {input("f", "choice", "number", true), input("t", "number", "temperature", true),
              input("x", "number", "length", false)};
  pack.procedures = {a, b};
  // A signature is the sorted list of (type, kind) pairs with the symbols left out, so f and t
  // match fuel and T. The required-only form drops b's optional length input.
  EXPECT_EQ(input_signature(b.inputs, true),
            (InputSignature{{"choice", "number"}, {"number", "temperature"}}));
  EXPECT_EQ(input_signature(b.inputs, false),
            (InputSignature{{"choice", "number"}, {"number", "length"}, {"number", "temperature"}}));
  SearchIndex ix = build_search_index(pack);
  // Keys map to procedure keys in pack order. The full list of a equals its required list, and the
  // extra ("*", "all") pair keeps that key apart from the required key it shares with b. The third
  // key is b's full list.
  const InputSignature required{{"choice", "number"}, {"number", "temperature"}};
  InputSignature all_a = required;
  all_a.emplace_back("*", "all");
  EXPECT_EQ(ix.signatures.at(required), (Words{"a", "b"}));
  EXPECT_EQ(ix.signatures.at(all_a), (Words{"a"}));
  EXPECT_EQ(ix.signatures.size(), 3u);
}

// The documented questions, prepared on several threads, are those that
// reading each question alone gives, in pack order.
TEST(SearchIndex, InstalledQuestionsInPackOrder) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr) << "the installed model's pack does not load";
  const SearchIndex ix = build_search_index(*pack);
  std::size_t k = 0;
  // Forms that index_documented_question rejects are skipped, and k counts only the accepted ones,
  // which must appear in ix.questions in the same order.
  for (const JsonView form : pack->forms.root().items()) {
    std::optional<IndexedQuestion> alone = index_documented_question(*pack, form.to_json());
    if (!alone) continue;
    ASSERT_LT(k, ix.questions.size());
    const IndexedQuestion& q = ix.questions[k++];
    ASSERT_EQ(q.tokens.size(), alone->tokens.size()) << k;
    // Tokens are compared by their raw text only.
    for (std::size_t t = 0; t < q.tokens.size(); ++t) EXPECT_EQ(q.tokens[t].raw, alone->tokens[t].raw) << k;
    EXPECT_EQ(q.key, alone->key) << k;
    EXPECT_EQ(q.as_written, alone->as_written) << k;
    EXPECT_EQ(q.target, alone->target) << k;
    ASSERT_EQ(q.inputs.size(), alone->inputs.size()) << k;
    for (std::size_t i = 0; i < q.inputs.size(); ++i) {
      EXPECT_EQ(q.inputs[i].first, alone->inputs[i].first) << k;
      // Input values are compared only by which alternative of the variant they hold.
      EXPECT_EQ(q.inputs[i].second.index(), alone->inputs[i].second.index()) << k;
    }
  }
  // The index holds no question beyond the accepted forms, and more than 100 were compared.
  EXPECT_EQ(k, ix.questions.size());
  EXPECT_GT(k, 100u);
}

TEST(SearchIndex, InstalledHydrostaticEntry) {
  const Pack* pack = test::installed_pack();
  ASSERT_NE(pack, nullptr) << "the installed model's pack does not load";
  // search_index returns a shared index, read here through a pointer.
  auto ix = search_index(*pack);
  const IndexEntry* e = nullptr;
  std::size_t pos = 0;
  for (std::size_t k = 0; k < ix->entries.size(); ++k) {
    // The comma operator records both the entry and its position; a later entry with the same key
    // would replace an earlier match.
    if (ix->entries[k].key == "hydrostatic_gauge_pressure") e = &ix->entries[k], pos = k;
  }
  ASSERT_TRUE(e);
  EXPECT_EQ(e->topic, "fluid statics");
  EXPECT_EQ(e->fallback, "P = rho*g*h");
  ASSERT_EQ(e->sentences.size(), 3u);
  EXPECT_EQ(e->sentences[2], "P = rho*g*h");
  ASSERT_EQ(e->fields.size(), 6u);
  // Field 1.5 gathers symbol texts such as length and acceleration. Field 4 mixes words from
  // several examples, so it is checked below word by word instead of against a full list.
  const std::vector<std::pair<float, Words>> fields = {
      {4.0f, {"depth", "gauge", "liquid", "pressure"}},
      {3.5f, {"gauge", "hydrostatic", "pressure"}},
      {2.0f, {"fluid", "static"}},
      {1.5f, {"acceleration", "below", "density", "depth", "fluid", "free", "gauge", "length", "pressure", "surface"}},
      {1.0f, {}},  // the examples' words: checked below
      {0.7f, {"gravity", "incompressible", "liquid", "rest", "uniform"}}};
  for (std::size_t k = 0; k < fields.size(); ++k) {
    EXPECT_EQ(e->fields[k].weight, fields[k].first) << k;
    if (k != 4) {
      EXPECT_EQ(e->fields[k].words, fields[k].second) << k;
    }
  }
  // The first example is the lake question; the second is the pack's own.
  for (const char* w : {"density", "depth", "gauge", "kg", "lake", "m", "pressure", "water"}) {
    // contains tests one word at a time, so other example words may also be present.
    EXPECT_TRUE(e->fields[4].contains(w)) << w;
  }
  // The name row sits at the entry's position and holds the same words as its 4.0 field.
  EXPECT_EQ(ix->name_words[pos].words, (Words{"depth", "gauge", "liquid", "pressure"}));
  // Every relation and procedure gives one entry, and every form gives one indexed question.
  EXPECT_EQ(ix->entries.size(), pack->relations.size() + pack->procedures.size());
  EXPECT_EQ(ix->questions.size(), pack->forms.root().size());
}

// Published SipHash test vectors: key 00 01 .. 0f, messages 00, 00 01, ...,
// 00 01 .. 3e (lengths 0 to 63), output as little-endian bytes.
const std::uint8_t kSip13Vectors[64][8] = {
    {0xdc, 0xc4, 0x0f, 0x05, 0x58, 0x01, 0xac, 0xab}, {0x93, 0xca, 0x57, 0x7d, 0xf3, 0x9b, 0xf4, 0xc9},
    {0x4d, 0xd4, 0xc7, 0x4d, 0x02, 0x9b, 0xcb, 0x82}, {0xfb, 0xf7, 0xdd, 0xe7, 0xb8, 0x0a, 0xf8, 0x8b},
    {0x28, 0x83, 0xd3, 0x88, 0x60, 0x57, 0x75, 0xcf}, {0x67, 0x3b, 0x53, 0x49, 0x2f, 0xd5, 0xf9, 0xde},
    {0xa7, 0x22, 0x9f, 0xc5, 0x50, 0x2b, 0x0d, 0xc5}, {0x40, 0x11, 0xb1, 0x9b, 0x98, 0x7d, 0x92, 0xd3},
    {0x8e, 0x9a, 0x29, 0x8d, 0x11, 0x95, 0x90, 0x36}, {0xe4, 0x3d, 0x06, 0x6c, 0xb3, 0x8e, 0xa4, 0x25},
    {0x7f, 0x09, 0xff, 0x92, 0xee, 0x85, 0xde, 0x79}, {0x52, 0xc3, 0x4d, 0xf9, 0xc1, 0x18, 0xc1, 0x70},
    {0xa2, 0xd9, 0xb4, 0x57, 0xb1, 0x84, 0xa3, 0x78}, {0xa7, 0xff, 0x29, 0x12, 0x0c, 0x76, 0x6f, 0x30},
    {0x34, 0x5d, 0xf9, 0xc0, 0x11, 0xa1, 0x5a, 0x60}, {0x56, 0x99, 0x51, 0x2a, 0x6d, 0xd8, 0x20, 0xd3},
    {0x66, 0x8b, 0x90, 0x7d, 0x1a, 0xdd, 0x4f, 0xcc}, {0x0c, 0xd8, 0xdb, 0x63, 0x90, 0x68, 0xf2, 0x9c},
    {0x3e, 0xe6, 0x73, 0xb4, 0x9c, 0x38, 0xfc, 0x8f}, {0x1c, 0x7d, 0x29, 0x8d, 0xe5, 0x9d, 0x1f, 0xf2},
    {0x40, 0xe0, 0xcc, 0xa6, 0x46, 0x2f, 0xdc, 0xc0}, {0x44, 0xf8, 0x45, 0x2b, 0xfe, 0xab, 0x92, 0xb9},
    {0x2e, 0x87, 0x20, 0xa3, 0x9b, 0x7b, 0xfe, 0x7f}, {0x23, 0xc1, 0xe6, 0xda, 0x7f, 0x0e, 0x5a, 0x52},
    {0x8c, 0x9c, 0x34, 0x67, 0xb2, 0xae, 0x64, 0xf4}, {0x79, 0x09, 0x5b, 0x70, 0x28, 0x59, 0xcd, 0x45},
    {0xa5, 0x13, 0x99, 0xca, 0xe3, 0x35, 0x3e, 0x3a}, {0x35, 0x3b, 0xde, 0x4a, 0x4e, 0xc7, 0x1d, 0xa9},
    {0x0d, 0xd0, 0x6c, 0xef, 0x02, 0xed, 0x0b, 0xfb}, {0xf4, 0xe1, 0xb1, 0x4a, 0xb4, 0x3c, 0xd9, 0x88},
    {0x63, 0xe6, 0xc5, 0x43, 0xd6, 0x11, 0x0f, 0x54}, {0xbc, 0xd1, 0x21, 0x8c, 0x1f, 0xdd, 0x70, 0x23},
    {0x0d, 0xb6, 0xa7, 0x16, 0x6c, 0x7b, 0x15, 0x81}, {0xbf, 0xf9, 0x8f, 0x7a, 0xe5, 0xb9, 0x54, 0x4d},
    {0x3e, 0x75, 0x2a, 0x1f, 0x78, 0x12, 0x9f, 0x75}, {0x91, 0x6b, 0x18, 0xbf, 0xbe, 0xa3, 0xa1, 0xce},
    {0x06, 0x62, 0xa2, 0xad, 0xd3, 0x08, 0xf5, 0x2c}, {0x57, 0x30, 0xc3, 0xa3, 0x2d, 0x1c, 0x10, 0xb6},
    {0xa1, 0x36, 0x3a, 0xae, 0x96, 0x74, 0xf4, 0xb3}, {0x92, 0x83, 0x10, 0x7b, 0x54, 0x57, 0x6b, 0x62},
    {0x31, 0x15, 0xe4, 0x99, 0x32, 0x36, 0xd2, 0xc1}, {0x44, 0xd9, 0x1a, 0x3f, 0x92, 0xc1, 0x7c, 0x66},
    {0x25, 0x88, 0x13, 0xc8, 0xfe, 0x4f, 0x70, 0x65}, {0xa6, 0x49, 0x89, 0xc2, 0xd1, 0x80, 0xf2, 0x24},
    {0x6b, 0x87, 0xf8, 0xfa, 0xed, 0x1c, 0xca, 0xc2}, {0x96, 0x21, 0x04, 0x9f, 0xfc, 0x4b, 0x16, 0xc2},
    {0x23, 0xd6, 0xb1, 0x68, 0x93, 0x9c, 0x6e, 0xa1}, {0xfd, 0x14, 0x51, 0x8b, 0x9c, 0x16, 0xfb, 0x49},
    {0x46, 0x4c, 0x07, 0xdf, 0xf8, 0x43, 0x31, 0x9f}, {0xb3, 0x86, 0xcc, 0x12, 0x24, 0xaf, 0xfd, 0xc6},
    {0x8f, 0x09, 0x52, 0x0a, 0xd1, 0x49, 0xaf, 0x7e}, {0x9a, 0x2f, 0x29, 0x9d, 0x55, 0x13, 0xf3, 0x1c},
    {0x12, 0x1f, 0xf4, 0xa2, 0xdd, 0x30, 0x4a, 0xc4}, {0xd0, 0x1e, 0xa7, 0x43, 0x89, 0xe9, 0xfa, 0x36},
    {0xe6, 0xbc, 0xf0, 0x73, 0x4c, 0xb3, 0x8f, 0x31}, {0x80, 0xe9, 0xa7, 0x70, 0x36, 0xbf, 0x7a, 0xa2},
    {0x75, 0x6d, 0x3c, 0x24, 0xdb, 0xc0, 0xbc, 0xb4}, {0x13, 0x15, 0xb7, 0xfd, 0x52, 0xd8, 0xf8, 0x23},
    {0x08, 0x8a, 0x7d, 0xa6, 0x4d, 0x5f, 0x03, 0x8f}, {0x48, 0xf1, 0xe8, 0xb7, 0xe5, 0xd0, 0x9c, 0xd8},
    {0xee, 0x44, 0xa6, 0xf7, 0xbc, 0xe6, 0xf4, 0xf6}, {0xf2, 0x37, 0x18, 0x0f, 0xd8, 0x9a, 0xc5, 0xae},
    {0xe0, 0x94, 0x66, 0x4b, 0x15, 0xf6, 0xb2, 0xc3}, {0xa8, 0xb3, 0xbb, 0xb7, 0x62, 0x90, 0x19, 0x9d},
};

// Gathers eight bytes with the first byte lowest, so {0x00, 0x01, 0, ...} gives 0x0100, which
// makes each table row comparable with the integer hash.
std::uint64_t le64(const std::uint8_t* b) {
  std::uint64_t v = 0;
  for (int k = 0; k < 8; ++k) v |= static_cast<std::uint64_t>(b[k]) << (8 * k);
  return v;
}

TEST(Fingerprint, SipHash13PublishedVectors) {
  // These are key bytes 00 to 0f read little-endian, eight to a word.
  const std::uint64_t k0 = 0x0706050403020100ULL;
  const std::uint64_t k1 = 0x0f0e0d0c0b0a0908ULL;
  std::uint8_t msg[64];
  for (int k = 0; k < 64; ++k) msg[k] = static_cast<std::uint8_t>(k);
  // Prefixes of length 0 to 63 cover the empty message, partial final blocks and several whole
  // 8-byte blocks.
  for (int len = 0; len < 64; ++len) {
    EXPECT_EQ(siphash13(k0, k1, msg, static_cast<std::size_t>(len)), le64(kSip13Vectors[len])) << len;
  }
  // SipHash-2-4 with the same key (the reference's first vectors) shows the
  // round counts are honoured.
  EXPECT_EQ(siphash(k0, k1, msg, 0, 2, 4), 0x726fdb47dd0e0e31ULL);
  EXPECT_EQ(siphash(k0, k1, msg, 1, 2, 4), 0x74f839c593dc67fdULL);
}

TEST(Fingerprint, ZeroKeyAgreesWithPythonStringHash) {
  // CPython's bytes hash with PYTHONHASHSEED=0 is SipHash-1-3 under a zero key.
  auto h = [](std::string_view s) {
    // size() leaves out the terminating NUL, so only the literal's own bytes are hashed; the third
    // case's adjacent literals join into one string holding two 0xff bytes.
    return siphash13(0, 0, reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  };
  EXPECT_EQ(h("a"), 0x407448d2b89b1813ULL);
  EXPECT_EQ(h("abcdefgh"), 0x3f7b849c0b8e35eaULL);
  EXPECT_EQ(h("thermofluids\xff" "1.0.3\xff"), 0x13fcbef041cb4c3eULL);
}

TEST(Fingerprint, ReadsOnlyIdsNamesAndCounts) {
  Pack a = test::search_fixture_pack();
  Pack b = test::search_fixture_pack();
  EXPECT_EQ(pack_fingerprint(a), pack_fingerprint(b));
  b.relations[0].name = "Renamed";  // relation names are not hashed
  // A procedure's method is not hashed either.
  b.procedures[0].method = "other";
  EXPECT_EQ(pack_fingerprint(a), pack_fingerprint(b));
  // A procedure's name is hashed.
  b.procedures[0].name = "Renamed";
  EXPECT_NE(pack_fingerprint(a), pack_fingerprint(b));
  Pack c = test::search_fixture_pack();
  // One more form changes the fingerprint, and so does one more template below.
  c.forms = JsonDocument(Json::array().push(Json::object()));
  EXPECT_NE(pack_fingerprint(a), pack_fingerprint(c));
  Pack d = test::search_fixture_pack();
  d.procedures[0].templates.push_back("x");
  EXPECT_NE(pack_fingerprint(a), pack_fingerprint(d));
}

TEST(IndexCache, SharesOneIndexAcrossCallsAndThreads) {
  // The pack is static so that it outlives any cache entry referring to it. Calls from the main
  // thread and two others must all get the same index object.
  static const Pack pack = test::search_fixture_pack();
  auto first = search_index(pack);
  std::shared_ptr<const SearchIndex> t1, t2;
  std::thread a([&] { t1 = search_index(pack); });
  std::thread b([&] { t2 = search_index(pack); });
  a.join();
  b.join();
  EXPECT_EQ(first.get(), t1.get());
  EXPECT_EQ(first.get(), t2.get());
  EXPECT_EQ(first->entries.size(), 3u);
}

TEST(IndexCache, AnAssignedPackIsHashedAgain) {
  // Assigning copies the lists into the storage they had: their place and
  // length stay, so only the assignment tells that the content changed.
  static Pack pack = test::search_fixture_pack();
  const auto before = search_index(pack);
  Pack renamed = test::search_fixture_pack();
  renamed.procedures[0].name = "Renamed";
  pack = renamed;
  const auto after = search_index(pack);
  EXPECT_NE(before.get(), after.get());
  // A second call with no change in between returns the cached index.
  EXPECT_EQ(after.get(), search_index(pack).get());
  // A copy is another pack object with its own key.
  static const Pack copy = pack;
  EXPECT_NE(search_index(copy).get(), after.get());
}

TEST(IndexCache, EvictsOldestAfter64) {
  // Packs live as long as the cache may point at them.
  static std::deque<Pack> packs;
  for (int k = 0; k < 65; ++k) {
    packs.push_back(test::search_fixture_pack());
    // Each pack gets its own version text.
    packs.back().version = "evict-";
    packs.back().version += std::to_string(k);
  }
  // oldest keeps the first index alive, so a rebuilt index cannot take its address and the
  // inequality below holds only if the cache rebuilt it.
  auto oldest = search_index(packs[0]);
  for (std::size_t k = 1; k < 65; ++k) search_index(packs[k]);
  // 64 more packs entered after the first: it is gone.
  EXPECT_EQ(search_index(packs[64]).get(), search_index(packs[64]).get());
  auto again = search_index(packs[0]);
  EXPECT_NE(oldest.get(), again.get());
}

}  // namespace
}  // namespace vo
