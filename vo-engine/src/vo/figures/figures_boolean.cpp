// Readers of boolean formulas and of lists of named truth values in text
// inputs, and the rewriting of a formula for one assignment of its variables.
#include <algorithm>

#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_text_readers.hpp"
#include "vo/engine/lib.hpp"

namespace vo {
namespace {

constexpr std::size_t kMaxReaderText = 400;
constexpr std::size_t kMaxNames = 6;
constexpr std::size_t kMaxVariables = 6;

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool ascii_alnum(char c) { return ascii_letter(c) || ascii_digit(c); }
bool word_char(char c) { return ascii_alnum(c) || c == '_'; }
bool list_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
bool list_separator(char c) { return list_space(c) || c == ',' || c == ';'; }

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool formula_space(char32_t c) {
  if (c >= 0x09 && c <= 0x0D) return true;
  if (c >= 0x2000 && c <= 0x200A) return true;
  switch (c) {
    case 0x20: case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return false;
  }
}

bool symbol_operator(char32_t c) {
  switch (c) {
    case U'!': case U'&': case U'^': case U'|': case U'~':
    case 0x00AC: case 0x2192: case 0x2194: case 0x21D2: case 0x21D4: case 0x2227: case 0x2228: case 0x2295:
      return true;
    default:
      return false;
  }
}

bool word_operator(std::string_view lower) {
  static constexpr std::string_view kWords[] = {"or", "and", "not", "xor", "iff", "nor", "nand", "xnor", "implies"};
  return std::find(std::begin(kWords), std::end(kWords), lower) != std::end(kWords);
}

}  // namespace

// The match ignores case: "true", "1" and "t" read as true, and every other text reads as false,
// including "false", "yes" and the empty text.
bool truth_value_text(std::string_view value) {
  const std::string lower = ascii_lower(value);
  return lower == "true" || lower == "1" || lower == "t";
}

// The grammar is a name, then ':' or '=', then a value, repeated. Entries are parted by
// whitespace, commas or semicolons. "a=1, b: False" gives two entries. The whole list fails on
// empty or over-long text, on a bad character, on a bad value, on a repeated name or on a seventh
// entry; no entry is skipped.
std::optional<std::vector<NamedTruthValue>> parse_name_list(std::string_view text) {
  if (text.empty() || text.size() > kMaxReaderText) return std::nullopt;
  std::vector<NamedTruthValue> entries;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (true) {
    while (i < n && list_separator(text[i])) ++i;
    // A text made only of separators reaches the end with no entries and fails.
    if (i == n) {
      if (entries.empty()) return std::nullopt;
      return entries;
    }
    // A name must start with a letter or '_', so a digit here fails the whole list.
    if (!(ascii_letter(text[i]) || text[i] == '_')) return std::nullopt;
    const std::size_t name_start = i;
    while (i < n && word_char(text[i])) ++i;
    std::string name(text.substr(name_start, i - name_start));
    while (i < n && list_space(text[i])) ++i;
    if (i == n || (text[i] != ':' && text[i] != '=')) return std::nullopt;
    ++i;
    while (i < n && list_space(text[i])) ++i;
    const std::size_t value_start = i;
    while (i < n && ascii_alnum(text[i])) ++i;
    if (i == value_start) return std::nullopt;
    const std::string lower = ascii_lower(text.substr(value_start, i - value_start));
    if (lower != "true" && lower != "false" && lower != "0" && lower != "1" && lower != "t" && lower != "f") {
      return std::nullopt;
    }
    // Names are compared with case, so "a" and "A" are two entries.
    for (const auto& e : entries) {
      if (e.name == name) return std::nullopt;
    }
    if (entries.size() >= kMaxNames) return std::nullopt;
    // The entry keeps the byte span of the value as written, not its truth; truth_value_text can
    // read that span later.
    entries.push_back({std::move(name), value_start, i});
  }
}

// Every word, constant, arrow, symbol, space and parenthesis is a token, and any other character
// fails the scan. Variables are the words that are neither operator words nor true/false. Their
// spans are kept in text order for rewrite_formula.
std::optional<FormulaScan> scan_boolean_formula(std::string_view text) {
  // Empty text passes this check but fails below, since it holds no operator.
  if (text.size() > kMaxReaderText) return std::nullopt;
  FormulaScan scan;
  std::size_t operators = 0;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const char b = text[i];
    if (ascii_letter(b) || b == '_') {
      const std::size_t start = i;
      while (i < n && word_char(text[i])) ++i;
      const std::string_view word = text.substr(start, i - start);
      const std::string lower = ascii_lower(word);
      if (word_operator(lower)) {
        ++operators;
      } else if (lower != "true" && lower != "false") {
        scan.occurrences.push_back({start, i, std::string(word)});
      }
      continue;
    }
    // A lone 0 or 1 is a constant, but "10", "1.5" and "1a" fail. Other digits fall through and
    // fail as unknown characters.
    if (b == '0' || b == '1') {
      ++i;
      if (i < n && (text[i] == '.' || ascii_alnum(text[i]))) return std::nullopt;
      continue;
    }
    // '-' and '=' count only as the start of "->" or "=>".
    if (b == '-' || b == '=') {
      if (i + 1 < n && text[i + 1] == '>') {
        ++operators;
        i += 2;
        continue;
      }
      return std::nullopt;
    }
    // '<' counts only as the start of "<->" or "<=>"; "<=" alone fails.
    if (b == '<') {
      const std::string_view rest = text.substr(i);
      if (rest.substr(0, 3) == "<->" || rest.substr(0, 3) == "<=>") {
        ++operators;
        i += 3;
        continue;
      }
      return std::nullopt;
    }
    // These branches continue without moving i themselves, so utf8_next must advance i past the
    // code point it reads.
    const char32_t c = utf8_next(text, i);
    if (formula_space(c) || c == U'(' || c == U')') continue;
    if (symbol_operator(c)) {
      ++operators;
      continue;
    }
    return std::nullopt;
  }
  // The occurrences b, a, b of "b and a or b" give the sorted distinct variables {a, b}.
  for (const auto& occ : scan.occurrences) scan.variables.push_back(occ.name);
  std::sort(scan.variables.begin(), scan.variables.end());
  scan.variables.erase(std::unique(scan.variables.begin(), scan.variables.end()), scan.variables.end());
  // A formula needs at least one operator and 1 to 6 distinct variables, so "a" alone fails.
  if (operators == 0 || scan.variables.empty() || scan.variables.size() > kMaxVariables) return std::nullopt;
  return scan;
}

// bits is indexed like variables. An unknown name, or an index past the end of bits, reads as 0.
int variable_bit(const std::vector<std::string>& variables, const std::vector<int>& bits, std::string_view name) {
  for (std::size_t k = 0; k < variables.size(); ++k) {
    if (variables[k] == name) return k < bits.size() ? bits[k] : 0;
  }
  return 0;
}

// The text between spans is copied, and each variable is replaced by a literal. "a & b" with
// variables {a, b}, bits {1, 0} and literals "1"/"0" becomes "1 & 0". Spans must rise: one that
// starts before the last end, runs past the text or is inverted is skipped, so its original text
// stays in place.
std::string rewrite_formula(std::string_view text, const std::vector<VariableOccurrence>& occurrences,
                            const std::vector<std::string>& variables, const std::vector<int>& bits,
                            std::string_view true_literal, std::string_view false_literal) {
  std::string out;
  std::size_t pos = 0;
  for (const auto& occ : occurrences) {
    if (occ.start < pos || occ.end > text.size() || occ.start > occ.end) continue;
    out.append(text.substr(pos, occ.start - pos));
    // Only a bit of exactly 1 is true; any other value writes the false literal.
    out.append(variable_bit(variables, bits, occ.name) == 1 ? true_literal : false_literal);
    pos = occ.end;
  }
  if (pos < text.size()) out.append(text.substr(pos));
  return out;
}

// The limit counts the inputs kept, not the texts scanned, and a limit of 0 gives none. The spans
// stored with each text index that same text, so they suit rewrite_formula.
std::vector<FormulaInput> formula_inputs(const std::vector<std::pair<std::string, std::string>>& texts,
                                         std::size_t limit) {
  std::vector<FormulaInput> out;
  for (const auto& [name, text] : texts) {
    if (out.size() >= limit) break;
    if (auto scan = scan_boolean_formula(text)) out.push_back({name, text, std::move(scan->occurrences)});
  }
  return out;
}

bool reads_as_name_list(std::string_view text) { return parse_name_list(text).has_value(); }

bool reads_as_boolean_formula(std::string_view text) { return scan_boolean_formula(text).has_value(); }

}  // namespace vo
