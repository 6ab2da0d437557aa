// The question reader's one entry: `ask` turns a question typed in words
// into one result object (a solved reading, a request for missing inputs, a
// choice between readings, or the reason it cannot be read). Its stages, in
// order (README.md lists the file of each):
//   1. size and tokens;
//   2. documented questions;
//   3. candidate capabilities from the search index;
//   4. the question's shared facts (ask_facts.hpp), read in two steps
//      around the formula reader;
//   5. the formula reader (ask_formula.hpp) and the procedure reader
//      (ask_procedure.hpp), which place values with ask_place.hpp;
//   6. the vetting (ask_vetting.hpp): refusals and doubts, in order;
//   7. the choice (choose_reading) and the answer (ask_result.hpp).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "vo/reader/ask_facts.hpp"
#include "vo/search/ask_index.hpp"
#include "vo/reader/ask_result.hpp"
#include "vo/search/ask_search.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// Size limits of a question.
inline constexpr std::size_t kAskMaxChars = 2000;
inline constexpr std::size_t kAskMaxTokens = 399;

// Reads `question` against the capabilities of `pack`. Never fails: every
// refusal is a result object with an outcome code and a message. Keeps
// nothing between calls; safe on several threads at once.
AskResult ask(const Pack& pack, std::string_view question);

// The driver's last steps, from the vetted readings of the question
// (formula and procedure readings, scores set) to the result: order them,
// drop the refused ones (the vetting's last rule, drop_other_quantities,
// which puts `partial` formula readings first when none left gives the
// asked quantity), keep the formula readings when one of them is complete,
// and solve one, ask for inputs, offer a choice or refuse. `notes` are the
// formula reader's; `candidates` the ranked capabilities.
AskResult choose_reading(const Pack& pack, const SearchIndex& index, std::vector<Reading> readings,
                         const std::vector<std::string>& notes, const std::vector<ScoredEntry>& candidates,
                         std::vector<Reading> partial = {});

// True when `r` competes with the complete reading `f` (scores within a
// factor 1.2, or within 2 for the same target).
bool next_rival(const Pack& pack, const Reading& f, const Reading& r);

// The line VO_ASK_DEBUG writes for one reading (without the line feed).
std::string debug_line(const Reading& reading);

}  // namespace vo
