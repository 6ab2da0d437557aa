#include "vo/reader/ask_symbols.hpp"

#include <algorithm>

#include "vo/core/text.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

namespace {

// The most tokens of a formula a question writes a symbol as ("V/A",
// "k/(rho*cp)").
constexpr std::size_t kDefiningTokens = 12;

// Letters a symbol is written with and the Latin spelling of the model's
// symbols: "ν" is nu, "η_pump" is eta_pump, "T∞" is Tinf.
struct Spelling {
  std::string_view letter;
  std::string_view latin;
};
constexpr Spelling SPELLINGS[] = {
    {"\u03BD", "nu"},    {"\u03B7", "eta"},   {"\u03B5", "eps"},   {"\u03F5", "eps"},    {"\u03B3", "gamma"},
    {"\u03C4", "tau"},   {"\u03C6", "phi"},   {"\u03D5", "phi"},   {"\u03C3", "sigma"},  {"\u03BC", "mu"},
    {"\u00B5", "mu"},    {"\u03BB", "lambda"}, {"\u03B1", "alpha"}, {"\u03B2", "beta"},  {"\u03C1", "rho"},
    {"\u03B8", "theta"}, {"\u03C9", "omega"}, {"\u03B4", "delta"}, {"\u0394", "delta"},  {"\u03C0", "pi"},
    {"\u221E", "inf"},
};

// The word with each such letter replaced by its Latin spelling.
std::string latin_spelling(std::string_view lowered) {
  std::string out;
  out.reserve(lowered.size());
  for (std::size_t i = 0; i < lowered.size();) {
    bool replaced = false;
    if (static_cast<unsigned char>(lowered[i]) >= 0x80)
      for (const Spelling& s : SPELLINGS)
        if (lowered.substr(i, s.letter.size()) == s.letter) {
          out += s.latin;
          i += s.letter.size();
          replaced = true;
          break;
        }
    if (!replaced) out += lowered[i++];
  }
  return out;
}

}  // namespace

WrittenSymbol written_symbol(std::string_view lowered) {
  WrittenSymbol w;
  // A Greek letter names the symbol spelled as its name: "μ" is mu.
  w.word = latin_spelling(lowered);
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
  if (sign.kind != TokenKind::Mark || (sign.raw != "="sv && sign.raw != ":"sv)) return std::nullopt;
  // "T∞ = 30 °C": a mark written onto the word is part of the symbol.
  if (word.kind == TokenKind::Mark && !word.spaced && position >= 3 && tokens[position - 3].kind == TokenKind::Word)
    return written_symbol(tokens[position - 3].text + word.raw);
  if (word.kind != TokenKind::Word) return std::nullopt;
  return written_symbol(word.text);
}

bool names_known_symbol(const WrittenSymbol& w, const std::unordered_set<std::string>& known) {
  return known.contains(w.word) || known.contains(w.spelled) || known.contains(w.base);
}

std::vector<std::pair<WrittenSymbol, std::string>> symbols_defined_by_formula(std::span<const Token> tokens) {
  std::vector<std::pair<WrittenSymbol, std::string>> out;
  for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || !is_mark_in(tokens[i + 1], "=") ||
        tokens[i + 2].kind != TokenKind::Word)
      continue;
    std::string formula;
    bool operation = false;
    std::size_t k = i + 2;
    for (; k < tokens.size() && k < i + 2 + kDefiningTokens; ++k) {
      const Token& t = tokens[k];
      const bool joins = t.kind == TokenKind::Mark && is_mark_in(t, "/*^()+-");
      if (k > i + 2 && t.spaced && !joins) break;
      if (t.kind != TokenKind::Word && t.kind != TokenKind::Number && !joins) break;
      operation = operation || joins;
      formula += t.raw;
    }
    const bool valued = k + 1 < tokens.size() && is_mark_in(tokens[k], "=") && tokens[k + 1].kind == TokenKind::Number;
    if (operation && !valued) out.emplace_back(written_symbol(tokens[i].text), std::move(formula));
  }
  return out;
}

}  // namespace vo
