// Two answer figures without re-solves: a matrix answer as a heat map, and a
// text answer compared letter by letter with the text the user typed (how far
// along the alphabet each letter moved).
#include "vo/figures/figures_bar.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_svg.hpp"

namespace vo {
namespace {

// Only texts of 2 to 400 letters are compared, and only the first 40 letters are drawn.
constexpr std::size_t kMinLetters = 2;
constexpr std::size_t kMaxLetters = 400;
constexpr std::size_t kDrawnLetters = 40;

// Keeps only ASCII letters, so spaces, digits, punctuation and non-ASCII bytes do not shift the
// letter-by-letter pairing.
std::string ascii_letters(std::string_view text) {
  std::string out;
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out.push_back(c);
  }
  return out;
}

// Upper-casing makes the shift ignore letter case.
int upper(char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }

}  // namespace

std::optional<FigureDraft> matrix_heat_map_figure(const FigureContext& context) {
  // The first output holding a numeric matrix with at least two entries is drawn. Outputs whose
  // name contains "edge" are skipped.
  for (const auto& out : context.outputs) {
    if (out.name.find("edge") != std::string::npos) continue;
    auto rows = matrix_of_numbers(out.value);
    if (!rows || rows->size() * rows->front().size() < 2) continue;
    const std::size_t r = rows->size();
    const std::size_t c = rows->front().size();
    std::vector<std::string> row_labels, column_labels;
    // Rows and columns are labelled from 1.
    for (std::size_t i = 1; i <= r; ++i) row_labels.push_back(std::to_string(i));
    for (std::size_t i = 1; i <= c; ++i) column_labels.push_back(std::to_string(i));
    FigureDraft draft;
    draft.title = computed_title(shorten_text(out.desc.empty() ? out.name : out.desc, 60)) + " (" +
                  std::to_string(r) + " x " + std::to_string(c) + ")";
    draft.body = heat_map_cells(*rows, row_labels, column_labels, context.summary);
    draft.caption = "Each cell is one entry of " + out.name +
                    " for your inputs (row by row; shade by size and sign).";
    return draft;
  }
  return std::nullopt;
}

std::optional<FigureDraft> letter_shift_figure(const FigureContext& context) {
  if (context.inputs.empty() || context.decls.empty()) return std::nullopt;
  for (const auto& [name, value] : context.inputs) {
    const InputDecl* decl = find_input_decl(context.decls, name);
    if (!decl || decl->type != "text") continue;
    auto text = input_value_text(value);
    // The first text input without readable text ends the search with no figure.
    if (!text) return std::nullopt;
    const std::string a = ascii_letters(*text);
    for (const auto& out : context.outputs) {
      if (!out.value.is_string()) continue;
      const std::string b = ascii_letters(out.value.text());
      // Both texts must have the same letter count, within the limits above; otherwise the next
      // output is tried.
      if (a.size() != b.size() || a.size() < kMinLetters || a.size() > kMaxLetters) continue;
      std::vector<std::string> categories;
      BarSeries shifts{"", {}};
      for (std::size_t k = 0; k < a.size() && k < kDrawnLetters; ++k) {
        // The shift is (out − in) mod 26; adding 26 keeps it non-negative. For example, Y to B
        // gives (66 − 89 + 26) % 26 = 3.
        shifts.values.emplace_back(static_cast<double>((upper(b[k]) - upper(a[k]) + 26) % 26));
        // Each category label is the input letter followed by the output letter, for example "YB".
        categories.push_back(std::string{a[k], b[k]});
      }
      FigureDraft draft;
      draft.title = "How far each letter of " + name + " moves";
      draft.body = bar_chart(categories, {shifts}, {}, "Letter (in, out)", "Shift in the alphabet", context.summary);
      draft.caption = "For each letter of " + name + " and the same position of " + out.name +
                      ": how many places along the alphabet (A to Z, wrapping round) it moved" +
                      (a.size() > kDrawnLetters ? " (first 40 letters)" : "") + ".";
      return draft;
    }
  }
  return std::nullopt;
}

}  // namespace vo
