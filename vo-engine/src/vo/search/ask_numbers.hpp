// Numbers as questions write them. The tokenizer cuts "50,000" into three
// tokens and "2×10^5" into five; read one by one, they would be bound as 50
// or 2. Before the readers place values, each such text becomes one number
// token holding the number it writes:
//   - thousands groups: "50,000", "-1,250,000", "1,234.5", and groups
//     parted by one blank of any width ("90 000", "101 325", "1 000 000");
//   - a mantissa times a power of ten: "2×10^5", "1.002·10⁻³", "3 x 10**4",
//     "6.02*10^(23)", and a bare power of ten such as "10^5".
// The new token's text is the plain decimal form that the engine reads back
// as the same number ("50000", "2e5", "1.002e-3"). A text that reads both as
// one number and as several ("1,000,2,000", "[1,500, 2,500]", blank-parted
// groups in a list of numbers: "at 100 200 and 300 kPa") is left as it
// is, with a doubt naming it; `unclear_runs` says where such texts stand, and
// `without_unclear_numbers` makes each of them one mark token, so that no
// fragment of it ("000" of "1,000,2,000") is ever read as a value. A
// number that names a section, a point, a state or a part ("at section 2",
// "For part 2 300 K air", "between points 1 and 2", "Sphere No. 2") becomes
// a word token: it is a name, never a value, and no group is joined to it.
// A ratio to one ("8:1") is one number token, its first number; other
// numbers joined by ":" ("16:2", "3:45") are an unclear text with a doubt.
// A number inside a value's unit ("-2" of "25 W m-2 K-1", "1" of "1000 kg
// per 1 m^3") becomes a mark, with a doubt naming the unit.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "vo/search/ask_tokenize.hpp"

namespace vo {

struct WrittenNumbers {
  std::vector<Token> tokens;         // the question's tokens, numbers joined
  std::vector<std::string> doubts;   // texts with more than one reading
  // Token ranges [first, end) of `tokens` that are numbers and commas with
  // more than one reading, in text order.
  std::vector<std::pair<std::size_t, std::size_t>> unclear_runs;
};

struct PhraseTables;

// `phrases`, when given, tells "Mach number 2" (a label of the model and its
// value) from "tank number 4" (a name).
WrittenNumbers read_written_numbers(std::span<const Token> tokens, const PhraseTables* phrases = nullptr);

// The tokens of `written` with every unclear run replaced by one mark token
// holding its text as written.
std::vector<Token> without_unclear_numbers(const WrittenNumbers& written);

}  // namespace vo
