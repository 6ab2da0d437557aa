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
#include <vector>

#include "vo/search/ask_tokenize.hpp"

namespace vo {

// The number of tokens at the start of `tokens` that are lead-in: any run of
// numbered headings and courtesy sentences, in any order. `vocabulary`: the
// index's words (normalised); a sentence holding one of them, other than the
// courtesy words, is part of the question. Never all the tokens: at least
// one is left.
std::size_t lead_in_end(std::span<const Token> tokens, const std::unordered_map<std::string, float>& vocabulary);

// Takes out every note of the marks a problem is worth, wherever it stands
// ("[4 marks]" at the end, "Question 7 [3 marks]:", "(5 pts)"): it states
// no value and lists none, and a heading it follows is a heading still.
void drop_marks_notes(std::vector<Token>& tokens);

}  // namespace vo
