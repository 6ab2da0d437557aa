#include "vo/reader/ask_symbols.hpp"

#include <algorithm>

#include "vo/core/text.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

WrittenSymbol written_symbol(std::string_view lowered) {
  WrittenSymbol w;
  // A Greek letter written alone is its name: "μ" is mu.
  w.word = char_count(lowered) == 1 ? normalize_word(lowered) : std::string(lowered);
  w.spelled = w.word;
  std::erase(w.spelled, '_');
  w.base = w.word.substr(0, w.word.find('_'));
  if (w.spelled.empty() || w.base.empty()) w.spelled = w.base = w.word;
  return w;
}

std::optional<WrittenSymbol> symbol_before_value(std::span<const Token> tokens, std::size_t position) {
  if (position < 2) return std::nullopt;
  const Token& sign = tokens[position - 1];
  const Token& word = tokens[position - 2];
  if (sign.kind != TokenKind::Mark || (sign.raw != "=" && sign.raw != ":")) return std::nullopt;
  if (word.kind != TokenKind::Word) return std::nullopt;
  return written_symbol(word.text);
}

bool names_known_symbol(const WrittenSymbol& w, const std::unordered_set<std::string>& known) {
  return known.contains(w.word) || known.contains(w.spelled) || known.contains(w.base);
}

std::optional<WrittenSymbol> bare_symbol_before_value(std::span<const Token> tokens, std::size_t position,
                                                      const std::unordered_set<std::string>& known) {
  if (position < 1 || position >= tokens.size()) return std::nullopt;
  const Token& word = tokens[position - 1];
  // A word of the sentence ("to 35 °C", "a 5 cm hole") is no symbol.
  if (word.kind != TokenKind::Word || is_stop_word(normalize_word(word.text)) || is_connector_word(word.text))
    return std::nullopt;
  if (char_count(word.text) > kShortSymbolLength && word.text.find('_') == std::string::npos) return std::nullopt;
  WrittenSymbol symbol = written_symbol(word.text);
  if (!names_known_symbol(symbol, known)) return std::nullopt;
  return symbol;
}

}  // namespace vo
