#include "vo/reader/ask_naming_phrase.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/reader/ask_naming_words.hpp"
#include "vo/reader/ask_place.hpp"
#include "vo/reader/ask_power_destination.hpp"
#include "vo/reader/ask_reservoirs.hpp"
#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_unread_unit.hpp"
#include "vo/reader/ask_value_changes.hpp"
#include "vo/reader/ask_value_sides.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

std::vector<PhraseWord> NamingPhrase::weighted() const {
  std::vector<PhraseWord> out;
  out.reserve(content.size());
  for (const std::string& w : content) out.push_back({w, 1.0f});
  return out;
}

namespace {

// (LIMIT_COMPARATIVES and EXCEED_FORMS bound a value; of the comparatives,
// these bound it from above.)
constexpr std::array<std::string_view, 3> LESS_COMPARATIVES = {"less", "fewer", "lower"};
// "limited to 300 W", "restricted to 2 m/s"; "is up to 40 m/s", "of up to
// 6 m" (not "speeds up to 6 m/s", a change to that value).
constexpr std::array<std::string_view, 2> LIMITED_WORDS = {"limited", "restricted"};
constexpr std::array<std::string_view, 7> UP_TO_OPENERS = {"is", "are", "was", "were", "of", "at", "with"};
// Words that name a value as what is allowed ("the allowable pressure drop
// is 150 kPa", "a permissible head loss of 5 m"): an upper limit.
constexpr std::array<std::string_view, 3> ALLOWED_WORDS = {"allowable", "permissible", "admissible"};
// "150 kPa or less", "2 m/s or more": the word after "or" says the way.
constexpr std::array<std::string_view, 6> AFTER_OR_UPPER = {"less", "fewer", "lower", "under", "below", "smaller"};
constexpr std::array<std::string_view, 6> AFTER_OR_LOWER = {"more", "greater", "higher", "over", "above", "larger"};
// "stays below 40 N", "kept under 0.5 m", "remains above 1 m/s": a verb of
// staying before a word of place (PLACE_COMPARATIVES) bounds the value.
constexpr std::array<std::string_view, 2> PLACE_UPPER = {"under", "below"};
constexpr std::array<std::string_view, 10> STAYING_VERBS = {"stay",   "stays", "stayed", "remain", "remains",
                                                            "remained", "kept", "keep",  "keeps",  "held"};
// Words that open a clause of their own besides CLAUSE_OPENING_WORDS
// ("provided the drop is at most 150 kPa", "so that it passes no more than
// 600 W").
constexpr std::array<std::string_view, 7> LIMIT_CLAUSE_OPENERS = {"provided", "providing", "unless", "so",
                                                                  "that",     "once",      "whenever"};

// The modal and linking words that may stand between a bounded value's
// name and the words that bound it ("must not exceed", "can be no more
// than", "has to be kept under").
constexpr std::array<std::string_view, 14> BOUND_MODALS = {"must",   "can", "could", "should", "may", "might", "will",
                                                           "would",  "be",  "has",   "have",   "to",  "is",    "are"};

// Words of an asking sentence that ask a limit: a bound's own value is then
// the one to read ("How long can it be", "the maximum flow rate", "what
// diameter does the line need").
constexpr std::array<std::string_view, 28> LIMIT_ASKING_WORDS = {
    "can",       "could",      "may",     "might",   "must",     "need",     "needs",   "needed",   "require",
    "required",  "requires",   "should",  "allowable", "allowed", "permissible", "permitted", "maximum", "max",
    "minimum",   "min",        "largest", "greatest", "highest", "smallest", "lowest",  "least",   "most", "peak"};

template <std::size_t N>
bool word_among(std::span<const Token> tokens, std::size_t i, const std::array<std::string_view, N>& words) {
  if (i >= tokens.size() || tokens[i].kind != TokenKind::Word) return false;
  // (Compared as views: a length first, then the bytes.)
  const std::string_view w = tokens[i].text;
  return std::any_of(words.begin(), words.end(), [&](std::string_view t) { return t == w; });
}

// The words that bound the value at `position` (its unit `span` tokens
// long): where they begin and end (`from` == `position` when none do) and
// which way they bound it, 1 from above ("at most", "no more than", "less
// than", "must not exceed", "limited to", "is up to", "the allowable
// pressure drop is", "<= 150 kPa", "stays below", "150 kPa or less", "5 m
// at most") and -1 from below ("at least", "no less than", "more than",
// "exceeds", ">= 2 m/s", "kept above", "2 m/s or more"). ("15 % less than
// 0.04 m^3/s" and "5 kPa less than 200 kPa" compare with the value by an
// amount: the value is the one before a change.)
struct BoundWords {
  std::size_t from = 0;
  std::size_t to = 0;
  int way = 0;
};
BoundWords bound_at(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  const std::size_t end = position + span;
  if (position >= 2 && word_at(tokens, position - 2, "at") &&
      (word_at(tokens, position - 1, "most") || word_at(tokens, position - 1, "least")))
    return {position - 2, end, word_at(tokens, position - 1, "most") ? 1 : -1};
  // After the value and its unit: "150 kPa or less", "5 m at most", "0.3
  // or under".
  if (word_at(tokens, end + 1, "or") && word_among(tokens, end + 2, AFTER_OR_UPPER))
    return {position, end + 2, 1};
  if (word_at(tokens, end + 1, "or") && word_among(tokens, end + 2, AFTER_OR_LOWER))
    return {position, end + 2, -1};
  if (word_at(tokens, end + 1, "at") && (word_at(tokens, end + 2, "most") || word_at(tokens, end + 2, "least")))
    return {position, end + 2, word_at(tokens, end + 2, "most") ? 1 : -1};
  const auto amount_at = [&](std::size_t k) {
    return k < position && (tokens[k].kind == TokenKind::Number || tokens[k].raw == "%");
  };
  BoundWords out{position, end, 0};
  const auto mark_at = [&](std::size_t k, std::string_view m) { return is_mark_in(tokens[k], m); };
  if (position >= 2 && word_at(tokens, position - 1, "than") && word_among(tokens, position - 2, LIMIT_COMPARATIVES) &&
      !(position >= 3 && amount_at(position - 3)) && !(position >= 4 && amount_at(position - 4)))
    out = {position - 2, end, word_among(tokens, position - 2, LESS_COMPARATIVES) ? 1 : -1};
  else if (position >= 1 && word_among(tokens, position - 1, EXCEED_FORMS))
    out = {position - 1, end, -1};
  // "dP <= 80 kPa", "v < 2 m/s" ("≤" is read as "<="); not the arrow of
  // "hot 200 -> 120 °C".
  else if (position >= 1 && mark_at(position - 1, "<>") &&
           !(position >= 2 && mark_at(position - 2, "-=") && !tokens[position - 1].spaced))
    return {position - 1, end, mark_at(position - 1, "<") ? 1 : -1};
  else if (position >= 2 && mark_at(position - 1, "=") && mark_at(position - 2, "<>") && !tokens[position - 1].spaced)
    return {position - 2, end, mark_at(position - 2, "<") ? 1 : -1};
  // "should stay under 15 m/s", "kept below 2 m/s", "remains above 1 m/s",
  // and with a negation, "not above 0.8".
  else if (position >= 2 && word_among(tokens, position - 1, PLACE_COMPARATIVES) &&
           (word_among(tokens, position - 2, STAYING_VERBS) || word_at(tokens, position - 2, "not")))
    out = {word_at(tokens, position - 2, "not") ? position - 1 : position - 2, end,
           word_among(tokens, position - 1, PLACE_UPPER) ? 1 : -1};
  else if (position >= 2 && ((word_at(tokens, position - 1, "to") && word_among(tokens, position - 2, LIMITED_WORDS)) ||
                             (word_at(tokens, position - 1, "at") && word_at(tokens, position - 2, "capped"))))
    return {position - 2, end, 1};
  else if (position >= 3 && word_at(tokens, position - 1, "to") && word_at(tokens, position - 2, "up") &&
           word_among(tokens, position - 3, UP_TO_OPENERS))
    return {position - 2, end, 1};
  // ("the allowable pressure drop is 150 kPa": a word of what is allowed
  // among the few words before the value, in its clause.)
  for (std::size_t k = position, words = 0; out.way == 0 && k > 0 && words < 5; ++words) {
    if (tokens[--k].kind != TokenKind::Word) break;
    if (word_among(tokens, k, ALLOWED_WORDS)) return {k, end, 1};
  }
  // A negation turns the way ("no more than", "not exceeding", "not to
  // exceed 80 kPa", "must not be more than", "not above").
  if (out.from + 1 == position && out.from >= 2 && word_at(tokens, out.from - 1, "to") &&
      word_at(tokens, out.from - 2, "not"))
    out = {out.from - 2, end, -out.way};
  else if (out.from < position && out.from >= 2 && word_at(tokens, out.from - 1, "be") &&
           word_at(tokens, out.from - 2, "not"))
    out = {out.from - 2, end, -out.way};
  else if (out.from < position && out.from >= 1 &&
           (word_at(tokens, out.from - 1, "no") || word_at(tokens, out.from - 1, "not")))
    out = {out.from - 1, end, -out.way};
  return out;
}

// The words that state the value at `position` (its unit `span` tokens
// long) as a limit rather than the quantity's value ("at most 150 kPa", "no
// more than 5 m", "less than 0.2 m/s", "must not exceed 80 kPa"), where the
// sentence that asks asks no limit ("How long can ...", "the maximum flow
// rate", "what diameter does it need"); else empty. A limit gives a limit:
// what follows from it is no value of what is asked. The limit's own clause
// asks nothing: the "can" of "what is the flow rate if the drop can be at
// most 150 kPa?" is the limit's.
std::string bound_not_asked(std::span<const Token> tokens, const BoundWords& bound, const TokenRange& asking) {
  if (bound.way == 0) return {};
  // The sentence that asks: the one that holds the request word, else the
  // last.
  const auto ends = [&](std::size_t i) { return is_mark_in(tokens[i], ".;?!"); };
  std::size_t start = asking.to > asking.from ? asking.from : tokens.size() - 1;
  while (start > 0 && !ends(start - 1)) --start;
  // The limit's clause: back from its words to a comma or a word that opens
  // a clause ("if", "when", "so that"), on to the end of its words.
  std::size_t clause = bound.from;
  while (clause > 0 && !is_mark_in(tokens[clause - 1], ".;?!,") && !word_among(tokens, clause - 1, CLAUSE_OPENING_WORDS) &&
         !word_among(tokens, clause - 1, LIMIT_CLAUSE_OPENERS))
    --clause;
  for (std::size_t i = start; i < tokens.size() && !ends(i); ++i)
    if ((i < clause || i > bound.to) && word_among(tokens, i, LIMIT_ASKING_WORDS)) return {};
  // (The words as written, spaced as typed.)
  std::string words = tokens[bound.from].raw;
  for (std::size_t i = bound.from + 1; i <= bound.to && i < tokens.size(); ++i)
    words += (tokens[i].spaced ? " " : "") + tokens[i].raw;
  return words;
}

// Whether a phrase label stands in `nearest_first` (words nearest first,
// as words_before gives them) across the word at `k`, with words of it on
// both sides.
bool label_spans_word(const PhraseTables& phrases, const std::vector<std::string>& nearest_first, std::size_t k) {
  std::vector<std::string> order;
  for (auto w = nearest_first.rbegin(); w != nearest_first.rend(); ++w) append_hyphen_pieces(order, *w);
  // The word's place in reading order, counted in pieces.
  std::size_t at = 0;
  for (std::size_t i = nearest_first.size(); i-- > k + 1;) {
    std::vector<std::string> pieces;
    append_hyphen_pieces(pieces, nearest_first[i]);
    at += pieces.size();
  }
  for (std::size_t start = 0; start < at; ++start) {
    const auto first = phrases.labels_by_first_word.find(order[start]);
    if (first == phrases.labels_by_first_word.end()) continue;
    for (std::size_t l : first->second) {
      const PhraseWords& w = phrases.labels[l].words;
      if (start + w.size() > at + 1 && words_occur_at(w, order, start)) return true;
    }
  }
  return false;
}

// The words of the longest phrase label that the words from `at` begin with
// ("lift" of "of lift at 70 m/s", "hydrostatic force" of "of hydrostatic
// force"), else none.
std::vector<std::string> label_at(std::span<const Token> tokens, std::size_t at, const PhraseTables& phrases) {
  if (at >= tokens.size() || tokens[at].kind != TokenKind::Word) return {};
  const auto first = phrases.labels_by_first_word.find(tokens[at].text);
  if (first == phrases.labels_by_first_word.end()) return {};
  std::vector<std::string> ahead;
  for (std::size_t i = at; i < tokens.size() && tokens[i].kind == TokenKind::Word && ahead.size() < 6; ++i)
    ahead.push_back(tokens[i].text);
  const PhraseWords* best = nullptr;
  for (std::size_t k : first->second) {
    const PhraseWords& w = phrases.labels[k].words;
    if (words_occur_at(w, ahead, 0) && (!best || w.size() > best->size())) best = &w;
  }
  return best ? *best : std::vector<std::string>();
}

// naming_phrase without its longest label.
// Whether the clause of the value at `position` names what gives it as a
// thing that is no machine and no fluid ("A heater delivers 1.6 kW",
// "a surface at 80 °C gives 1.6 kW", "the plate must lose no more than 600
// W"): what such a thing gives a fluid is heat, not the power a machine
// puts into it. A clause that names no giver ("1.6 kW is delivered") or a
// pronoun ("it delivers") says nothing.
bool given_by_no_machine(std::span<const Token> tokens, std::size_t position, const TokenRange& asking) {
  std::size_t start = position;
  while (start > 0 && !asking.contains(start - 1) && !is_mark_in(tokens[start - 1], ".;:?!,") &&
         !(tokens[start - 1].kind == TokenKind::Word &&
           (tokens[start - 1].text == "and"sv || in_word_class(CLAUSE_OPENING_WORDS, tokens[start - 1].text))))
    --start;
  bool thing = false;
  for (std::size_t i = start; i < position; ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) continue;
    if (is_machine_word(t.text) || is_fluid_word(t.text) || in_word_class(SUBJECT_PRONOUNS, t.text)) return false;
    // The subject stands before the verb: the first noun of the clause, a
    // word the model knows as a thing's.
    if (!thing && is_content_word(normalize_word(t.text)) && !is_transfer_verb(t.text) &&
        !is_receiving_verb(t.text))
      thing = true;
  }
  return thing;
}

// The steps of read_naming_phrase, defined after it.
void add_pieces_and_compounds(std::span<const Token> tokens, const Walked& back, NamingPhrase& out);
void name_by_measured_reference(std::span<const Token> tokens, std::size_t after, const TokenRange& asking,
                                NamingPhrase& out, std::vector<std::string>& name, std::vector<std::string>& owner);
std::vector<std::string> words_naming_value_after(std::span<const Token> tokens, std::size_t position,
                                                  std::size_t span, std::size_t attribute_words,
                                                  const TokenRange& asking, const PhraseTables& phrases,
                                                  const NamingPhrase& out);
void add_words_after(const std::vector<std::string>& after, std::size_t attribute_words, bool linked,
                     bool percentage, const SearchIndex& index, NamingPhrase& out, std::vector<std::string>& name,
                     std::vector<std::string>& owner);
bool lost_after(std::span<const Token> tokens, std::size_t k);
void add_loss(const PhraseTables& phrases, std::vector<std::string>& words);
void add_places_of_value(std::span<const Token> tokens, std::size_t position, const TokenRange& asking,
                         NamingPhrase& out, std::vector<std::string>& name);
void read_who_gets_value(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                         std::size_t span, const TokenRange& asking, const PhraseTables& phrases, bool energy_after,
                         NamingPhrase& out, std::vector<std::string>& name);
void fill_name_words(const std::vector<std::string>& name, const std::vector<std::string>& owner,
                     const std::vector<std::string>& after, const SearchIndex& index, NamingPhrase& out);
void name_by_reservoir(std::span<const Token> tokens, std::size_t position, NamingPhrase& out);

NamingPhrase read_naming_phrase(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                                std::size_t span, const TokenRange& asking, const SearchIndex& index) {
  const PhraseTables& phrases = index.phrases;
  NamingPhrase out;
  const std::size_t next = position + span + 1;
  const bool word_follows = next < tokens.size() && !asking.contains(next) && tokens[next].kind == TokenKind::Word;
  // "The saturation pressure of water at 30 °C is 4.246 kPa": the words
  // before the thing the value before "is" is at name the value after it.
  // "the shaft power must not exceed 11 kW", "can be no more than": the
  // words that bound the value, and the modal before them, link the name to
  // it as "is" would.
  const BoundWords bound = bound_at(tokens, position, span);
  std::size_t bound_name_end = position;
  if (bound.way != 0 && bound.from < position) {
    bound_name_end = bound.from;
    while (bound_name_end > 0 && word_among(tokens, bound_name_end - 1, BOUND_MODALS)) --bound_name_end;
  }
  const std::size_t subject_end = thing_at_link_before(tokens, units, position);
  const std::size_t named_from = subject_end == std::string::npos ? bound_name_end : subject_end;
  Walked back = words_before(tokens, units, named_from, asking, index, word_follows);
  back.linked = back.linked || subject_end != std::string::npos || named_from != position;
  // "The partial pressure of water vapour in air at 100 kPa is 1.8 kPa":
  // the words before the thing the value is at name the value after "is".
  if (const std::size_t opener = thing_at_before_link(tokens, position, span); opener != std::string::npos) {
    std::size_t keep = 0;
    while (keep < back.at.size() && back.at[keep] > opener) ++keep;
    back.words.resize(std::min(keep, back.words.size()));
    back.at.resize(keep);
  }
  out.bound = bound_not_asked(tokens, bound, asking);
  add_pieces_and_compounds(tokens, back, out);
  // An inner "of" parts the name from what the value belongs to: the words
  // after it name the value ("a tube of diameter 25 mm", "water of density
  // 1000 kg/m^3"), unless a verb links the phrase to the value, which then
  // names it before the "of" ("the outer diameter of the pipe is 60 mm").
  // A phrase label that holds the "of" ("angle of attack", "speed of
  // sound", "coefficient of performance") names the value whole.
  auto of = std::find(back.words.begin(), back.words.end(), "of");
  if (of != back.words.end() &&
      label_spans_word(phrases, back.words, static_cast<std::size_t>(of - back.words.begin())))
    of = back.words.end();
  const auto near_end = of;
  const auto far_begin = of == back.words.end() ? of : of + 1;
  std::vector<std::string> near, far;
  for (auto w = std::make_reverse_iterator(near_end); w != back.words.rend(); ++w) append_hyphen_pieces(near, *w);
  for (auto w = back.words.end(); w != far_begin;) append_hyphen_pieces(far, *--w);
  std::vector<std::string>& name = back.linked && of != back.words.end() ? far : near;
  std::vector<std::string>& owner = back.linked && of != back.words.end() ? near : far;
  append_hyphen_pieces(owner, back.owner);
  const bool percentage = span == 1 && position + 1 < tokens.size() && tokens[position + 1].raw == "%"sv;
  out.percentage = percentage;
  out.range_end = is_range_end(tokens, position);
  out.range_from = out.range_end && tokens[position - 1].text == "from"sv;
  out.between = between_end(tokens, position);
  out.amount_of_change = change_amount_of(tokens, units, position, span, out.amount_compares);
  out.fraction_of = share_words(tokens, units, position, span);
  // ("drops from 500 kPa to 400 kPa": a change from one value to another
  // states both, and neither is to be worked out.)
  if (!out.range_end) out.changed_later_by = later_change_of(tokens, units, position, span, index.phrases);
  out.whole_taken_in_part = part_taken(tokens, units, position, span);
  out.unread_unit = unread_unit_at(tokens, position, span, index);
  // "30 m of 25 mm pipe": the amount of a conduit is its length, and the
  // size it is named by its bore; the words before name what it belongs to.
  // (A conduit's length is the model's "pipe length", whatever the conduit
  // is called: no diameter.)
  if (const std::string_view measure = conduit_measure(tokens, units, position, span); !measure.empty()) {
    owner.insert(owner.end(), name.begin(), name.end());
    const auto add = [&](std::string_view w) {
      out.pieces.emplace_back(w);
      out.content.emplace_back(w);
      out.written.emplace_back(w);
    };
    if (measure == "length"sv) add("pipe");
    add(measure);
    const LongestLabel label = longest_label(index.phrases, out.pieces);
    out.label = label.label;
    out.label_tied = label.tied;
    out.conduit_measure = true;
    for (const std::string& p : owner) {
      std::string n = normalize_word(p);
      if (is_content_word(n)) out.owner.push_back(std::move(n));
    }
    return out;
  }
  // "A swimming pool is 3 m deep", "a channel 2 m wide": an adjective of
  // size right after the value and its unit names it, whatever the subject
  // or the words before; they name the thing it belongs to. (A number
  // with no unit is no size: "a pressure ratio of 20 across the
  // compression stroke".)
  if (const std::optional<std::size_t> measure =
          span > 0 ? measure_after(tokens, position + span + 1, asking, phrases) : std::nullopt;
      measure && !percentage) {
    owner.insert(owner.end(), name.begin(), name.end());
    // "a tank holding brine (1180 kg/m^3) 1.8 m deep": a bracket right
    // before the value sets aside what it says; the words before it name
    // the thing.
    if (owner.empty() && position > 0 && tokens[position - 1].kind == TokenKind::Mark &&
        tokens[position - 1].raw == ")"sv) {
      std::size_t open_at = position - 1;
      while (open_at-- > 0 && !(tokens[open_at].kind == TokenKind::Mark && tokens[open_at].raw == "("sv)) {
      }
      for (std::size_t before_open = open_at; open_at < position && before_open-- > 0 && before_open + 3 > open_at &&
                                              tokens[before_open].kind == TokenKind::Word;)
        owner.insert(owner.begin(), tokens[before_open].text);
    }
    name.assign(1, tokens[*measure].text);
    out.pieces.push_back(tokens[*measure].text);
    for (const std::string& p : name) {
      out.content.push_back(normalize_word(p));
      out.written.push_back(p);
    }
    for (const std::string& p : owner) {
      std::string n = normalize_word(p);
      if (is_content_word(n)) out.owner.push_back(std::move(n));
    }
    return out;
  }
  // "a cistern filled with water to 1.8 m", "A tank is filled to 2 m with
  // water": the height a filling reaches is named by the filling, and is of
  // the thing filled, the noun before it.
  // (Read as written: "is", "was" and adverbs stand between the thing and
  // the filling.)
  if (name.empty() && owner.empty() && !percentage && position > 1 && tokens[position - 1].kind == TokenKind::Word &&
      tokens[position - 1].text == "to"sv)
    for (std::size_t at_fill = position - 1;
         at_fill-- > 0 && at_fill + 5 > position && tokens[at_fill].kind == TokenKind::Word;) {
      const std::string& fill_word = tokens[at_fill].text;
      if (fill_word.size() < 4 || (fill_word[0] != 'f' && fill_word[0] != 'F') || fill_word.compare(1, 3, "ill") != 0)
        continue;
      name.push_back(fill_word);
      for (std::size_t at_filled = at_fill;
           at_filled-- > 0 && at_filled + 4 > at_fill && tokens[at_filled].kind == TokenKind::Word;) {
        const std::string& filled = tokens[at_filled].text;
        if (filled != "is"sv && filled != "was"sv && filled != "are"sv && filled != "were"sv && filled != "been"sv &&
            !filled.ends_with("ly")) {
          owner.push_back(filled);
          break;
        }
      }
      break;
    }
  const std::size_t attribute_words =
      percentage ? kNamingWordsAfter : (position > 0 && is_article(tokens[position - 1]) ? 1 : 0);
  if (attribute_words == 0) {
    if (!back.linked && !name.empty()) {
      name_by_measured_reference(tokens, position + span + 1, asking, out, name, owner);
    } else if (const std::optional<std::string> reference =
                   position + span + 2 < tokens.size() && tokens[position + span + 2].kind == TokenKind::Word
                       ? measured_from(tokens, position + span + 1, asking)
                       : std::nullopt) {
      // (A linked or unnamed value keeps its name; only a word after the
      // word of place can name the thing it is measured from.)
      out.measured_from = normalize_word(*reference);
      out.measured_above = tokens[position + span + 1].text == "above"sv;
    }
  }
  const std::vector<std::string> after =
      words_naming_value_after(tokens, position, span, attribute_words, asking, phrases, out);
  add_words_after(after, attribute_words, back.linked, percentage, index, out, name, owner);
  // ("A head of 0.8 m is lost across the valve": so for the name before it.)
  if (const std::size_t named = name.size(); after.empty() && lost_after(tokens, position + span + 1)) {
    add_loss(phrases, name);
    if (name.size() > named) out.pieces.push_back(name.back());
  }
  add_places_of_value(tokens, position, asking, out, name);
  const bool energy_after = attribute_words == 0 && std::all_of(after.begin(), after.end(), [](const std::string& w) {
                              return in_word_class(ENERGY_NOUNS, w);
                            });
  read_who_gets_value(tokens, units, position, span, asking, phrases, energy_after, out, name);
  fill_name_words(name, owner, after, index, out);
  // "A small hole is drilled in the side of a tank, 0.4 m above the tank
  // bottom", "the hole is 0.4 m above the floor": the thing the sentence
  // opens with may be what a distance is of; so may it be for a depth,
  // height or level named by nothing before it ("A tank holds water to a
  // depth of 2 m", "A barrel with a height of 1.2 m").
  if (!out.measured_from.empty() ||
      (out.owner.empty() && std::any_of(out.content.begin(), out.content.end(), [](const std::string& w) {
         return w == "depth"sv || w == "height"sv || w == "level"sv;
       })))
    out.subject = sentence_opening(tokens, position);
  name_by_reservoir(tokens, position, out);
  // The verb right before the value is read too: it is no part of the name.
  out.lost = std::any_of(out.pieces.begin(), out.pieces.end(), is_loss_word) ||
             (position > 0 && tokens[position - 1].kind == TokenKind::Word && is_loss_word(tokens[position - 1].text));
  return out;
}

// The pieces of the words before the value, in reading order, and the
// compounds they hold ("heat-transfer", "fuel/air").
void add_pieces_and_compounds(std::span<const Token> tokens, const Walked& back, NamingPhrase& out) {
  for (std::size_t k = back.words.size(); k-- > 0;) {
    const std::size_t first = out.pieces.size();
    append_hyphen_pieces(out.pieces, back.words[k]);
    for (std::size_t p = first; p + 1 < out.pieces.size(); ++p)
      out.compounds.emplace_back(out.pieces[p], out.pieces[p + 1]);
    // "fuel/air": the slash between two words of the phrase.
    if (k > 0 && back.at[k - 1] == back.at[k] + 2 && slash_joins_words(tokens, back.at[k] + 1, false) &&
        out.pieces.size() > first)
      out.compounds.emplace_back(out.pieces.back(), without_apostrophes(tokens[back.at[k - 1]].text));
  }
}

// "its top edge 1 m below the surface": a value measured from a thing,
// written right after what it is measured of, is a distance of that
// owner from the thing; the words of the thing stand in the name. `after`
// is where the words after the value and its unit begin.
void name_by_measured_reference(std::span<const Token> tokens, std::size_t after, const TokenRange& asking,
                                NamingPhrase& out, std::vector<std::string>& name, std::vector<std::string>& owner) {
  if (const std::optional<std::string> reference = measured_from(tokens, after, asking)) {
    for (const std::string& p : name) {
      std::string n = normalize_word(p);
      if (is_content_word(n)) out.measured_of.push_back(std::move(n));
    }
    out.measured_from = normalize_word(*reference);
    out.measured_above = tokens[after].text == "above"sv;
    out.measured_from_its = after + 1 < tokens.size() && tokens[after + 1].text == "its"sv;
    owner.insert(owner.end(), name.begin(), name.end());
    name.clear();
    append_hyphen_pieces(out.pieces, *reference);
    append_hyphen_pieces(name, *reference);
  }
}

// Whether the word at `k` is a verb of losing ("loses", "lost").
bool is_lost_word(std::span<const Token> tokens, std::size_t k) {
  return k < tokens.size() && tokens[k].kind == TokenKind::Word &&
         std::find(LOSS_WORDS.begin(), LOSS_WORDS.end(), tokens[k].text) != LOSS_WORDS.end();
}

// Whether a link and a verb of losing stand at `k` ("is lost").
bool lost_after(std::span<const Token> tokens, std::size_t k) {
  return k < tokens.size() && tokens[k].kind == TokenKind::Word &&
         std::find(PREDICATE_LINKS.begin(), PREDICATE_LINKS.end(), tokens[k].text) != PREDICATE_LINKS.end() &&
         is_lost_word(tokens, k + 1);
}

// Names the loss of the quantity `words` name where the model has a label
// for it ("head" becomes "head loss").
void add_loss(const PhraseTables& phrases, std::vector<std::string>& words) {
  if (words.empty()) return;
  const auto first = phrases.labels_by_first_word.find(words.front());
  if (first != phrases.labels_by_first_word.end() &&
      std::any_of(first->second.begin(), first->second.end(), [&](std::size_t k) {
        const PhraseWords& w = phrases.labels[k].words;
        return w.size() == words.size() + 1 && std::equal(words.begin(), words.end(), w.begin()) &&
               w.back() == "loss"sv;
      }))
    words.emplace_back("loss");
}

// The words after the value and its unit that may name it: the quantity
// words there, or "of" and a label ("produces 60 kN of lift", "1.5 kW of
// power": "of" and a word that names a quantity on its own name the
// value). None for a distance measured from a thing.
std::vector<std::string> words_naming_value_after(std::span<const Token> tokens, std::size_t position,
                                                  std::size_t span, std::size_t attribute_words,
                                                  const TokenRange& asking, const PhraseTables& phrases,
                                                  const NamingPhrase& out) {
  std::vector<std::string> after = !out.measured_of.empty()
                                       ? std::vector<std::string>()
                                       : words_after(tokens, position + span + 1, attribute_words, asking, phrases);
  if (after.empty() && attribute_words == 0 && out.measured_of.empty())
    if (const std::size_t of = position + span + 1; of + 1 < tokens.size() && !asking.contains(of + 1) &&
                                                    tokens[of].kind == TokenKind::Word && tokens[of].text == "of"sv) {
      for (std::string& w : label_at(tokens, of + 1, phrases)) after.push_back(std::move(w));
      // "loses 2.2 m of head", "2 m of head is lost": what is lost of a
      // quantity is its loss, where the model names one so ("head loss").
      if ((position > 0 && is_lost_word(tokens, position - 1)) || lost_after(tokens, of + 1 + after.size()))
        add_loss(phrases, after);
    }
  return after;
}

// The words after the value join its name, or the thing it belongs to.
void add_words_after(const std::vector<std::string>& after, std::size_t attribute_words, bool linked,
                     bool percentage, const SearchIndex& index, NamingPhrase& out, std::vector<std::string>& name,
                     std::vector<std::string>& owner) {
  const PhraseTables& phrases = index.phrases;
  // "a brick wall 0.2 m thick": quantity words after a value that no verb
  // links to the words before it name the value, and the words before
  // name the thing it belongs to.
  // ("an HHV of 55.5 MJ/kg fuel": a thing after the value, no quantity
  // word, leaves the name before it.)
  if (attribute_words == 0 && !after.empty() && !linked &&
      (name.empty() || std::any_of(after.begin(), after.end(), [&](const std::string& w) {
         return names_quantity_alone(phrases, w);
       }))) {
    owner.insert(owner.end(), name.begin(), name.end());
    name.clear();
  }
  for (std::size_t k = 0; k < after.size(); ++k) {
    const std::string& w = after[k];
    // "a 0.05 m^3 vessel": the noun a measure qualifies names the value
    // only when the model knows it in names ("a 4 cm hole"); otherwise it
    // is the thing the value belongs to.
    if (k == 0 && !percentage && attribute_words == 1 && !index.quantity_words.contains(normalize_word(w))) {
      append_hyphen_pieces(owner, w);
      continue;
    }
    append_hyphen_pieces(out.pieces, w);
    append_hyphen_pieces(name, w);
  }
}

// The place the value is at: the one that opens its clause ("At the inlet
// the pressure is 200 kPa and the speed 2 m/s").
void add_places_of_value(std::span<const Token> tokens, std::size_t position, const TokenRange& asking,
                         NamingPhrase& out, std::vector<std::string>& name) {
  if (const std::optional<std::string> place = clause_place(tokens, position, asking); place) {
    out.pieces.push_back(*place);
    name.push_back(*place);
  }
}

// "delivers 6 kW to the water", "20 kW of power to glycerin": where a
// label of the model says a quantity goes ("power delivered to the
// water") names it too.
// Who gets it, by the words after it, the verb before it or its name
// ("the oil gains 5 kW", "the pump consumes 11 kW", "whose output to the
// water is 9 kW"). `energy_after`: only words of energy follow the value.
void read_who_gets_value(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                         std::size_t span, const TokenRange& asking, const PhraseTables& phrases, bool energy_after,
                         NamingPhrase& out, std::vector<std::string>& name) {
  const ValueReceiver receiver = value_receiver(tokens, units, position, span, energy_after, asking, phrases);
  out.destination = receiver.destination;
  out.taken_in = receiver.machine;
  out.taken_in_by_driver = receiver.driver;
  // "A heater delivers 1.6 kW to the water": where heat goes names no
  // power a machine puts into a fluid (the giver is the clause's subject,
  // so only a receiver read from the words after the value).
  if (out.destination && receiver.by_words_after && phrases.kinds_to_fluid.contains(out.destination->kind) &&
      given_by_no_machine(tokens, position, asking))
    out.destination = nullptr;
  // The verb that says where the value goes ("transfers 12 kW to glycol")
  // is no word of its name.
  if (out.destination && position > 0 && !name.empty() && name.back() == tokens[position - 1].text &&
      (is_transfer_verb(name.back()) || is_receiving_verb(name.back())))
    name.pop_back();
}

// The name's content words as read and as written, the symbols of the
// model among them ("Rex" beside Re), and the content words of the thing
// the value belongs to.
void fill_name_words(const std::vector<std::string>& name, const std::vector<std::string>& owner,
                     const std::vector<std::string>& after, const SearchIndex& index, NamingPhrase& out) {
  for (const std::string& p : name) {
    std::string n = normalize_word(p);
    if (!is_content_word(n)) continue;
    out.content.push_back(std::move(n));
    out.written.push_back(p);
  }
  for (const std::string& w : after)
    if (is_content_word(normalize_word(w))) ++out.content_after;
  // Symbols of the model among the words ("Rex" beside Re).
  out.symbols.resize(out.content.size());
  for (std::size_t k = 0; k < out.content.size(); ++k) {
    const WrittenSymbol symbol = written_symbol(out.written[k]);
    if (names_known_symbol(symbol, index.symbol_names)) out.symbols[k] = symbol.spelled;
  }
  out.content_after = std::min(out.content_after, out.content.size());
  for (const std::string& p : owner) {
    std::string n = normalize_word(p);
    if (is_content_word(n)) out.owner.push_back(std::move(n));
  }
}

// "rejects heat to a river at 10 °C": the reservoir the way heat goes
// there names; else
// "the outside air", "the ambient": the reservoir the surroundings are
// for the device. "outside" is then no outer side of a wall.
// The thing there ("a river", "the surroundings") is whose temperature
// it is; the reservoir names it.
void name_by_reservoir(std::span<const Token> tokens, std::size_t position, NamingPhrase& out) {
  std::optional<std::string_view> reservoir = reservoir_by_heat_flow(tokens, position);
  for (std::size_t k = 0; !reservoir && k < out.content.size(); ++k)
    reservoir = reservoir_of_surroundings(tokens, out.content[k]);
  if (reservoir) {
    out.owner.insert(out.owner.end(), out.content.begin(), out.content.end());
    out.content.assign(1, std::string(*reservoir));
    out.written.assign(1, std::string(*reservoir));
    out.symbols.assign(1, std::string());
    out.content_after = 0;
  }
}

}  // namespace

StatedLimits read_stated_limits(std::span<const Token> tokens, const UnitsAfterNumbers& units) {
  StatedLimits out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Number) continue;
    const BoundWords bound = bound_at(tokens, i, units[i] ? units[i]->token_count : 0);
    out.upper = out.upper || bound.way > 0;
    out.lower = out.lower || bound.way < 0;
    if (bound.way != 0 && (word_at(tokens, bound.from, "no") || word_at(tokens, bound.from, "not"))) ++out.negated;
  }
  if (out.upper) out.asking.insert(out.asking.end(), std::begin(kMaximumWords), std::end(kMaximumWords));
  if (out.lower) out.asking.insert(out.asking.end(), std::begin(kMinimumWords), std::end(kMinimumWords));
  if (out.upper || out.lower) out.asking.insert(out.asking.end(), {"allowable", "permissible"});
  return out;
}

NamingPhrase naming_phrase(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t position,
                           std::size_t span, const TokenRange& asking, const SearchIndex& index) {
  NamingPhrase out = read_naming_phrase(tokens, units, position, span, asking, index);
  // "inner and outer surfaces are at 20 °C and 2 °C": an end of a pair of
  // sides is of its own side only; the other side's word names it not.
  const std::optional<ValueSide> paired = out.between == 0 ? pair_side(tokens, units, position, span) : std::nullopt;
  // The second end shares the first one's name ("inner and outer diameters
  // of 10 cm and 16 cm").
  if (paired && paired->first_of_pair && out.content.empty()) {
    NamingPhrase first =
        read_naming_phrase(tokens, units, paired->first_of_pair->first, paired->first_of_pair->second, asking, index);
    out.pieces = std::move(first.pieces);
    out.content = std::move(first.content);
    out.written = std::move(first.written);
    out.symbols = std::move(first.symbols);
    out.content_after = first.content_after;
  }
  if (paired) {
    const auto other_side = [&](std::string_view w) {
      const std::string_view side = side_of_word(w);
      return !side.empty() && side != paired->sense;
    };
    std::erase_if(out.pieces, [&](const std::string& w) { return other_side(w); });
    for (std::size_t k = out.content.size(); k-- > 0;)
      if (other_side(out.written[k])) {
        if (k + out.content_after >= out.content.size() && out.content_after > 0) --out.content_after;
        out.content.erase(out.content.begin() + static_cast<std::ptrdiff_t>(k));
        out.written.erase(out.written.begin() + static_cast<std::ptrdiff_t>(k));
        out.symbols.erase(out.symbols.begin() + static_cast<std::ptrdiff_t>(k));
      }
  }
  out.senses.reserve(out.content.size());
  for (const std::string& w : out.content) out.senses.push_back(sense_bits(w));
  const LongestLabel label = longest_label(index.phrases, out.pieces);
  out.label = label.label;
  out.label_tied = label.tied;
  // A name that says its side itself ("inner radius", "outside h") or an
  // end of a pair is read by its own words.
  static const std::uint32_t sides = sense_bits("inner") | sense_bits("outer");
  const auto own_side = [](std::uint32_t bits) { return (bits & sides) != 0; };
  if (paired) {
    out.side = std::string(paired->sense);
    out.side_said_by = paired->words;
  } else if (out.between == 0 && std::none_of(out.senses.begin(), out.senses.end(), own_side)) {
    if (std::optional<ValueSide> side = value_side(tokens, units, position, span, asking)) {
      out.side = std::string(side->sense);
      out.side_said_by = std::move(side->words);
    }
  }
  return out;
}

NamingPhrase naming_phrase(const std::vector<ValueNaming>* read, std::span<const Token> tokens,
                           const UnitsAfterNumbers& units, std::size_t position, std::size_t span,
                           const TokenRange& asking, const SearchIndex& index) {
  if (read != nullptr)
    for (const ValueNaming& v : *read)
      if (v.position == position && v.span == span) return v.naming;
  return naming_phrase(tokens, units, position, span, asking, index);
}

bool qualifies_next_noun(std::span<const Token> tokens, std::size_t position, std::size_t span,
                         const PhraseTables& phrases) {
  return span > 0 && position > 0 && tokens[position - 1].kind == TokenKind::Word &&
         tokens[position - 1].text == "of"sv && noun_of_names_at(tokens, position + span + 1, phrases);
}

bool is_naming_word(const PhraseTables& phrases, std::string_view normalized) {
  return phrases.naming_words.contains(std::string(normalized));
}

namespace {
constexpr std::string_view kWrittenIn = " is written in '";
constexpr std::string_view kUnitNotRead = "', a unit this reader does not read";
}  // namespace

std::optional<std::string> unread_unit_doubt(const NamingPhrase& named, std::string_view label) {
  if (named.unread_unit.empty()) return std::nullopt;
  // "68 °F", "3 ft per second": the number alone, not the "°" or "ft" read
  // as its unit, which the unread unit holds.
  std::string_view number = label;
  if (const std::size_t blank = number.rfind(' ');
      blank != std::string_view::npos && named.unread_unit.starts_with(number.substr(blank + 1)))
    number = number.substr(0, blank);
  return std::string(number) + std::string(kWrittenIn) + named.unread_unit + std::string(kUnitNotRead);
}

bool names_unread_unit(std::string_view doubt) { return doubt.ends_with(kUnitNotRead); }

bool names_unread_temperature(std::string_view doubt) {
  if (!doubt.ends_with(kUnitNotRead)) return false;
  doubt.remove_suffix(kUnitNotRead.size());
  const std::size_t at = doubt.find(kWrittenIn);
  return at != std::string_view::npos && unread_temperature_unit(doubt.substr(at + kWrittenIn.size()));
}

}  // namespace vo
