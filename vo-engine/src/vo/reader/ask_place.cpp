/*
 * Places stated values onto capability slots by the words around them. classify and append_pieces
 * drive two walks out from a value: back over at most six word tokens and forward over at most
 * three. Each word is weighted by how near it is. words_naming_value narrows those walks when the
 * words nearby belong to another value. phrase_match_score turns a value's words into one score
 * against a slot, and assign_values pairs values to slots from a matrix of those scores, refusing
 * close calls. bind_input and take_input keep the map of bound inputs.
 */
#include "vo/reader/ask_place.hpp"

#include <algorithm>
#include <cmath>

#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// Stop ends a walk, Skip passes over a token without counting it, and Count reads the token and
// counts it toward the walk's limit.
enum class Step { Stop, Skip, Count };

// How a token near a value is treated by the walks around it.
Step classify(const Token& t) {
  if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return Step::Stop;
  if (t.kind == TokenKind::Mark) {
    // Only one-character sentence or clause marks stop a walk; other marks such as "(" or "=" are
    // passed over.
    if (t.raw.size() == 1 && std::string_view(".?!;,").find(t.raw[0]) != std::string_view::npos) return Step::Stop;
    return Step::Skip;
  }
  if (t.text == "and"sv) return Step::Stop;
  return Step::Count;
}

// Appends the normalised non-stop-word pieces of a word token.
void append_pieces(std::vector<PhraseWord>& out, const Token& t, float weight) {
  // Cuts the word at each "-" ("fuel-air" gives "fuel", "air"). Empty pieces, from a doubled or
  // trailing dash or an empty token, are dropped.
  std::string_view s = t.text;
  std::size_t from = 0;
  while (from <= s.size()) {
    std::size_t dash = s.find('-', from);
    if (dash == std::string_view::npos) dash = s.size();
    std::string piece = normalize_word(without_apostrophes(s.substr(from, dash - from)));
    if (!piece.empty() && !is_stop_word(piece)) out.push_back({std::move(piece), weight});
    from = dash + 1;
  }
}

// These limits count word tokens, not pieces. A token whose pieces are all stop words adds nothing
// but still uses up one of the six or three.
constexpr std::size_t kWordsBefore = 6;
constexpr std::size_t kWordsAfter = 3;

}  // namespace

namespace {

std::vector<PhraseWord> words_near_value(std::span<const Token> tokens, std::size_t index, std::size_t span,
                                         bool before) {
  std::vector<PhraseWord> out;
  std::size_t counted = 0;
  // Walks back from the token before the value, so words come nearest first. With before false
  // this loop does not run.
  for (std::size_t p = std::min(index, tokens.size()); before && p > 0 && counted < kWordsBefore; --p) {
    const Token& t = tokens[p - 1];
    const Step step = classify(t);
    if (step == Step::Stop) break;
    if (step == Step::Skip) continue;
    // Weight falls with distance: the first two tokens back give 1.0, the next four give 0.8.
    append_pieces(out, t, counted < 2 ? 1.0f : 0.8f);
    ++counted;
  }
  counted = 0;
  if (index < tokens.size() && span < tokens.size()) {
    // Starts after the number and its `span` unit tokens. For "8 cm thick" with span 1, the walk
    // starts at "thick".
    for (std::size_t p = index + span + 1; p < tokens.size() && counted < kWordsAfter; ++p) {
      const Token& t = tokens[p];
      const Step step = classify(t);
      if (step == Step::Stop) break;
      if (step == Step::Skip) continue;
      // The first word after the unit weighs 1.5 and the next two weigh 0.5, so a word such as
      // "thick" right after outweighs any word before.
      append_pieces(out, t, counted == 0 ? 1.5f : 0.5f);
      ++counted;
    }
  }
  return out;
}

}  // namespace

std::vector<PhraseWord> words_around_value(std::span<const Token> tokens, std::size_t index, std::size_t span) {
  return words_near_value(tokens, index, span, true);
}

std::vector<PhraseWord> words_after_value(std::span<const Token> tokens, std::size_t index, std::size_t span) {
  return words_near_value(tokens, index, span, false);
}

namespace {

// Whether the token at `i` is a verb that links a subject to the value
// after it ("is", "was", "equals").
bool links_value_at(std::span<const Token> tokens, std::size_t i) {
  return i < tokens.size() && tokens[i].kind == TokenKind::Word &&
         (tokens[i].text == "is"sv || tokens[i].text == "was"sv || tokens[i].text == "equals"sv);
}

// For a value at `at_value` written right after "at": the "of" or "in"
// that opens the thing it is at ("of the moist air at", "in air at"), the
// last one in its sentence before it; npos when there is none.
std::size_t thing_opener(std::span<const Token> tokens, std::size_t at_value) {
  // Needs "at" right before the value and at least one token before that "at".
  if (at_value < 2 || tokens[at_value - 1].text != "at"sv) return std::string::npos;
  // Goes back from the token before "at" and returns the nearest "of" or "in". A number, group,
  // stop mark or "and" ends the search with npos.
  for (std::size_t k = at_value - 1; k-- > 0;) {
    if (classify(tokens[k]) == Step::Stop) return std::string::npos;
    if (tokens[k].kind == TokenKind::Word && (tokens[k].text == "of"sv || tokens[k].text == "in"sv)) return k;
  }
  return std::string::npos;
}

}  // namespace

std::size_t thing_at_before_link(std::span<const Token> tokens, std::size_t index, std::size_t span) {
  const std::size_t verb = index + span + 1;
  // The token right after the unit must be "is", "was" or "equals", and a number must follow it.
  if (verb + 1 >= tokens.size() || tokens[verb + 1].kind != TokenKind::Number || !links_value_at(tokens, verb))
    return std::string::npos;
  return thing_opener(tokens, index);
}

std::size_t thing_at_link_before(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::size_t index) {
  if (index < 2 || !links_value_at(tokens, index - 1)) return std::string::npos;
  // Looks back at most kMaxUnitTokens + 2 tokens. Only the nearest number is tried.
  for (std::size_t k = index - 1; k-- > 0 && k + kMaxUnitTokens + 2 >= index;) {
    if (tokens[k].kind != TokenKind::Number) continue;
    const std::size_t span = k < units.size() && units[k] ? units[k]->token_count : 0;
    // That number's unit must end right before the link. For "water at 30 °C is 4.246 kPa" with a
    // one-token unit, k + 1 + 2 equals the index of 4.246.
    return k + span + 2 == index ? thing_at_before_link(tokens, k, span) : std::string::npos;
  }
  return std::string::npos;
}

std::vector<PhraseWord> words_naming_value(std::span<const Token> tokens, std::size_t index, std::size_t span) {
  // "The partial pressure of water vapour in air at 100 kPa is 1.8 kPa":
  // the value at the thing is the thing's ("air at"); the words before it
  // name the value the verb links to.
  if (const std::size_t opener = thing_at_before_link(tokens, index, span); opener != std::string::npos)
    return words_around_value(tokens.subspan(opener + 1), index - opener - 1, span);
  std::size_t i = index + span + 1;
  // After a clause opener or a possessing verb, a number within twelve tokens means those words
  // state the next value. The words after this value are then cut off.
  if (i < tokens.size() && tokens[i].kind == TokenKind::Word &&
      (in_word_class(CLAUSE_OPENING_WORDS, tokens[i].text) || in_word_class(POSSESSING_VERBS, tokens[i].text)))
    for (++i; i < tokens.size() && i <= index + span + 12; ++i) {
      if (tokens[i].kind == TokenKind::Number) return words_around_value(tokens.first(index + span + 1), index, span);
      // Any mark other than "=" ends the search, and the after-words stay.
      if (tokens[i].kind != TokenKind::Word && !is_mark_in(tokens[i], "=")) break;
    }
  return words_around_value(tokens, index, span);
}

float phrase_match_score(const std::vector<PhraseWord>& words, const WordSet& slot_words,
                         const std::unordered_map<std::string, float>& idf) {
  if (words.empty() || slot_words.empty()) return 0.0f;
  float total = 0.0f;
  WordSet counted;
  for (const PhraseWord& pw : words) {
    if (!slot_words.count(pw.word)) continue;
    // A word is scored once, at its first weight in vector order. Before-words come first, so a
    // word seen both before and after scores its weight before.
    if (!counted.insert(pw.word).second) continue;
    float factor = 1.0f;
    if (!idf.empty()) {
      auto it = idf.find(pw.word);
      // A NaN idf counts as 0.5, and any idf below 0.5 is raised to 0.5. For example, weight 1.5
      // with idf 0.3 adds 0.75.
      if (it != idf.end()) factor = std::isnan(it->second) ? 0.5f : std::max(it->second, 0.5f);
    }
    total += factor * pw.weight;
  }
  return total;
}

ValueAssignment assign_values(const ScoreMatrix& rows, float margin) {
  ValueAssignment out;
  const std::size_t n_rows = rows.size();
  // Columns are counted from the first row. A shorter row reads 0 past its end through cell.
  const std::size_t n_cols = n_rows == 0 ? 0 : rows[0].size();
  auto cell = [&](std::size_t r, std::size_t c) -> float {
    return c < rows[r].size() ? rows[r][c] : 0.0f;
  };
  // The four lists of flags in one allocation: rows closed and set aside,
  // then columns closed and set aside.
  std::vector<char> flags(2 * (n_rows + n_cols), 0);
  char* const row_closed = flags.data();
  char* const row_aside = row_closed + n_rows;
  char* const col_closed = row_aside + n_rows;
  char* const col_aside = col_closed + n_cols;
  if (n_rows > 0 && n_cols > 0) {
    // Each pass closes or sets aside at least one row or column, so n_rows + n_cols passes are
    // always enough.
    for (std::size_t pass = 0; pass < n_rows + n_cols; ++pass) {
      bool found = false;
      float best = 0.0f;
      std::size_t br = 0, bc = 0;
      for (std::size_t r = 0; r < n_rows; ++r) {
        if (row_closed[r] || row_aside[r]) continue;
        for (std::size_t c = 0; c < n_cols; ++c) {
          if (col_closed[c] || col_aside[c]) continue;
          const float v = cell(r, c);
          // Because best starts at 0 and the test is strict, only positive cells are ever chosen.
          // On equal cells, the first in row-major order wins.
          if (v > best) {
            best = v;
            br = r;
            bc = c;
            found = true;
          }
        }
      }
      if (!found) break;
      float rival = 0.0f;
      // Rivals are taken from every other column of the row, including columns already closed or
      // set aside.
      for (std::size_t c = 0; c < n_cols; ++c)
        if (c != bc && cell(br, c) > rival) rival = cell(br, c);
      // With margin 1.2, best 2.0 and rival 1.8: 2.16 > 2.0, so the row is set aside. It takes no
      // later pass but is listed in open_rows.
      if (margin * rival > best) {
        row_aside[br] = 1;
        continue;
      }
      rival = 0.0f;
      // The column test does the same over every other row.
      for (std::size_t r = 0; r < n_rows; ++r)
        if (r != br && cell(r, bc) > rival) rival = cell(r, bc);
      if (margin * rival > best) {
        col_aside[bc] = 1;
        continue;
      }
      row_closed[br] = 1;
      col_closed[bc] = 1;
      out.pairs.emplace_back(br, bc);
    }
  }
  out.open_rows.reserve(n_rows - out.pairs.size());
  out.open_columns.reserve(n_cols - out.pairs.size());
  for (std::size_t r = 0; r < n_rows; ++r)
    if (!row_closed[r]) out.open_rows.push_back(r);
  for (std::size_t c = 0; c < n_cols; ++c)
    if (!col_closed[c]) out.open_columns.push_back(c);
  return out;
}

// On a repeated name the new value replaces the old one, and the old one is handed back.
std::optional<InputValue> bind_input(BoundInputs& bound, const std::string& name, InputValue value) {
  auto it = bound.find(name);
  if (it == bound.end()) {
    bound.emplace(name, std::move(value));
    return std::nullopt;
  }
  InputValue earlier = std::move(it->second);
  it->second = std::move(value);
  return earlier;
}

// Unlike a plain lookup, this removes the entry, so a second take of the same name gives nothing.
std::optional<InputValue> take_input(BoundInputs& bound, std::string_view name) {
  auto it = bound.find(std::string(name));
  if (it == bound.end()) return std::nullopt;
  InputValue v = std::move(it->second);
  bound.erase(it);
  return v;
}

}  // namespace vo
