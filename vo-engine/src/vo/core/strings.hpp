// Small byte-string helpers: joining texts, the ASCII digit test and ASCII
// white-space trimming. For characters beyond ASCII see text.hpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vo {

// The parts with `separator` between each two.
inline std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

// '0' to '9' only (a char, or a decoded character).
constexpr bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

// `text` without leading and trailing ASCII white space (space, tab, line
// feed, vertical tab, form feed, carriage return).
inline std::string_view trim_ascii(std::string_view text) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::size_t b = 0, e = text.size();
  while (b < e && space(text[b])) ++b;
  while (e > b && space(text[e - 1])) --e;
  return text.substr(b, e - b);
}

}  // namespace vo
