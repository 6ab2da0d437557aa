// Input coercion by declared type, and the lenient number reader behind it.
#include "vo/engine/coerce.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "vo/core/text.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/core/num.hpp"
#include "vo/runtime/pyre.hpp"
#include "vo/core/strings.hpp"

namespace vo {

namespace {

constexpr std::string_view kMinusSign = "\xE2\x88\x92";  // U+2212

// Each character of a text as a one-character text value.
std::vector<InputValue> text_characters(std::string_view text) {
  std::vector<InputValue> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    // utf8_next only moves `i` past one character; the piece is cut from the original bytes rather
    // than re-encoded, so an ill-formed byte stays as itself in a one-byte text instead of
    // becoming U+FFFD.
    utf8_next(text, i);
    out.push_back(InputValue::text(std::string(text.substr(start, i - start))));
  }
  return out;
}

// The text with every U+2212 written as "-" and, when asked, every "," (and
// "_") deleted.
std::string clean_number_text(std::string_view text, bool drop_commas, bool drop_underscores) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // Tested before the byte copy so the three bytes of U+2212 are replaced as one unit; with
    // commas dropped, "−2,500" becomes "-2500".
    if (text.substr(i, kMinusSign.size()) == kMinusSign) {
      out += '-';
      i += kMinusSign.size();
      continue;
    }
    char c = text[i++];
    // Commas are dropped wherever they stand, not only between digit groups: "1,2" reads as "12".
    if ((drop_commas && c == ',') || (drop_underscores && c == '_')) continue;
    out += c;
  }
  return out;
}

// Digits with an optional fraction (or a fraction alone), then an optional
// exponent with an optional sign.
bool is_decimal_float_text(std::string_view t) {
  // Digits on both sides of the point count together, so ".5" and "5." pass but "." alone or "e5"
  // fails.
  std::size_t i = 0, mantissa_digits = 0;
  while (i < t.size() && is_ascii_digit(t[i])) ++i, ++mantissa_digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && is_ascii_digit(t[i])) ++i, ++mantissa_digits;
  }
  if (mantissa_digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent_digits = 0;
    while (i < t.size() && is_ascii_digit(t[i])) ++i, ++exponent_digits;
    // An exponent marker needs at least one digit after its optional sign: "1e" and "1e+" fail,
    // "1E-3" passes.
    if (exponent_digits == 0) return false;
  }
  // Anything left unread, such as a second ".", fails the whole text.
  return i == t.size();
}

// An empty text means the count is within bounds, and callers test for that. The minimum is
// checked first, and for texts the count is in characters, not bytes.
std::string length_message(const ProcedureInput& input, std::uint64_t count) {
  if (input.min_length && count < *input.min_length)
    return fill_template("{}: needs at least {} entries, got {}",
                         {input.symbol, std::to_string(*input.min_length), std::to_string(count)});
  if (input.max_length && count > *input.max_length)
    return fill_template("{}: allows at most {} entries, got {}",
                         {input.symbol, std::to_string(*input.max_length), std::to_string(count)});
  return {};
}

CoerceResult message(std::string m) { return CoerceFailure::with_message(std::move(m)); }

std::string lowered_plain_text(const InputValue& value) {
  // Trimmed and lowered so choice and boolean words match without regard to case or surrounding
  // white space; a value that is not a text is compared in its message form.
  return lower_text(trim_unicode_space(input_plain_text(value)));
}

CoerceResult coerce_text(const ProcedureInput& input, const InputValue& value) {
  if (value.kind() == InputValue::TextKind) {
    const std::string& text = std::get<1>(value.value);
    // Counted in characters, so "é" counts as one entry though it takes two bytes.
    std::string fault = length_message(input, char_count(text));
    if (!fault.empty()) return message(std::move(fault));
    return CoercedInput::text(text);
  }
  if (value.kind() == InputValue::JsonKind && std::get<0>(value.value).is_string())
    return CoercedInput::text(std::get<0>(value.value).text());
  return message(fill_template("{}: expected text, got {}", {input.symbol, input_value_repr(value)}));
}

CoerceResult coerce_choice(const ProcedureInput& input, const InputValue& value) {
  const std::string wanted = lowered_plain_text(value);
  // The first choice that matches wins and is returned as declared, not as typed: with choices
  // "Yes" and "No", an input " yes " yields "Yes".
  for (const auto& choice : input.choices)
    if (lower_text(choice) == wanted) return CoercedInput::text(choice);
  std::string all;
  for (std::size_t i = 0; i < input.choices.size(); ++i) {
    if (i) all += ", ";
    all += input.choices[i];
  }
  return message(fill_template("{}: one of {}; got {}", {input.symbol, all, input_value_repr(value)}));
}

CoerceResult coerce_boolean(const ProcedureInput& input, const InputValue& value) {
  // A JSON boolean is taken as it is; every other value must be one of the six words after
  // trimming and lowering, so " TRUE " gives true.
  if (value.kind() == InputValue::JsonKind && std::get<0>(value.value).is_bool())
    return CoercedInput::boolean(std::get<0>(value.value).as_bool());
  const std::string word = lowered_plain_text(value);
  if (word == "1" || word == "yes" || word == "true") return CoercedInput::boolean(true);
  if (word == "0" || word == "no" || word == "false") return CoercedInput::boolean(false);
  return message(fill_template("{}: expected true or false, got {}", {input.symbol, input_value_repr(value)}));
}

// An optional sign ("+", "-" or U+2212), then an ASCII digit, then ASCII
// digits, "," or "_".
bool looks_like_integer(std::string_view t) {
  // Only one sign is removed, ASCII first, then U+2212, so "--1" fails the digit test below.
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    t.remove_prefix(1);
  } else if (t.substr(0, kMinusSign.size()) == kMinusSign) {
    t.remove_prefix(kMinusSign.size());
  }
  // The first character after the sign must be a digit, so ",5" and "_1" fail; after it, commas
  // and underscores may stand anywhere, and "1,,2" passes.
  if (t.empty() || !is_ascii_digit(t[0])) return false;
  for (char c : t)
    if (!is_ascii_digit(c) && c != ',' && c != '_') return false;
  return true;
}

CoerceResult coerce_integer(const ProcedureInput& input, const InputValue& value) {
  const std::string& sym = input.symbol;
  auto not_exact = [&] {
    return message(fill_template("{}: expected a whole number written exactly, got {}", {sym, input_value_repr(value)}));
  };
  std::int64_t n = 0;
  const Json* json = value.kind() == InputValue::JsonKind ? &std::get<0>(value.value) : nullptr;
  std::optional<std::int64_t> exact;
  // Booleans are refused before any other reading, so a JSON true never becomes 1.
  if (json && json->is_bool())
    return message(fill_template("{}: expected a whole number, got {}", {sym, quoted_value_text(*json)}));
  if (value.kind() == InputValue::IntKind) {
    exact = std::get<2>(value.value);
  } else if (value.kind() == InputValue::TextKind &&
             looks_like_integer(trim_unicode_space(std::get<1>(value.value)))) {
    std::string digits = clean_number_text(trim_unicode_space(std::get<1>(value.value)), true, true);
    // Commas and underscores are dropped and the digits read exactly, without passing through a
    // double.
    exact = number_text_i64(digits);
    // The text has the shape of an integer but does not fit in 64 bits; it is refused rather than
    // rounded through the float reader.
    if (!exact) return not_exact();  // too many digits for 64 bits
  } else if (json && json->is_number()) {
    // A JSON number whose text is not a plain integer (such as "2.0" or "1e3") gives nothing here
    // and falls to the float path below.
    exact = number_text_i64(json->text());
  }
  if (exact) {
    n = *exact;
  } else {
    auto x = coerce_number(value, sym);
    if (!x) return message(x.error());
    // 9007199254740992 is 2^53; above it a double cannot hold every whole number, so a value read
    // through double is not taken as exact: "2.0" gives 2, "2.5" and "1e20" fail.
    if (std::trunc(*x) != *x || std::fabs(*x) > 9007199254740992.0) return not_exact();
    n = static_cast<std::int64_t>(*x);
  }
  // Bounds are compared in double, so a value above 2^53 is rounded before the comparison.
  const double nd = static_cast<double>(n);
  if (input.min && input.min->value > nd)
    return message(fill_template("{}: must be at least {}, got {}", {sym, input.min->text, format_g(6, nd)}));
  if (input.max && nd > input.max->value)
    return message(fill_template("{}: must be at most {}, got {}", {sym, input.max->text, format_g(6, nd)}));
  return CoercedInput::integer(n);
}

CoerceResult coerce_vector(const ProcedureInput& input, const InputValue& value) {
  std::vector<InputValue> items;
  if (value.kind() == InputValue::TextKind) {
    // A text is cut into entries ("[1, 2 3]" gives "1", "2", "3"); any other value must be a JSON
    // array or object, or the shape is wrong.
    for (auto& piece : split_entry_text(std::get<1>(value.value))) items.push_back(InputValue::text(std::move(piece)));
  } else {
    auto list = input_value_list(value);
    if (!list) return CoerceFailure::wrong_shape();
    items = std::move(*list);
  }
  std::vector<double> numbers;
  numbers.reserve(items.size());
  // The first entry that is not a finite number ends the coercion with its own message.
  for (const auto& item : items) {
    auto x = coerce_number(item, input.symbol);
    if (!x) return message(x.error());
    numbers.push_back(*x);
  }
  // Lengths are checked only after every entry has been read, so a bad entry is reported before a
  // wrong count.
  std::string fault = length_message(input, numbers.size());
  if (!fault.empty()) return message(std::move(fault));
  return CoercedInput::vector(std::move(numbers));
}

// The row texts of a matrix written as "[[1, 2], [3, 4]]": the outer
// brackets stripped, then cut at each "]" followed by optional blanks, an
// optional "," and optional blanks, and a "[".
std::vector<std::string_view> bracketed_rows(std::string_view t) {
  while (!t.empty() && (t.front() == '[' || t.front() == ']')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == '[' || t.back() == ']')) t.remove_suffix(1);
  // Decodes whole characters, so multi-byte white space is skipped as well; returns the offset of
  // the first character that is not white space.
  auto skip_space = [&](std::size_t j) {
    while (j < t.size()) {
      std::size_t k = j;
      if (!is_unicode_space(utf8_next(t, k))) break;
      j = k;
    }
    return j;
  };
  std::vector<std::string_view> rows;
  std::size_t start = 0, i = 0;
  while (i < t.size()) {
    // A "]" ends a row only when a "[" follows it, after optional white space and one optional
    // comma; any other "]" stays inside the row text. "[[1, 2], [3, 4]]" loses its outer brackets
    // to "1, 2], [3, 4" and gives the rows "1, 2" and "3, 4".
    if (t[i] == ']') {
      std::size_t j = skip_space(i + 1);
      if (j < t.size() && t[j] == ',') j = skip_space(j + 1);
      if (j < t.size() && t[j] == '[') {
        rows.push_back(t.substr(start, i - start));
        start = i = j + 1;
        continue;
      }
    }
    ++i;
  }
  // The remainder is always the last row, so a text with no inner boundary gives one row.
  rows.push_back(t.substr(start));
  return rows;
}

// The elements of a matrix row or an edge item: a text value's characters,
// or the elements of a list; nothing for any other value.
std::optional<std::vector<InputValue>> row_values(const InputValue& element) {
  // A text element is split into single characters: a matrix row "12" gives the entries 1 and 2,
  // and an edge "AB" gives the nodes A and B.
  if (element.kind() == InputValue::TextKind) return text_characters(std::get<1>(element.value));
  return input_value_list(element);
}

CoerceResult coerce_matrix(const ProcedureInput& input, const InputValue& value) {
  std::vector<std::vector<InputValue>> rows;
  if (value.kind() == InputValue::TextKind) {
    std::string_view t = trim_unicode_space(std::get<1>(value.value));
    std::vector<std::string_view> texts;
    // A text starting "[[" is read as bracketed rows; any other text has rows separated by ";", so
    // "1 2; 3 4" gives two rows.
    if (t.substr(0, 2) == "[[") {
      texts = bracketed_rows(t);
    } else {
      std::size_t start = 0;
      // The loop runs one past the end so that the last row is cut without a closing ";".
      for (std::size_t i = 0; i <= t.size(); ++i) {
        if (i == t.size() || t[i] == ';') {
          texts.push_back(t.substr(start, i - start));
          start = i + 1;
        }
      }
    }
    for (auto row_text : texts) {
      // Blank row texts are skipped, so a trailing ";" adds no empty row.
      if (trim_unicode_space(row_text).empty()) continue;
      std::vector<InputValue> row;
      for (auto& piece : split_entry_text(row_text)) row.push_back(InputValue::text(std::move(piece)));
      rows.push_back(std::move(row));
    }
  } else {
    auto list = input_value_list(value);
    if (!list) return CoerceFailure::wrong_shape();
    for (const auto& element : *list) {
      auto row = row_values(element);
      if (!row) return CoerceFailure::wrong_shape();
      rows.push_back(std::move(*row));
    }
  }
  std::vector<std::vector<double>> matrix;
  matrix.reserve(rows.size());
  for (const auto& row : rows) {
    std::vector<double> numbers;
    numbers.reserve(row.size());
    for (const auto& entry : row) {
      auto x = coerce_number(entry, input.symbol);
      if (!x) return message(x.error());
      numbers.push_back(*x);
    }
    matrix.push_back(std::move(numbers));
  }
  // At least one row with at least one entry is needed, and every row must be as long as the
  // first; an empty text therefore fails with the rectangular message.
  bool rectangular = !matrix.empty() && !matrix.front().empty();
  for (const auto& row : matrix)
    if (row.size() != matrix.front().size()) rectangular = false;
  if (!rectangular) return message(fill_template("{}: expected a rectangular matrix (rows of equal length)", {input.symbol}));
  return CoercedInput::matrix(std::move(matrix));
}

// Edge texts: pieces separated by "," or ";", each "A-B 4" (a hyphen or an
// en dash) or "A B 4", the weight optional.
constexpr std::string_view kEdgeSeparator = R"([;,]\s*)";
// Node names may not contain white space, a hyphen or an en dash; the optional weight may carry a
// "+", "-" or U+2212 sign, which coerce_number later turns into "-".
constexpr std::string_view kEdgeDashForm =
    R"(\s*([^\s\-–]+)\s*[-–]\s*([^\s\-–]+)(?:\s+([-+−]?[\d.]+(?:[eE][-+]?\d+)?))?\s*)";
constexpr std::string_view kEdgeSpaceForm = R"(\s*(\S+)\s+(\S+)(?:\s+([-+−]?[\d.]+(?:[eE][-+]?\d+)?))?\s*)";

// The items of an edge text, or the failure that ends the reading.
std::variant<std::vector<std::vector<InputValue>>, CoerceFailure> edge_text_items(const ProcedureInput& input,
                                                                                 std::string_view text) {
  // When the split gives nothing at all, the text is refused as the wrong shape rather than with a
  // message.
  auto pieces = re_split_text(kEdgeSeparator, trim_unicode_space(text));
  if (!pieces) return CoerceFailure::wrong_shape();
  std::vector<std::vector<InputValue>> items;
  for (const auto& piece : *pieces) {
    if (!piece) continue;
    std::string_view trimmed = trim_unicode_space(*piece);
    if (trimmed.empty()) continue;
    std::optional<ReGroups> groups;
    // The dash form is tried first because the space form would also match "A-B 4", reading it as
    // an edge from "A-B" to "4".
    for (auto form : {kEdgeDashForm, kEdgeSpaceForm}) {
      auto m = re_fullmatch_groups(form, trimmed);
      // A result that is itself empty ends the reading as the wrong shape; an inner value that is
      // empty means no match, and the next form is tried.
      if (!m) return CoerceFailure::wrong_shape();
      if (*m) {
        groups = std::move(**m);
        break;
      }
    }
    if (!groups)
      return CoerceFailure::with_message(fill_template("{}: cannot read the edge {}; write 'A-B 4' or 'A B 4'",
                                                       {input.symbol, str_repr(trimmed)}));
    std::vector<InputValue> item;
    // The weight group is absent when no weight was written, so an item has two texts without a
    // weight and three with one, which coerce_edges then checks.
    for (auto& g : *groups)
      if (g) item.push_back(InputValue::text(std::move(*g)));
    items.push_back(std::move(item));
  }
  return items;
}

CoerceResult coerce_edges(const ProcedureInput& input, const InputValue& value) {
  const std::string& sym = input.symbol;
  std::vector<std::vector<InputValue>> items;
  if (value.kind() == InputValue::TextKind) {
    auto read = edge_text_items(input, std::get<1>(value.value));
    if (auto* failure = std::get_if<CoerceFailure>(&read)) return std::move(*failure);
    items = std::move(std::get<0>(read));
  } else {
    auto list = input_value_list(value);
    if (!list) return CoerceFailure::wrong_shape();
    for (const auto& element : *list) {
      auto item = row_values(element);
      if (!item) return CoerceFailure::wrong_shape();
      items.push_back(std::move(*item));
    }
  }
  std::vector<Edge> edges;
  edges.reserve(items.size());
  std::size_t weighted = 0;
  for (const auto& item : items) {
    if (item.size() != 2 && item.size() != 3)
      return message(fill_template("{}: each edge is (u, v) or (u, v, weight); got {}", {sym, input_list_repr(item)}));
    Edge edge;
    // Node names are trimmed; a value that is not a text becomes its message form.
    edge.u = std::string(trim_unicode_space(input_plain_text(item[0])));
    edge.v = std::string(trim_unicode_space(input_plain_text(item[1])));
    if (edge.u.empty() || edge.v.empty())
      return message(fill_template("{}: an edge needs two node names; got {}", {sym, input_list_repr(item)}));
    if (item.size() == 3) {
      auto w = coerce_number(item[2], sym);
      if (!w) return message(w.error());
      edge.weight = *w;
      ++weighted;
    }
    edges.push_back(std::move(edge));
  }
  // Weights must be given for every edge or for none: "A-B 1, B-C" has one weighted edge out of
  // two and fails.
  if (weighted != 0 && weighted != edges.size())
    return message(fill_template("{}: give a weight for every edge or for none", {sym}));
  // The length limits count edges and are checked only after every edge has been read.
  std::string fault = length_message(input, edges.size());
  if (!fault.empty()) return message(std::move(fault));
  return CoercedInput::edges(std::move(edges));
}

}  // namespace

std::optional<double> read_number_text(std::string_view text) {
  std::string_view t = trim_unicode_space(text);
  double sign = 1.0;
  // Only an ASCII sign is read here; callers that accept U+2212 rewrite it to "-" first.
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    if (t[0] == '-') sign = -1.0;
    t.remove_prefix(1);
  }
  // Lowered only to compare with the inf and nan words: "-Infinity" gives negative infinity, and a
  // sign on "nan" is ignored.
  std::string lower(t);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower == "inf" || lower == "infinity") return sign * std::numeric_limits<double>::infinity();
  if (lower == "nan") return std::numeric_limits<double>::quiet_NaN();
  std::string plain;
  plain.reserve(t.size());
  bool any_digit = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '_') {
      // An underscore must stand between two digits of the text: "1_000" passes, while "_1", "1_"
      // and "1__0" fail.
      if (i == 0 || i + 1 == t.size() || !is_ascii_digit(t[i - 1]) || !is_ascii_digit(t[i + 1])) return std::nullopt;
      continue;
    }
    if (is_ascii_digit(c)) {
      any_digit = true;
    } else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
      return std::nullopt;
    }
    plain += c;
  }
  if (!any_digit) return std::nullopt;
  // After the sign has been removed, a second sign or a leading exponent marker fails: "+-1" and
  // "e5".
  if (plain[0] == 'e' || plain[0] == 'E' || plain[0] == '+' || plain[0] == '-') return std::nullopt;
  // The full grammar check runs before parse_float_text, so the parser sees only plain decimal
  // text.
  if (!is_decimal_float_text(plain)) return std::nullopt;
  auto x = parse_float_text(plain);
  if (!x) return std::nullopt;
  return sign * *x;
}

Fallible<double> coerce_number(const InputValue& value, std::string_view symbol) {
  auto not_number = [&] { return fail(fill_template("{}: {} is not a number", {symbol, input_value_repr(value)})); };
  double x = 0.0;
  const std::string* text = nullptr;
  switch (value.kind()) {
    case InputValue::TextKind:
      text = &std::get<1>(value.value);
      break;
    case InputValue::IntKind:
      x = static_cast<double>(std::get<2>(value.value));
      break;
    case InputValue::FloatKind:
      x = std::get<3>(value.value);
      break;
    case InputValue::JsonKind: {
      const Json& j = std::get<0>(value.value);
      if (j.is_string()) {
        text = &j.text();
      } else if (j.is_number()) {
        // A JSON number is read from its text; one that overflows to infinity (such as 1e400) is
        // reported as not a number.
        auto r = parse_float_text(j.text());
        if (!r || std::isinf(*r)) return not_number();
        x = *r;
      } else if (j.is_bool()) {
        return fail(fill_template("{}: expected a number, got {}", {symbol, quoted_value_text(j)}));
      } else {
        return not_number();
      }
      break;
    }
  }
  if (text) {
    // Texts lose their commas but keep underscores, which read_number_text checks itself:
    // "1,000.5" gives 1000.5.
    auto r = read_number_text(clean_number_text(*text, true, false));
    if (!r) return not_number();
    x = *r;
  }
  // NaN and the infinities, as read from "nan" or "inf" or given as a float, fail here, so every
  // success is finite.
  if (!std::isfinite(x)) return fail(fill_template("{}: {} is not a finite number", {symbol, input_value_repr(value)}));
  return x;
}

std::vector<std::string> split_entry_text(std::string_view text) {
  std::string_view t = trim_unicode_space(text);
  // One pair of enclosing brackets is removed, and only when both are present.
  if (t.size() >= 2 && t.front() == '[' && t.back() == ']') t = t.substr(1, t.size() - 2);
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < t.size();) {
    std::size_t at = i;
    char32_t c = utf8_next(t, i);
    // Each character is decoded, so Unicode white space separates entries too; the test on `at`
    // keeps runs of separators from making empty pieces: "[1,, 2;3]" gives "1", "2", "3".
    if (c == ',' || c == ';' || is_unicode_space(c)) {
      if (at > start) pieces.emplace_back(t.substr(start, at - start));
      start = i;
    }
  }
  if (t.size() > start) pieces.emplace_back(t.substr(start));
  return pieces;
}

std::optional<std::vector<InputValue>> input_value_list(const InputValue& value) {
  if (value.kind() != InputValue::JsonKind) return std::nullopt;
  const Json& j = std::get<0>(value.value);
  std::vector<InputValue> out;
  if (j.is_array()) {
    out.reserve(j.items().size());
    // Array elements are converted one by one; for an object only the keys are kept, and its
    // values are discarded.
    for (const auto& item : j.items()) out.push_back(input_value_from_json(item));
    return out;
  }
  if (j.is_object()) {
    out.reserve(j.members().size());
    for (const auto& member : j.members()) out.push_back(InputValue::text(member.first));
    return out;
  }
  return std::nullopt;
}

std::string input_plain_text(const InputValue& value) {
  // The text is returned untrimmed; callers trim where they need to.
  if (value.kind() == InputValue::TextKind) return std::get<1>(value.value);
  return input_value_repr(value);
}

std::string input_list_repr(const std::vector<InputValue>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    out += input_value_repr(items[i]);
  }
  return out + "]";
}

CoerceResult coerce_input(const ProcedureInput& input, const InputValue& value) {
  const std::string& type = input.type;
  // Type words are compared exactly and with case, so "Text" falls through to the unknown-type
  // message.
  if (type == "text") return coerce_text(input, value);
  if (type == "edges") return coerce_edges(input, value);
  if (type == "vector") return coerce_vector(input, value);
  if (type == "matrix") return coerce_matrix(input, value);
  if (type == "choice") return coerce_choice(input, value);
  if (type == "integer") return coerce_integer(input, value);
  if (type == "boolean") return coerce_boolean(input, value);
  return message(fill_template("{}: unknown input type {}", {input.symbol, str_repr(type)}));
}

}  // namespace vo
