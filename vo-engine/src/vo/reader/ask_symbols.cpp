#include "vo/reader/ask_symbols.hpp"

#include <algorithm>

#include "vo/core/text.hpp"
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

}  // namespace vo
