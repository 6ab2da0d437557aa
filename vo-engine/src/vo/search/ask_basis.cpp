/*
 * Finds the words that state a basis in tokenized text. basis_phrases scans a prefix window of the
 * tokens and tracks parentheses. At each opener it collects word positions itself or through
 * per_basis_positions and words_before_basis. Positions index the caller's token span, since the
 * window is a prefix. basis_after_value and basis_of_words are narrower readers for a value's
 * trailing words and for a plain word list.
 */
#include "vo/search/ask_basis.hpp"

#include <algorithm>

#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// BasisPhrase "per": the words after the "per" at `per`.
std::vector<std::size_t> per_basis_positions(std::span<const Token> tokens, std::size_t per) {
  std::vector<std::size_t> out;
  auto word_at = [&](std::size_t k) { return k < tokens.size() && tokens[k].kind == TokenKind::Word; };
  // Stops at the first non-word or at a connector other than "of". A word directly followed by
  // "of" is passed over, so "kg" of "per kg of dry air" is left out.
  for (std::size_t k = per + 1; word_at(k); ++k) {
    const std::string& w = tokens[k].text;
    if (w != "of"sv && is_connector_word(w)) break;
    if (word_at(k + 1) && tokens[k + 1].text == "of"sv) continue;
    out.push_back(k);
  }
  return out;
}

// BasisPhrase "basis": the words before the "basis" at `basis`, back to
// `from` at the earliest.
std::vector<std::size_t> words_before_basis(std::span<const Token> tokens, std::size_t basis, std::size_t from) {
  std::vector<std::size_t> out;
  // Walks backward, nearest first, never past `from`; "on a molar basis" gives only "molar",
  // stopping at "a".
  for (std::size_t k = basis; k > from && tokens[k - 1].kind == TokenKind::Word; --k) {
    const std::string& w = tokens[k - 1].text;
    if (is_connector_word(w) || w == "a"sv || w == "an"sv || w == "the"sv) break;
    out.push_back(k - 1);
  }
  return out;
}

}  // namespace

std::vector<BasisPhrase> basis_phrases(std::span<const Token> tokens, const BasisReading& how) {
  std::vector<BasisPhrase> out;
  // Reading a prefix keeps every collected position a valid index into tokens.
  const std::span<const Token> read = tokens.first(std::min(how.end, tokens.size()));
  auto word_at = [&](std::size_t k) { return k < read.size() && read[k].kind == TokenKind::Word; };
  bool in_parentheses = false;
  for (std::size_t i = how.from; i < read.size(); ++i) {
    const Token& t = read[i];
    // The first number ends the whole scan, not just the current phrase.
    if (t.kind == TokenKind::Number && how.stop_at_number) break;
    // Parentheses are not counted, so any ")" ends the parenthesized state even after a nested
    // "(". When parentheses are not read, marks are simply skipped as non-words.
    if (t.kind == TokenKind::Mark && how.in_parentheses) {
      if (t.raw == "("sv) in_parentheses = true;
      if (t.raw == ")"sv) in_parentheses = false;
      continue;
    }
    if (t.kind != TokenKind::Word) continue;
    BasisPhrase phrase;
    // Inside parentheses, each word becomes its own "(" phrase, ahead of any "by", "per" or
    // "basis" reading.
    if (in_parentheses)
      phrase = {"(", {i}};
    else if (t.text == "by"sv && word_at(i + 1))
      phrase = {"by", {i + 1}};
    else if (t.text == "per"sv)
      phrase = {"per", per_basis_positions(read, i)};
    else if (t.text == "basis"sv && how.before_basis)
      phrase = {"basis", words_before_basis(read, i, how.from)};
    // Openers that collected no words are dropped, such as "basis" right after an article.
    if (!phrase.at.empty()) out.push_back(std::move(phrase));
  }
  return out;
}

std::optional<std::string_view> basis_after_value(std::span<const Token> tokens, std::size_t from) {
  auto word = [&](std::size_t i) -> std::string_view {
    return i < tokens.size() && tokens[i].kind == TokenKind::Word ? std::string_view(tokens[i].text) : std::string_view();
  };
  // Examples: "by volume" gives "volume", and "on the dry basis" gives "dry".
  if (word(from) == "by"sv && !word(from + 1).empty()) return word(from + 1);
  if (word(from) == "on"sv && (word(from + 1) == "a"sv || word(from + 1) == "the"sv) && !word(from + 2).empty() &&
      word(from + 3) == "basis"sv)
    return word(from + 2);
  return std::nullopt;
}

// A later "by" overwrites an earlier one. A final "by" with no following word is never read,
// because k + 1 must be in range.
std::string basis_of_words(const PhraseWords& words) {
  std::string basis;
  for (std::size_t k = 0; k + 1 < words.size(); ++k)
    if (words[k] == "by"sv) basis = words[k + 1];
  return basis;
}

}  // namespace vo
