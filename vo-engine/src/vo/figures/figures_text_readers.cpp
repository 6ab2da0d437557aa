// Number, matrix and name-list readers shared by the figure kinds.
#include <cmath>

#include "vo/figures/figures_text_readers.hpp"
#include "vo/engine/lib.hpp"
#include "vo/core/num.hpp"
#include "vo/core/text.hpp"

namespace vo {
namespace {

// The largest count of rows, and of entries in a row, that matrix_of_numbers accepts; a list of 41
// rows comes back as nothing.
constexpr std::size_t kMaxMatrixSide = 40;

std::optional<double> finite_number(const Json& j) {
  // A JSON number that is NaN or infinite counts as no number, so one such entry rejects the whole
  // matrix.
  if (!j.is_number()) return std::nullopt;
  auto v = j.as_f64();
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::vector<std::vector<double>>> matrix_of_numbers(const Json& value) {
  if (!value.is_array() || value.items().empty() || value.items().size() > kMaxMatrixSide) return std::nullopt;
  std::vector<std::vector<double>> rows;
  for (const Json& row : value.items()) {
    if (!row.is_array()) return std::nullopt;
    std::vector<double> nums;
    for (const Json& item : row.items()) {
      auto v = finite_number(item);
      if (!v) return std::nullopt;
      nums.push_back(*v);
    }
    // The first row fixes the width and must hold 1 to 40 entries; each later row must match it
    // exactly, so [[1,2],[3]] is rejected at the second row.
    if (rows.empty()) {
      if (nums.empty() || nums.size() > kMaxMatrixSide) return std::nullopt;
    } else if (nums.size() != rows.front().size()) {
      return std::nullopt;
    }
    rows.push_back(std::move(nums));
  }
  return rows;
}

std::vector<std::string> number_texts(const std::vector<double>& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  // The order and count of the values are kept, one text per value.
  for (double v : values) out.push_back(format_g(4, v));
  return out;
}

std::vector<std::string> split_list_text(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The loop runs one step past the end so that the last piece, after the final separator, is also
  // taken; "a, b;c" gives a, b and c, and the empty piece between "," and " " is dropped.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',' || text[i] == ';' || text[i] == ' ') {
      const std::string_view piece = trim_unicode_space(text.substr(start, i - start));
      if (!piece.empty()) out.emplace_back(piece);
      // Every separator is one byte, so start moves just past it and never lands inside a UTF-8
      // character.
      start = i + 1;
    }
  }
  return out;
}

}  // namespace vo
