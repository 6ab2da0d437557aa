// The multiplier words of a question ("twice", "two-thirds", "fourteen
// fins") and whether a capability reads them itself: a word that
// multiplies or divides what a stated value means and that the capability
// does not read is a doubt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/reader/ask_wordtests.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/search/ask_phrases.hpp"
#include "vo/search/ask_slots.hpp"
#include "vo/search/ask_tokenize.hpp"

namespace vo {

// The multiplier words of a question, in order, each once: the words that
// multiply or divide what a stated value means ("two valves, each with
// K = 5.7", "fourteen fins", "half submerged", "two-thirds full", "twice",
// "double", "a quarter of"; see multipliers_in) and that no phrase label of
// the model holds where they stand ("half" of "half thickness" is a
// quantity's name). Digits written as counts ("2 valves") are left unplaced
// by the readers instead.
std::vector<std::string> multiplier_words(std::span<const Token> tokens, const PhraseTables& phrases);
// The same with the question words of `tokens` (question_words) read
// already.
std::vector<std::string> multiplier_words(std::span<const Token> tokens, const std::vector<std::string>& words,
                                          const PhraseTables& phrases);

// The doubt for the first of `words` that the capability does not read
// itself (a word of its own texts or slots: the "two" of "two parallel
// plates"), if any.
std::optional<std::string> multiplier_doubt(const std::vector<std::string>& words, const CapabilityNames* names);

// Whether the capability reads a multiplier word itself (a word of its own
// texts or slots).
bool reads_multiplier(const std::string& word, const CapabilityNames* names);

}  // namespace vo
