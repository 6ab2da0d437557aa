#include "vo/reader/ask_value_sides.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/reader/ask_value_changes.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The most words between a preposition and the pipe it puts a fluid in
// ("through the long copper tube"), and the most tokens the value-side scan
// looks at after a value's unit.
constexpr std::size_t kConduitReach = 3;
constexpr std::size_t kAfterReach = 6;

constexpr std::string_view kInner = "inner";
constexpr std::string_view kOuter = "outer";

bool is_word(std::span<const Token> tokens, std::size_t i) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Word;
}

// The side a pipe word at `i` puts a fluid on by the preposition before
// it: "in the pipe", "through a copper tube" inside; "over the tube"
// outside.
std::optional<ValueSide> conduit_side(std::span<const Token> tokens, std::size_t i, std::size_t* start = nullptr) {
  if (!in_word_class(CONDUIT_WORDS, tokens[i].text)) return std::nullopt;
  for (std::size_t k = i, seen = 0; k-- > 0 && seen < kConduitReach && is_word(tokens, k); ++seen) {
    const bool into = in_word_class(INTO_CONDUIT_WORDS, tokens[k].text);
    if (!into && !in_word_class(ACROSS_CONDUIT_WORDS, tokens[k].text)) continue;
    if (start) *start = k;
    return ValueSide{into ? kInner : kOuter, written_between(tokens, k, i + 1)};
  }
  return std::nullopt;
}

// Where the question puts the fluid `fluid`: inside a pipe ("a steam line",
// "a pipe carrying hot water", "Refrigerant flows in a copper line", "the
// water inside") or outside ("the surrounding air", "air outside").
std::string_view fluid_place(std::span<const Token> tokens, std::string_view fluid) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!is_word(tokens, i)) continue;
    // "a hot-water line": the fluid as the last piece of a compound.
    std::vector<std::string> pieces;
    append_hyphen_pieces(pieces, tokens[i].text);
    if (pieces.empty() || pieces.back() != fluid) continue;
    if (is_word(tokens, i + 1)) {
      if (in_word_class(CONDUIT_WORDS, tokens[i + 1].text)) return kInner;
      if (const std::string_view s = side_of_word(tokens[i + 1].text); !s.empty()) return s;
    }
    if (i > 0 && is_word(tokens, i - 1))
      if (const std::string_view s = side_of_word(tokens[i - 1].text); !s.empty()) return s;
    for (std::size_t k = i, seen = 0; k-- > 0 && seen < kConduitReach && is_word(tokens, k); ++seen)
      if (in_word_class(CARRYING_VERBS, tokens[k].text)) return kInner;
    for (std::size_t k = i + 1; k < tokens.size() && k <= i + 1 + kAfterReach && is_word(tokens, k); ++k)
      if (std::optional<ValueSide> s = conduit_side(tokens, k)) return s->sense;
  }
  return {};
}

// The side the word at `i` places a value on: a side word ("inside",
// "surrounding"), a pipe after its preposition ("in the pipe"), or the side
// of a fluid or a pipe ("steam-side", "on the steam side", "tube-side":
// inside; "shell-side": outside).
std::optional<ValueSide> side_at(std::span<const Token> tokens, std::size_t i, std::size_t& start) {
  start = i;
  const std::string& w = tokens[i].text;
  std::string before;
  std::size_t from = i;
  if (w.ends_with("-side")) {
    // ("steam-side", "tube-side": the piece before "side".)
    std::vector<std::string> pieces;
    append_hyphen_pieces(pieces, w);
    if (pieces.size() >= 2) before = pieces[pieces.size() - 2];
  } else if (w == "side"sv && i > 0 && is_word(tokens, i - 1)) {
    before = tokens[i - 1].text;
    from = i - 1;
  }
  if (!before.empty()) {
    std::string_view sense = side_of_word(before);
    if (sense.empty() && in_word_class(CONDUIT_WORDS, before)) sense = kInner;
    if (sense.empty() && before == "shell"sv) sense = kOuter;
    if (sense.empty() && is_fluid_word(before)) sense = fluid_place(tokens, before);
    start = from;
    if (!sense.empty()) return ValueSide{sense, written_between(tokens, from, i + 1)};
    return std::nullopt;
  }
  if (const std::string_view s = side_of_word(w); !s.empty()) return ValueSide{s, tokens[i].raw};
  return conduit_side(tokens, i, &start);
}

// Whether the words from `start` on follow the unit of a value before them
// with at most one word between ("100 mm outer diameter", "500 W/(m^2*K)
// inside the pipe"): they place that value, not a later one.
bool follows_earlier_value(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t start) {
  for (std::size_t k = start; k-- > 0;) {
    if (tokens[k].kind != TokenKind::Number) continue;
    const std::optional<UnitReading>& unit = units[k];
    const std::size_t end = k + 1 + (unit ? unit->token_count : 0);
    return start <= end + 1;
  }
  return false;
}

}  // namespace

std::string_view side_of_word(std::string_view w) {
  // (Every word of a side begins with one of these letters, and every word
  // of the inner and outer senses with "i", "o" or "e": the letter is
  // tested first, as every word of a value's clause passes here.)
  // Every such word has five letters or more ("inner", "around").
  if (w.size() < 5 || std::string_view("ioesa").find(w.front()) == std::string_view::npos) return {};
  if (in_word_class(INDOOR_SIDE_WORDS, w)) return kInner;
  if (in_word_class(OUTDOOR_SIDE_WORDS, w)) return kOuter;
  if (w.front() != 'i' && w.front() != 'o' && w.front() != 'e') return {};
  const std::string n = normalize_word(w);
  if (has_sense(*sense_named(kInner), n)) return kInner;
  if (has_sense(*sense_named(kOuter), n)) return kOuter;
  return {};
}

std::optional<ValueSide> value_side(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                                    std::size_t span, const TokenRange& asking) {
  // Right after its unit: "500 W/(m^2*K) inside the pipe", "10 W/(m^2*K) on
  // the outside", "h = 500 W/(m^2*K) for the water flowing in the tube".
  const std::size_t next = position + span + 1;
  const bool word_next = is_word(tokens, next) && !asking.contains(next);
  const std::string first = word_next ? tokens[next].text : std::string();
  const bool opens_place = word_next && (!side_of_word(first).empty() || in_word_class(INTO_CONDUIT_WORDS, first) ||
                                         in_word_class(ACROSS_CONDUIT_WORDS, first) ||
                                         in_word_class(PLACE_OPENING_PREPOSITIONS, first));
  for (std::size_t i = next; opens_place && i < tokens.size() && i < next + kAfterReach; ++i) {
    const Token& t = tokens[i];
    if (asking.contains(i) || t.kind != TokenKind::Word || t.text == "and"sv) break;
    std::size_t start = i;
    if (std::optional<ValueSide> s = side_at(tokens, i, start)) return s;
  }
  // Before the value, nearest first, back to the sentence or bracket that
  // opens its clause, another value or the words that ask.
  for (std::size_t i = position; i-- > 0;) {
    const Token& t = tokens[i];
    if (asking.contains(i) || t.kind == TokenKind::Number || t.kind == TokenKind::Group || ends_sentence(t) ||
        is_mark_in(t, "("))
      break;
    if (t.kind != TokenKind::Word) continue;
    std::size_t start = i;
    if (std::optional<ValueSide> s = side_at(tokens, i, start))
      return follows_earlier_value(tokens, units, start) ? std::nullopt : s;
  }
  return std::nullopt;
}

namespace {

// The most tokens between the two sides and the first value of the pair
// ("outer and inner surface temperatures of a 0.2 m thick concrete wall (k
// = 1.4 W/(m*K), area 20 m^2) are").
constexpr std::size_t kPairSidesReach = 32;

}  // namespace

std::optional<ValueSide> pair_side(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                                   std::size_t span) {
  // The pair: this value and one after "and" right after its unit, or this
  // value after "and" right after another's unit.
  std::size_t first = position;
  std::size_t first_span = span;
  bool second = false;
  if (position >= 3 && word_at(tokens, position - 1, "and")) {
    for (std::size_t n = position - 1; n-- > 0 && position - n <= kMaxUnitTokens + 2;) {
      if (tokens[n].kind != TokenKind::Number) continue;
      const std::optional<UnitReading>& unit = units[n];
      if (unit && n + 1 + unit->token_count + 1 == position) {
        first = n;
        first_span = unit->token_count;
        second = true;
      }
      break;
    }
  }
  if (!second) {
    const std::size_t after = position + span + 1;
    if (!word_at(tokens, after, "and") || after + 1 >= tokens.size() || tokens[after + 1].kind != TokenKind::Number)
      return std::nullopt;
  }
  // The two sides before the first value in its sentence: "<side> and
  // <side>" ("The outer and inner surface temperatures of a 0.2 m thick
  // wall (k = 1.4 W/(m*K)) are 5 °C and 25 °C"). Another "and" between
  // them ends the search.
  if (!units[first]) return std::nullopt;
  for (std::size_t i = first; i-- > 0 && first - i <= kPairSidesReach;) {
    const Token& t = tokens[i];
    if (ends_sentence(t)) break;
    if (t.kind != TokenKind::Word || t.text != "and"sv || i == 0 || i + 1 >= first) continue;
    const std::string_view a = side_of_word(tokens[i - 1].text);
    const std::string_view b =
        tokens[i + 1].kind == TokenKind::Word ? side_of_word(tokens[i + 1].text) : std::string_view();
    if (a.empty() || b.empty() || a == b) return std::nullopt;
    ValueSide out{second ? b : a, written_between(tokens, i - 1, i + 2), std::nullopt};
    if (second) out.first_of_pair = std::make_pair(first, first_span);
    return out;
  }
  return std::nullopt;
}

std::string_view slot_side(const SlotNames& slot) {
  const bool inner = slot.holds_sense(*sense_named(kInner));
  const bool outer = slot.holds_sense(*sense_named(kOuter));
  if (inner == outer) return {};
  return inner ? kInner : kOuter;
}

std::string_view named_side(const NamingPhrase& named) {
  if (named.side.empty()) return {};
  return named.side == kInner ? kInner : kOuter;
}

bool side_agrees(const NamingPhrase& named, const SlotNames& slot) {
  return !named.side.empty() && slot_side(slot) == named.side;
}

std::optional<std::string> side_conflict(const NamingPhrase& named, const SlotNames& slot) {
  if (named.side.empty()) return std::nullopt;
  const std::string_view own = slot_side(slot);
  if (own.empty() || own == named.side) return std::nullopt;
  return named.side_said_by;
}

std::string side_doubt(std::string_view label, const NamingPhrase& named, std::string_view symbol,
                       std::string_view desc) {
  std::string out(label);
  out += named.side == kInner ? " is of the inside ('" : " is of the outside ('";
  out += named.side_said_by;
  out += "'), and ";
  out += symbol;
  if (!desc.empty()) {
    out += " is the ";
    out += desc;
  } else {
    out += named.side == kInner ? " is of the outside" : " is of the inside";
  }
  return out;
}

std::uint32_t subject_senses(const std::vector<std::string>& subject) {
  std::uint32_t senses = 0;
  for (const std::string& w : subject) senses |= sense_bits(normalize_word(w));
  return senses;
}

namespace {

// The senses of a verb of one end of a flow whose thing the value at
// `position` is taken at ("Water enters a heater at 20 °C": the inlet's),
// past the determiner and the few words that name the thing; 0 for none.
std::uint32_t flow_end_senses(std::span<const Token> tokens, std::size_t position) {
  if (position < 3 || !word_at(tokens, position - 1, "at")) return 0;
  std::uint32_t ends = 0;
  for (const std::string_view end : {"inlet"sv, "outlet"sv})
    if (const QualifierSense* s = sense_named(end)) ends |= 1u << static_cast<std::size_t>(s - QUALIFIER_SENSES.data());
  for (std::size_t k = position - 1, words = 0; k-- > 1 && words < kNamingWordsBefore; ++words) {
    const Token& t = tokens[k];
    if (t.kind != TokenKind::Word || is_connector_word(t.text)) return 0;
    if (is_determiner(t.text)) {
      const Token& verb = tokens[k - 1];
      return verb.kind == TokenKind::Word ? sense_bits(normalize_word(verb.text)) & ends : 0;
    }
  }
  return 0;
}

}  // namespace

bool said_of_other_side(std::uint32_t subject, std::span<const Token> tokens, std::size_t position,
                        const NamingPhrase& named) {
  if (subject == 0) return false;
  std::uint32_t own = flow_end_senses(tokens, position) | sense_bits(named.side);
  for (const std::uint32_t bits : named.senses) own |= bits;
  for (const std::string& w : named.owner) own |= sense_bits(w);
  for (std::uint32_t bits = subject; bits != 0; bits &= bits - 1) {
    const std::size_t at = static_cast<std::size_t>(std::countr_zero(bits));
    const QualifierSense* opposite = sense_named(QUALIFIER_SENSES[at].opposite);
    if (!opposite) continue;
    const std::uint32_t other = 1u << static_cast<std::size_t>(opposite - QUALIFIER_SENSES.data());
    if ((own & other) != 0 && (own & (1u << at)) == 0) return true;
  }
  return false;
}

ChangeSubject change_subject(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t verb) {
  ChangeSubject out;
  // The words before the verb and its linking words, back to a
  // determiner, a mark, a number or a connector.
  std::size_t k = verb;
  while (k > 0 && tokens[k - 1].kind == TokenKind::Word && in_word_class(CHANGE_LINK_WORDS, tokens[k - 1].text)) --k;
  std::size_t start = k;
  for (std::size_t words = 0; start > 0 && words < kNamingWordsBefore; ++words) {
    const Token& t = tokens[start - 1];
    if (t.kind != TokenKind::Word || is_determiner(t.text) || is_connector_word(t.text)) break;
    --start;
  }
  // "A pump's 25 m head drops to 80 %", "its 2 m/s speed doubles": the
  // unit of the number just before is that value's, no word of the
  // subject.
  for (std::size_t n = start; n-- > 0 && start - n <= kMaxUnitTokens + 1;) {
    if (tokens[n].kind != TokenKind::Number) continue;
    if (const std::optional<UnitReading>& unit = units[n])
      start = std::max(start, std::min(k, n + 1 + unit->token_count));
    break;
  }
  for (std::size_t w = start; w < k; ++w) append_hyphen_pieces(out.words, without_apostrophes(tokens[w].text));
  out.start = start;
  out.end = k;
  return out;
}

}  // namespace vo
