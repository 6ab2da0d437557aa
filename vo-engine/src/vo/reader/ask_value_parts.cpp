#include "vo/reader/ask_value_changes.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_value_tokens.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

// The end of the noun phrase that starts at `k`: a determiner, up to three
// words, and a value with its unit among them ("its volume", "a 20 m^2
// facade", "the 0.08 m^3/s").
std::size_t noun_phrase_end(std::span<const Token> tokens, std::size_t k) {
  if (k < tokens.size() && tokens[k].kind == TokenKind::Word && is_determiner(tokens[k].text)) ++k;
  for (std::size_t words = 0; k < tokens.size() && words < 3; ++words) {
    if (tokens[k].kind == TokenKind::Word && (is_determiner(tokens[k].text) || is_measured_from_word(tokens[k].text)))
      break;
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Number) {
      const std::optional<UnitReading> unit = read_unit_tokens(tokens, k);
      k += 1 + (unit ? unit->token_count : 0);
      continue;
    }
    if (t.kind != TokenKind::Word || is_connector_word(t.text)) break;
    ++k;
  }
  return k;
}

// The words that make the percentage at `position` a share of something
// ("60 % of its volume", "30 % of a 20 m^2 facade"), else empty.
std::string share_words(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  const std::size_t after = position + span + 1;
  if (span != 1 || tokens[position + 1].raw != "%" || !word_at(tokens, after, "of")) return {};
  const std::size_t end = noun_phrase_end(tokens, after + 1);
  return end > after + 1 ? written_between(tokens, position, end) : std::string();
}

// The words that take only a part of the value at `position` (its unit
// `span` tokens long): a share written before it ("30 % of a 20 m^2
// facade", "75 % of the 0.08 m^3/s"), or later in the sentence it opens
// ("Of the 0.08 m^3/s drawn from a well, only 75 % passes"); else empty.
std::string part_taken(std::span<const Token> tokens, std::size_t position, std::size_t span) {
  const std::size_t after = position + span + 1;
  // "40 % of the way along a 2 m plate", "halfway up a 10 m column": a
  // point part of the way along a stated length takes only a part of it.
  {
    std::size_t k = position;
    if (k > 0 && tokens[k - 1].kind == TokenKind::Word && is_determiner(tokens[k - 1].text)) --k;
    if (k >= 2 && word_in(tokens, k - 1, WAY_WORDS)) {
      if (word_in(tokens, k - 2, PART_WAY_WORDS)) return written_between(tokens, k - 2, noun_phrase_end(tokens, k));
      if (k >= 4 && word_at(tokens, k - 2, "way") && word_at(tokens, k - 3, "the") && word_at(tokens, k - 4, "of")) {
        std::size_t from = k - 4;
        if (from >= 2 && tokens[from - 1].raw == "%" && tokens[from - 2].kind == TokenKind::Number)
          from -= 2;
        else if (from >= 1 && tokens[from - 1].kind == TokenKind::Word &&
                 (is_multiplier_word(tokens[from - 1].text) || is_number_word(tokens[from - 1].text)))
          from -= from >= 2 && is_article(tokens[from - 2]) ? 2 : 1;
        return written_between(tokens, from, noun_phrase_end(tokens, k));
      }
    }
  }
  for (std::size_t k = position; k-- > 0 && position - k <= 2;) {
    if (!word_at(tokens, k, "of")) {
      if (tokens[k].kind == TokenKind::Word && is_determiner(tokens[k].text)) continue;
      break;
    }
    if (k >= 2 && tokens[k - 1].raw == "%" && tokens[k - 2].kind == TokenKind::Number)
      return written_between(tokens, k - 2, noun_phrase_end(tokens, k + 1));
    // "Half of a 2 m^2 plate", "two-thirds of the 3 m^3 tank", "a third of
    // 45 m".
    if (k >= 1 && tokens[k - 1].kind == TokenKind::Word &&
        (is_multiplier_word(tokens[k - 1].text) || is_number_word(tokens[k - 1].text))) {
      const std::size_t from = k >= 2 && is_article(tokens[k - 2]) ? k - 2 : k - 1;
      return written_between(tokens, from, noun_phrase_end(tokens, k + 1));
    }
    if (k == 0 || is_mark_in(tokens[k - 1], ".;:"))
      for (std::size_t i = after; i + 1 < tokens.size(); ++i) {
        if (ends_sentence(tokens[i])) break;
        if (tokens[i].kind == TokenKind::Number && tokens[i + 1].raw == "%")
          return written_between(tokens, k, after) + " ... " + written_between(tokens, i, i + 2);
      }
    break;
  }
  return {};
}

std::optional<std::string> share_doubt(const NamingPhrase& named, std::string_view label) {
  if (named.fraction_of.empty()) return std::nullopt;
  return std::string(label) + " is a share of another value ('" + named.fraction_of +
         "'), which this reader does not work out";
}

std::optional<std::string> part_doubt(const NamingPhrase& named, std::string_view label) {
  if (named.whole_taken_in_part.empty()) return std::nullopt;
  return std::string(label) + " is taken only in part ('" + named.whole_taken_in_part +
         "'), which this reader does not work out";
}

}  // namespace vo
