#include "vo/reader/ask_value_names.hpp"

#include <algorithm>
#include <optional>

#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

constexpr std::size_t kNameWordsBefore = 4;
constexpr std::size_t kNameWordsAfter = 3;

bool ends_name(const Token& t) {
  if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return true;
  if (t.kind == TokenKind::Mark)
    return t.raw.size() == 1 && std::string_view(".?!;,():").find(t.raw[0]) != std::string_view::npos;
  return t.text == "and";
}

// The owner of values joined by "and" ("a block of volume 0.01 m^3 and
// density 7850 kg/m^3"): the word before the "of" that opens the first of
// them, within a few tokens of the "and" at `at`; empty when there is none.
std::string shared_owner(std::span<const Token> tokens, std::size_t at) {
  constexpr std::size_t kReach = 8;
  for (std::size_t i = at, seen = 0; i-- > 1 && seen < kReach; ++seen) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Mark && t.raw.size() == 1 && std::string_view(".?!;(").find(t.raw[0]) != std::string_view::npos)
      break;
    if (t.kind == TokenKind::Word && t.text == "of")
      return tokens[i - 1].kind == TokenKind::Word ? without_apostrophes(tokens[i - 1].text) : std::string();
  }
  return {};
}

bool passed_before(std::string_view w) { return w == "of" || w == "is" || w == "was" || w == "be"; }

}  // namespace

ValueNameWords value_name_words(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  ValueNameWords out;
  std::vector<std::string> back;  // nearest first
  std::vector<std::size_t> at;    // their token positions
  std::string owner;
  bool leading = true;
  for (std::size_t i = position; i-- > 0 && back.size() < kNameWordsBefore;) {
    const Token& t = tokens[i];
    if (ends_name(t)) {
      if (t.kind == TokenKind::Mark && t.raw == "(" && i > 0 && tokens[i - 1].kind == TokenKind::Word)
        owner = without_apostrophes(tokens[i - 1].text);
      if (t.text == "and" && !back.empty()) owner = shared_owner(tokens, i);
      // The unit of the number before ("25 C 60 % RH") names no value.
      if (t.kind == TokenKind::Number)
        if (const std::optional<UnitReading> unit = read_unit_tokens(tokens, i))
          while (!at.empty() && at.back() <= i + unit->token_count) {
            at.pop_back();
            back.pop_back();
          }
      break;
    }
    if (t.kind != TokenKind::Word) continue;
    const std::string w = without_apostrophes(t.text);
    if (leading && passed_before(w)) continue;
    leading = false;
    if (w != "of" && is_connector_word(w)) break;
    back.push_back(w);
    at.push_back(i);
  }
  std::reverse(back.begin(), back.end());
  for (const std::string& w : back) append_hyphen_pieces(out.before, w);
  // "ball of density": the words after "of" name the value, the word before
  // it its owner.
  std::size_t named_from = 0;
  for (std::size_t k = back.size(); k-- > 1;)
    if (back[k] == "of") {
      owner = back[k - 1];
      named_from = k + 1;
      break;
    }
  if (!owner.empty()) {
    for (std::size_t k = named_from; k < back.size(); ++k) append_hyphen_pieces(out.owned, back[k]);
    if (!out.owned.empty()) {
      out.owned.insert(out.owned.end(), {"of", "the"});
      append_hyphen_pieces(out.owned, owner);
    }
  }
  out.whole_before = std::move(back);
  std::size_t counted = 0;
  for (std::size_t i = position + span + 1; i < tokens.size() && counted < kNameWordsAfter; ++i) {
    const Token& t = tokens[i];
    if (ends_name(t)) break;
    if (t.kind != TokenKind::Word) continue;
    const std::string w = without_apostrophes(t.text);
    if (is_connector_word(w)) break;
    append_hyphen_pieces(out.after, w);
    ++counted;
  }
  if (!out.after.empty() && !out.before.empty()) {
    out.around = out.after;
    out.around.push_back(out.before.back());
  }
  return out;
}

bool is_naming_word(const PhraseTables& phrases, std::string_view normalized) {
  return phrases.naming_words.contains(std::string(normalized));
}

bool reorders_hyphenated(std::string_view word, std::string_view text) {
  std::vector<std::string> mine;
  append_hyphen_pieces(mine, word);
  if (mine.size() < 2) return false;
  std::vector<std::string> sorted_mine = mine;
  std::sort(sorted_mine.begin(), sorted_mine.end());
  for (const Token& t : tokenize(text)) {
    if (t.kind != TokenKind::Word || t.text.find('-') == std::string::npos) continue;
    std::vector<std::string> theirs;
    append_hyphen_pieces(theirs, t.text);
    if (theirs == mine) return false;
    std::sort(theirs.begin(), theirs.end());
    if (theirs == sorted_mine) return true;
  }
  return false;
}

}  // namespace vo
