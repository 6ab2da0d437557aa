/*
 * Lists a question's multiplier words, each once and in order, dropping any that lie inside a
 * phrase label of the model. It then checks them against a capability's own situation and slot
 * words. multiplier_words keeps what multipliers_in finds; multiplier_doubt reports the first kept
 * word that reads_multiplier rejects.
 */
#include "vo/reader/ask_multiplier_words.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vo/reader/ask_symbols.hpp"
#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_word_classes.hpp"
#include "vo/search/ask_words.hpp"

namespace vo {

std::vector<std::string> multiplier_words(std::span<const Token> tokens, const PhraseTables& phrases) {
  return multiplier_words(tokens, question_words(tokens), phrases);
}

std::vector<std::string> multiplier_words(std::span<const Token> tokens, const std::vector<std::string>& words,
                                          const PhraseTables& phrases) {
  std::vector<std::string> out;
  for (const auto& [w, i] : multipliers_in(tokens)) {
    if (std::find(out.begin(), out.end(), w) != out.end()) continue;
    bool in_label = false;
    // A label starting at `start` covers word `i` when start + size > i: "half thickness" at 3
    // covers i = 3 (3 + 2 > 3). `words` must hold an entry for every start up to `i`.
    for (std::size_t start = 0; start <= i && !in_label; ++start) {
      const auto at = phrases.labels_by_first_word.find(words[start]);
      if (at == phrases.labels_by_first_word.end()) continue;
      for (std::size_t k : at->second) {
        const PhraseWords& label = phrases.labels[k].words;
        if (start + label.size() > i && words_occur_at(label, words, start)) {
          in_label = true;
          break;
        }
      }
    }
    if (!in_label) out.push_back(w);
  }
  return out;
}

bool reads_multiplier(const std::string& word, const CapabilityNames* names) {
  // With no capability names no word is read, so any multiplier word becomes a doubt.
  if (!names) return false;
  const std::string n = normalize_word(word);
  return names->situation.contains(n) ||
         std::any_of(names->slots.begin(), names->slots.end(), [&](const SlotNames& s) { return s.words.contains(n); });
}

std::optional<std::string> multiplier_doubt(const std::vector<std::string>& words, const CapabilityNames* names) {
  // Only the first unread word is reported; an empty list yields no doubt.
  for (const std::string& w : words)
    if (!reads_multiplier(w, names))
      return "the word '" + w + "' changes the meaning in a way this reader does not read";
  return std::nullopt;
}

}  // namespace vo
