// The reaches and token tests that the rooms reading a stated value's words
// share: how far a naming phrase reads around its value and which tokens end
// a sentence. The tests of a token against a word class and the words
// written between two tokens are the word-class header's.
#pragma once

#include <cstddef>

#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_word_classes.hpp"

namespace vo {

// The content words a naming phrase reads before its value, and the
// quantity words after it ("8 cm thick", "4 m below the surface").
inline constexpr std::size_t kNamingWordsBefore = 4;
inline constexpr std::size_t kNamingWordsAfter = 3;

// Whether a token ends a sentence (".", "?", "!" or ";").
inline bool ends_sentence(const Token& t) { return is_mark_in(t, ".?!;"); }

}  // namespace vo
