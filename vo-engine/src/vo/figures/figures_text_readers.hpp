// Pure readers of the figure kinds: boolean formulas and lists of named truth
// values inside text inputs (with the rewriting of a formula for one
// assignment), matrices of numbers in an answer, and lists of names written
// in a text. None of them evaluates or solves anything; all offsets are byte
// offsets into UTF-8 texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/core/json.hpp"

namespace vo {

// One entry of a name list ("a = 1, b = 0"): the name and the byte span of
// its value (end exclusive).
struct NamedTruthValue {
  std::string name;
  std::size_t value_start = 0;
  std::size_t value_end = 0;
};

// Reads a text of 1 to 6 named truth values (true/false/0/1/t/f in any case,
// after ":" or "="); nothing for anything else (texts over 400 bytes, repeated
// names, a seventh entry, stray characters).
std::optional<std::vector<NamedTruthValue>> parse_name_list(std::string_view text);

// Whether the value text of a name-list entry means true ("true", "1", "t"
// in any case).
bool truth_value_text(std::string_view value);

// One variable of a formula text as written.
struct VariableOccurrence {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string name;
};

// The distinct variables (ascending byte order) and every occurrence in text
// order.
struct FormulaScan {
  std::vector<std::string> variables;
  std::vector<VariableOccurrence> occurrences;
};

// Accepts a text made only of formula tokens (variables, constants 0/1 and
// true/false, operators in symbols or words, parentheses, white space) with
// at least one operator and 1 to 6 distinct variables. Token order is not
// checked.
std::optional<FormulaScan> scan_boolean_formula(std::string_view text);

// The bit of `name` among the sorted `variables` (0 when absent).
int variable_bit(const std::vector<std::string>& variables, const std::vector<int>& bits, std::string_view name);

// The formula text with every variable occurrence replaced by the literal for
// its bit; everything else copied unchanged.
std::string rewrite_formula(std::string_view text, const std::vector<VariableOccurrence>& occurrences,
                            const std::vector<std::string>& variables, const std::vector<int>& bits,
                            std::string_view true_literal, std::string_view false_literal);

// A user text input accepted as a formula.
struct FormulaInput {
  std::string name;
  std::string text;
  std::vector<VariableOccurrence> occurrences;
};

// The (name, text) pairs whose text is a formula, in order, at most `limit`.
std::vector<FormulaInput> formula_inputs(const std::vector<std::pair<std::string, std::string>>& texts,
                                         std::size_t limit);

// A JSON list of 1 to 40 rows, each a list of finite numbers, all as long as
// the first row (1 to 40 entries); nothing otherwise.
std::optional<std::vector<std::vector<double>>> matrix_of_numbers(const Json& value);

// The numbers written with 4 significant digits.
std::vector<std::string> number_texts(const std::vector<double>& values);

// The pieces of a text between ",", ";" and " ", each trimmed of Unicode
// white space, empty pieces dropped.
std::vector<std::string> split_list_text(std::string_view text);

}  // namespace vo
