#include "vo/reader/ask_reservoirs.hpp"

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

std::optional<std::string_view> reservoir_taking(std::span<const Token> tokens, bool intake) {
  bool raising = false, engine = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::string& w = tokens[i].text;
    raising = raising || in_word_class(HEAT_RAISING_DEVICES, w) ||
              ((w == "pump" || w == "pumps") && i > 0 && tokens[i - 1].text == "heat");
    engine = engine || in_word_class(HEAT_ENGINE_WORDS, w);
  }
  if (raising == engine) return std::nullopt;
  return intake != raising ? std::string_view("hot") : std::string_view("cold");
}

std::optional<std::string_view> reservoir_named(std::span<const Token> tokens, std::string_view word) {
  if (in_word_class(HEAT_INTAKE_WORDS, word)) return reservoir_taking(tokens, true);
  if (in_word_class(HEAT_REJECTION_WORDS, word)) return reservoir_taking(tokens, false);
  return std::nullopt;
}

// Which reservoir a temperature stated after "at" belongs to by the way heat
// goes there ("rejects heat to a river at 10 °C", "a heat source at 900
// K"): "hot" or "cold", or nothing when the words do not say, or the
// question names no device whose direction fixes it. An engine takes heat
// in at its hot reservoir and gives it off at its cold one; a refrigerator
// or heat pump the other way round.
std::optional<std::string_view> reservoir_by_heat_flow(std::span<const Token> tokens, std::size_t position) {
  if (position < 2 || tokens[position - 1].kind != TokenKind::Word || tokens[position - 1].text != "at")
    return std::nullopt;
  std::optional<bool> intake;
  for (std::size_t i = position - 1, words = 0; i-- > 0 && words < kNamingWordsBefore + 2; ++words) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) break;
    if (in_word_class(HEAT_INTAKE_WORDS, t.text)) {
      intake = true;
      break;
    }
    if (in_word_class(HEAT_REJECTION_WORDS, t.text)) {
      intake = false;
      break;
    }
    if (t.text == "and" || (is_connector_word(t.text) && t.text != "to" && t.text != "from" && t.text != "in" &&
                            t.text != "off" && t.text != "of"))
      break;
  }
  if (!intake) return std::nullopt;
  return reservoir_taking(tokens, *intake);
}

// Which end of a pair "between X and Y" the value at `position` is: 1 for X,
// 2 for Y, 0 when it is neither (the other end stands in the same sentence,
// right after "and" or right after "between").
int between_end(std::span<const Token> tokens, std::size_t position) {
  if (position == 0 || tokens[position - 1].kind != TokenKind::Word) return 0;
  const std::string& before = tokens[position - 1].text;
  // "between" right before the value, or before a few words that name the
  // pair ("between radii of 0.1 m and 0.15 m").
  auto after_between = [&](std::size_t p) {
    for (std::size_t i = p, words = 0; i-- > 0 && words <= 3; ++words) {
      if (tokens[i].kind != TokenKind::Word) return false;
      if (tokens[i].text == "between") return true;
      if (tokens[i].text != "of" && is_connector_word(tokens[i].text)) return false;
    }
    return false;
  };
  if (before != "and" && after_between(position)) {
    for (std::size_t i = position + 1;
         i < tokens.size() && !ends_sentence(tokens[i]) && i <= position + kMaxUnitTokens + 2; ++i)
      if (word_opens_number(tokens, i, "and")) return 1;
  } else if (before == "and") {
    for (std::size_t i = position - 1; i-- > 0 && !ends_sentence(tokens[i]) && i + kMaxUnitTokens + 3 >= position;)
      if (tokens[i].kind == TokenKind::Number) return after_between(i) ? 2 : 0;
  }
  return 0;
}

}  // namespace vo
