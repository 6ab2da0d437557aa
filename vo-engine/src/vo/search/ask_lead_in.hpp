// What stands in front of a question and says nothing about it: a numbered
// heading ("Problem 3:", "Q3)", "Exercise 2.4 -") and a courtesy sentence
// that states no value and asks nothing ("Please help.", "Hi,", "Thanks in
// advance."). The reader reads the question after them, as if they were not
// written, so that the 3 of "Problem 3:" is no stated value and "help" names
// nothing.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>

#include "vo/search/ask_tokenize.hpp"

namespace vo {

// The number of tokens at the start of `tokens` that are lead-in: any run of
// numbered headings and courtesy sentences, in any order. `vocabulary`: the
// index's words (normalised); a sentence holding one of them, other than the
// courtesy words, is part of the question. Never all the tokens: at least
// one is left.
std::size_t lead_in_end(std::span<const Token> tokens, const std::unordered_map<std::string, float>& vocabulary);

}  // namespace vo
