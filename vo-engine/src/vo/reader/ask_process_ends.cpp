#include "vo/reader/ask_process_ends.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "vo/search/ask_word_classes.hpp"

namespace vo {

using namespace std::string_view_literals;

namespace {

// Every verb of PROCESS_VERBS, ENTERING_VERBS and LEAVING_VERBS begins with
// one of these letters: a word that begins otherwise is none of them, and
// is passed over without a look at the lists.
constexpr std::string_view kProcessVerbInitials = "cel";
template <std::size_t N>
constexpr bool begin_with_initials(const std::array<std::string_view, N>& words) {
  for (std::string_view w : words)
    if (w.empty() || kProcessVerbInitials.find(w.front()) == std::string_view::npos) return false;
  return true;
}
static_assert(begin_with_initials(PROCESS_VERBS) && begin_with_initials(ENTERING_VERBS) &&
              begin_with_initials(LEAVING_VERBS));

bool may_be_process_verb(const Token& t) {
  if (t.kind != TokenKind::Word || t.text.empty()) return false;
  const char c = t.text.front();
  return c == kProcessVerbInitials[0] || c == kProcessVerbInitials[1] || c == kProcessVerbInitials[2];
}
static_assert(kProcessVerbInitials.size() == 3);

// Whether `t` ends a sentence (". ; ? !").
bool ends_sentence(const Token& t) {
  if (t.kind != TokenKind::Mark || t.raw.size() != 1) return false;
  const char c = t.raw[0];
  return c == '.' || c == ';' || c == '?' || c == '!';
}

}  // namespace

std::vector<std::pair<std::size_t, bool>> process_ends(std::span<const Token> tokens, const UnitsAfterNumbers& units) {
  std::vector<std::pair<std::size_t, bool>> out;
  // A value of a state is stated after "at", "and", "to" or a comma ("at
  // 290 K and 95 kPa", "to 1.2 MPa").
  const auto valued = [&](std::size_t k) {
    if (tokens[k].kind != TokenKind::Number || k == 0 || k >= units.size() || !units[k]) return false;
    const Token& before = tokens[k - 1];
    return is_mark_in(before, ",") || (before.kind == TokenKind::Word &&
                                       (before.text == "at"sv || before.text == "and"sv || before.text == "to"sv));
  };
  // Marks the values of [start_from, start_to) and [end_from, end_to) whose
  // dimension a value at the other end has too.
  const auto mark = [&](std::size_t start_from, std::size_t start_to, std::size_t end_from, std::size_t end_to) {
    for (std::size_t a = start_from; a < start_to; ++a)
      for (std::size_t b = end_from; b < end_to; ++b)
        if (valued(a) && valued(b) && units[a]->unit.dimension == units[b]->unit.dimension) {
          out.emplace_back(a, true);
          out.emplace_back(b, false);
        }
  };
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    if (!may_be_process_verb(tokens[k])) continue;
    const bool process = in_word_class(PROCESS_VERBS, tokens[k].text);
    if (!process && !in_word_class(ENTERING_VERBS, tokens[k].text)) continue;
    // The verb's sentence [from, to).
    std::size_t from = k;
    while (from > 0 && !ends_sentence(tokens[from - 1])) --from;
    std::size_t to = k;
    while (to < tokens.size() && !ends_sentence(tokens[to])) ++to;
    if (process) {
      // The "to" after it and the words that say how ("isentropically",
      // "reversibly and adiabatically").
      std::size_t end = k + 1;
      while (end < to && tokens[end].kind == TokenKind::Word && tokens[end].text != "to"sv) ++end;
      if (end + 1 < to && tokens[end].text == "to"sv) mark(from, k, end + 1, end + 2);
    } else {
      for (std::size_t leave = k + 1; leave < to; ++leave)
        if (may_be_process_verb(tokens[leave]) && in_word_class(LEAVING_VERBS, tokens[leave].text)) {
          mark(k + 1, leave, leave + 1, to);
          break;
        }
    }
    // (One process a sentence.)
    k = to;
  }
  if (out.empty()) return out;
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void mark_process_ends(std::span<const Token> tokens, const UnitsAfterNumbers& units,
                       std::vector<StatedValue>& values) {
  const std::vector<std::pair<std::size_t, bool>> ends = process_ends(tokens, units);
  for (const auto& [position, from] : ends)
    for (StatedValue& v : values)
      if (v.position == position && !v.naming.range_end) {
        v.naming.range_end = true;
        v.naming.range_from = from;
      }
}

}  // namespace vo
