// Words of a question that the procedure does not know (capital
// abbreviations, arithmetic relations, operator signs, distinctive words of
// other capabilities), and procedures with the same inputs that nothing in
// the question tells apart from this one.
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <utility>

#include "vo/reader/ask_procedure_steps.hpp"
#include "vo/reader/ask_unread_unit.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo::procedure_reader {

namespace {

constexpr std::size_t kMostSiblings = 64;

struct CapitalWord {
  bool capital = false;  // at least 2 characters, all upper-case letters or ASCII digits
  bool has_letter = false;
};

CapitalWord capital_word(const Token& t) {
  CapitalWord out;
  if (t.kind != TokenKind::Word) return out;
  std::size_t count = 0;
  for (std::size_t i = 0; i < t.raw.size();) {
    const char32_t c = utf8_next(t.raw, i);
    ++count;
    if (c >= '0' && c <= '9') continue;
    if (!u_isupper(static_cast<UChar32>(c))) return out;
    out.has_letter = true;
  }
  out.capital = count >= 2;
  return out;
}

const IndexEntry* entry_of(const SearchIndex& index, std::string_view key) {
  for (const IndexEntry& e : index.entries)
    if (e.key == key) return &e;
  return nullptr;
}

bool entry_has_word(const IndexEntry& entry, std::string_view w) {
  for (const WeightedField& f : entry.fields)
    if (f.contains(w)) return true;
  return false;
}

std::string unknown_doubt(std::string_view w) {
  return "the question asks about '" + std::string(w) + "', which this capability does not mention";
}

std::optional<std::string> unknown_capital_word(const State& s, const IndexEntry& entry) {
  for (const Token& t : s.tokens) {
    const CapitalWord cw = capital_word(t);
    if (!cw.capital || !cw.has_letter) continue;
    const std::string w = normalize_word(t.text);
    if (s.index.idf.contains(w) && !entry_has_word(entry, w)) return unknown_doubt(w);
  }
  return std::nullopt;
}

// Marks the tokens of every unit written right after a number: the slash of
// "W/K" is no division and the "MW" of "3 MW" no abbreviation to look up.
std::vector<char> unit_tokens(std::span<const Token> tokens, const UnitsAfterNumbers& units) {
  std::vector<char> in_unit(tokens.size(), 0);
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (const std::optional<UnitReading>& unit = units[i])
      for (std::size_t k = i + 1; k <= i + unit->token_count && k < tokens.size(); ++k) in_unit[k] = 1;
  return in_unit;
}

// Whether the word at `i` is the unit the asked quantity is wanted in ("the
// effectiveness in percent", "How many feet of head", "as a percentage"):
// it says how, not what.
bool unit_of_the_answer(std::span<const Token> tokens, std::size_t i) {
  if (i == 0) return false;
  const std::string_view before = tokens[i - 1].text;
  return (in_word_class(UNIT_ASKING_WORDS, before) ||
          (before == "a"sv && i >= 2 && tokens[i - 2].text == "as"sv)) &&
         names_unit(tokens[i].text);
}

}  // namespace

bool qualifies_thing_of(std::span<const Token> tokens, std::size_t from, std::size_t i) {
  const std::string& w = tokens[i].text;
  if (w.size() < 6 || !w.ends_with("ing") || i + 1 >= tokens.size() || i == 0) return false;
  const Token& next = tokens[i + 1];
  if (next.kind != TokenKind::Word || is_connector_word(next.text) || in_word_class(FUNCTION_WORDS, next.text))
    return false;
  if (!is_determiner(tokens[i - 1].text) && tokens[i - 1].text != "of"sv) return false;
  for (std::size_t k = from; k < i; ++k)
    if (tokens[k].kind == TokenKind::Word && tokens[k].text == "of"sv) return true;
  return false;
}

namespace {

// Whether the word at `i` (i > 0) opens a clause that says what the noun
// before it does: a word in "-ing" after a noun or a bracket and before a
// preposition ("air (Pr = 0.71) flowing across a cylinder").
bool opens_participle_clause(std::span<const Token> tokens, std::size_t i) {
  const std::string& w = tokens[i].text;
  if (w.size() < 6 || !w.ends_with("ing") || i + 1 >= tokens.size() || tokens[i + 1].kind != TokenKind::Word ||
      !is_connector_word(tokens[i + 1].text) || tokens[i + 1].text == "of"sv)
    return false;
  const Token& before = tokens[i - 1];
  if (before.kind == TokenKind::Mark) return before.raw == ")"sv;
  return before.kind == TokenKind::Group ||
         (before.kind == TokenKind::Word && !is_determiner(before.text) && !is_connector_word(before.text) &&
          !in_word_class(FUNCTION_WORDS, before.text));
}

std::optional<std::string> unknown_asked_word(const State& s, const IndexEntry& entry) {
  const RequestPosition at = request_word_position(s.tokens);
  const std::vector<char> in_unit = unit_tokens(s.tokens, s.units);
  // The senses the capability's inputs hold ("hot fluid inlet temperature"):
  // a word of one of them ("entering") mentions them in other words. (Read
  // when a word of a sense is met.)
  std::optional<std::uint32_t> held;
  const auto holds_sense_of = [&](std::string_view w) {
    const std::uint32_t senses = sense_bits(w);
    if (senses == 0) return false;
    if (!held) {
      held = 0u;
      if (const CapabilityNames* names = s.index.names_of(s.procedure.key))
        for (const SlotNames& slot : names->slots) *held |= slot.senses;
    }
    return (senses & *held) != 0;
  };
  for (std::size_t i = at.position; i < at.end && i < s.tokens.size(); ++i) {
    const Token& t = s.tokens[i];
    if (in_unit[i]) continue;
    if (t.kind == TokenKind::Word) {
      // The asked words end where a clause of their own opens ("the LMTD of
      // an exchanger in which the hot fluid goes from ..."): what it says
      // is stated, not asked about.
      if (i > at.position && in_word_class(CLAUSE_OPENING_WORDS, t.text)) break;
      // So does a word in "-ing" after a noun or a bracket and before a
      // preposition ("the Nusselt number for air (Pr = 0.71) flowing across
      // a cylinder"): it says what the thing does.
      if (i > at.position + 1 && opens_participle_clause(s.tokens, i)) break;
      // Words that ask, count or relate, and the unit of the answer, name
      // nothing asked about.
      if (in_word_class(FUNCTION_WORDS, t.text) || is_connector_word(t.text) || unit_of_the_answer(s.tokens, i))
        continue;
      // "the LMTD of a cooling coil": a word that says what the thing the
      // quantity is of is for qualifies that thing; it is asked about no
      // more than the thing is.
      if (qualifies_thing_of(s.tokens, at.position, i)) continue;
      const bool capital = capital_word(t).capital;
      for (const std::string& piece : split_pieces(t.text, '-')) {
        const std::string written = without_apostrophes(piece);
        const std::string w = normalize_word(written);
        if (is_stop_word(w) || char_count(w) < 2 || entry_has_word(entry, w) || holds_sense_of(w)) continue;
        bool telling = capital || is_relation_word(w);
        if (!telling) {
          const auto idf = s.index.idf.find(w);
          telling = idf != s.index.idf.end() && idf->second >= s.threshold;
        }
        // (Quoted as written: "goes", not its stem.)
        if (telling) return unknown_doubt(written);
      }
    } else if (is_mark_in(t, "/+*|")) {
      return unknown_doubt(t.raw);
    }
  }
  return std::nullopt;
}

// Index words of a display name with at least 3 characters, collection
// words left out.
WordSet name_word_set(const Procedure& p) {
  WordSet set;
  for (std::string& w : index_words(p.name))
    if (char_count(w) >= 3 && !is_collection_word(w)) set.insert(std::move(w));
  return set;
}

}  // namespace

void read_unknown_words(State& s) {
  const IndexEntry* entry = entry_of(s.index, s.procedure.key);
  if (entry == nullptr) return;
  std::optional<std::string> doubt = unknown_capital_word(s, *entry);
  if (!doubt) doubt = unknown_asked_word(s, *entry);
  if (doubt) s.doubts.push_back(std::move(*doubt));
}

void read_signature_siblings(State& s) {
  std::vector<std::string> keys;
  auto add_keys = [&](const InputSignature& signature) {
    const auto found = s.index.signatures.find(signature);
    if (found == s.index.signatures.end()) return;
    for (const std::string& k : found->second)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  };
  add_keys(input_signature(s.procedure.inputs, true));
  InputSignature all = input_signature(s.procedure.inputs, false);
  all.emplace_back("*", "all");
  add_keys(all);
  if (keys.size() < 2) return;

  const WordSet mine = name_word_set(s.procedure);
  std::size_t looked = 0;
  for (const std::string& key : keys) {
    if (key == s.procedure.key) continue;
    if (looked++ == kMostSiblings) break;
    const Procedure* other = find_capability(s.pack.procedures, key);
    if (other == nullptr) continue;
    const WordSet theirs = name_word_set(*other);
    std::vector<std::string> own;
    for (const std::string& w : mine)
      if (!theirs.contains(w)) own.push_back(w);
    if (own.empty()) continue;
    std::sort(own.begin(), own.end());
    if (std::any_of(own.begin(), own.end(), [&](const std::string& w) { return s.question_normalized.contains(w); }))
      continue;
    s.doubts.push_back("the question does not say '" + own.front() + "', which tells this capability from " +
                       other->name);
    return;
  }
}

}  // namespace vo::procedure_reader
