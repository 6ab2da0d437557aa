// Symbols written in a question before "=" or ":". A symbol may carry
// subscript marks ("Re_L", "T_inf", "Nu_D"): it names the symbol it spells
// without them (ReL, Tinf) when a capability has that one, and otherwise the
// symbol before its first mark (Re of "Re_D"). A Greek letter names the
// symbol spelled as its name ("μ" is mu, "η_pump" is eta_pump), and "∞"
// written onto a symbol is "inf" ("T∞" is Tinf).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vo/search/ask_tokenize.hpp"

namespace vo {

struct WrittenSymbol {
  std::string word;     // lower-cased, as written
  std::string spelled;  // without its "_" marks; equal to `word` when it has none
  std::string base;     // the part before the first "_"; equal to `word` when it has none
};

WrittenSymbol written_symbol(std::string_view lowered);

// The word written right before the "=" or ":" that precedes the value at
// `position`, when there is one.
std::optional<WrittenSymbol> symbol_before_value(std::span<const Token> tokens, std::size_t position);

// Which of `names` (lower-cased symbols of one capability) the written symbol
// names: the word as written, else its spelled form, else, when no
// capability's symbol is spelled so (`spelled_known` false), its base. Gives
// the matching entry of `names` as found by `find`, or nothing.
template <typename Find>
auto named_symbol(const WrittenSymbol& w, bool spelled_known, Find find) -> decltype(find(std::string_view{})) {
  if (auto hit = find(w.word)) return hit;
  if (w.spelled == w.word) return decltype(find(std::string_view{})){};
  if (auto hit = find(w.spelled)) return hit;
  if (spelled_known) return decltype(find(std::string_view{})){};
  return find(w.base);
}

// Whether the written symbol is a symbol of some capability (`known`): as
// written, spelled, or by its base.
bool names_known_symbol(const WrittenSymbol& w, const std::unordered_set<std::string>& known);

// The symbols the question defines by a formula of other quantities
// ("Using Lc = V/A, ...", "L_c = V/A_s"), each with the formula's text as
// written. A value the question states elsewhere is not that symbol's: the
// formula says how it is made from others. A formula followed by its value
// ("Re = rho*v*D/mu = 20000") defines nothing the value does not give.
std::vector<std::pair<WrittenSymbol, std::string>> symbols_defined_by_formula(std::span<const Token> tokens);

}  // namespace vo
