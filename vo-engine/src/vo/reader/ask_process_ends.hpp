// Which end of a process a stated value is of: "Air at 290 K and 95 kPa is
// compressed isentropically to 1.2 MPa" states the state the compression
// starts from and the state it ends in.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "vo/reader/ask_formula.hpp"
#include "vo/search/ask_tokenize.hpp"
#include "vo/search/ask_values.hpp"

namespace vo {

// The values of the question that are of an end of a process it states,
// each with a value of the same dimension at the other end in its sentence:
// the values before a verb of compressing or expanding are of the state it
// starts from and the one right after its "to" of the state it ends in
// ("Air at 290 K and 95 kPa is compressed isentropically to 1.2 MPa"), and
// so are the values after a verb of entering and those after a verb of
// leaving ("enters at 300 K and 100 kPa and leaves at 600 kPa"). Such a
// value is stated after "at", "and", "to" or a comma. Each: the value's
// position and whether it is of the state the process starts from.
std::vector<std::pair<std::size_t, bool>> process_ends(std::span<const Token> tokens, const UnitsAfterNumbers& units);

// Marks each of `values` (read from `tokens`) that is of an end of a stated
// process as the end of a range "from X to Y" is marked (NamingPhrase's
// range_end and range_from), where no range marks it already.
void mark_process_ends(std::span<const Token> tokens, const UnitsAfterNumbers& units, std::vector<StatedValue>& values);

}  // namespace vo
