// The truth-table figure: the capability's answer for every assignment of 0
// and 1 to the variables of a boolean formula or a list of named truth values
// in a text input, as a table for up to 4 variables and as a grid in
// Karnaugh order for 5 or 6.
#include <algorithm>
#include <cmath>

#include "vo/figures/figures_chart.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/figures/figures_svg.hpp"
#include "vo/core/num.hpp"
#include "vo/core/strings.hpp"

namespace vo {
namespace {

// At most this many formula texts are read; further formula inputs are left as entered.
constexpr std::size_t kMaxFormulaInputs = 3;
// Six variables make 64 assignments; more are refused before anything is solved.
constexpr std::size_t kMaxFormulaVariables = 6;
// Up to four variables (16 rows) are drawn as a table; 5 or 6 go to the Karnaugh grid.
constexpr std::size_t kMaxTableVariables = 4;

// The truth value of the first output of that name.
TruthCell truth_value(const std::vector<OutputValue>& outputs, std::string_view name) {
  // Only the first output with the name counts: if its value is neither a boolean nor a finite
  // number, the cell stays unsolved even when a later output of that name would read. True reads
  // as 1 and false as 0.
  for (const auto& out : outputs) {
    if (out.name != name) continue;
    if (out.value.is_bool()) return {true, out.value.as_bool() ? 1.0 : 0.0};
    if (auto v = json_finite_number(out.value)) return {true, *v};
    return {};
  }
  return {};
}

// An unsolved cell is never true, so the counts of true cells count only solved nonzero ones.
bool cell_true(const TruthCell& c) { return c.solved && c.value != 0.0; }

// One re-solve, read as the truth value of `output`.
TruthCell sample_truth(FigureSampler& sampler, const NamedInputs& inputs, std::string_view output) {
  // Without a pack there is nothing to re-solve, and the cell comes back unsolved instead of
  // failing the figure.
  if (!sampler.pack) return {};
  auto answer = figure_sampler_solve(sampler, inputs);
  if (!answer) return {};
  return truth_value(collect_output_values(*sampler.pack, sampler.key, *answer), output);
}

std::string bit_digits(std::uint32_t v, std::size_t digits) {
  std::string s;
  // Most significant bit first: bit_digits(5, 4) gives "0101".
  for (std::size_t i = digits; i-- > 0;) s.push_back(((v >> i) & 1u) ? '1' : '0');
  return s;
}

// Reflected Gray code, in which neighbours differ in one bit: 0, 1, 2, 3 map to 0, 1, 3, 2, the
// order of a Karnaugh map's headers.
std::uint32_t gray(std::uint32_t c) { return c ^ (c >> 1); }

std::string upper_ascii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The literal for a bit in the form and case of the value it replaces.
std::string name_list_literal(std::string_view replaced, bool bit) {
  std::string lower;
  for (char c : replaced) lower.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
  std::string lit;
  // The digits 0 and 1 stay digits whatever the bit.
  if (lower == "0" || lower == "1") return bit ? "1" : "0";
  // A one-letter value is replaced by a one-letter literal and a word by a word; the case is then
  // copied, so "False" with bit 1 gives "True", "F" gives "T" and "FALSE" gives "TRUE".
  lit = replaced.size() == 1 ? (bit ? "t" : "f") : (bit ? "true" : "false");
  const bool all_upper = !replaced.empty() && std::all_of(replaced.begin(), replaced.end(),
                                                         [](char c) { return c >= 'A' && c <= 'Z'; });
  if (all_upper) return upper_ascii(lit);
  if (!replaced.empty() && replaced.front() >= 'A' && replaced.front() <= 'Z') lit[0] = static_cast<char>(lit[0] - 'a' + 'A');
  return lit;
}

std::string value_cell(double x, double y, double w, double h, double tx, double ty, const std::string& f,
                       double value) {
  // Nonzero values take class vop-b and zero takes vop-b4; the value is centred on tx.
  return std::string("<rect class=\"") + (value != 0.0 ? "vop-b" : "vop-b4") + "\" x=\"" + coord1(x) + "\" y=\"" +
         coord1(y) + "\" width=\"" + coord1(w) + "\" height=\"" + coord1(h) + "\"/><text class=\"vop-bt\" x=\"" +
         coord1(tx) + "\" y=\"" + coord1(ty) + "\" text-anchor=\"middle\" font-size=\"" + f + "\">" +
         xml_escape(format_g(4, value)) + "</text>";
}

std::string table_or_grid(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                          bool ring, std::uint32_t ring_index, std::string_view note) {
  // The grid shows only the last column, so with 5 or 6 variables any earlier columns are not
  // drawn.
  if (variables.size() <= kMaxTableVariables) return truth_table_body(variables, columns, ring, ring_index, note);
  return karnaugh_body(variables, columns.back().cells, ring, ring_index, note);
}

std::optional<FigureDraft> name_list_path(FigureSampler& sampler, const FigureContext& ctx, const std::string& input,
                                          const std::string& text, const std::vector<NamedTruthValue>& entries,
                                          const std::string& truth_output) {
  const std::size_t n = entries.size();
  const std::uint32_t rows = 1u << n;
  // The user's own assignment is read from the outputs already shown, so rows − 1 re-solves are
  // needed; when fewer remain, the figure is given up before any solving.
  if (figure_sampler_remaining(sampler) + 1 < rows) return std::nullopt;
  std::vector<std::string> variables;
  // Entry i sets bit n − 1 − i, so the first name is the most significant bit, as in
  // assignment_bits and the table's leftmost column; "a = 1, b = 0" gives user = 2 (binary 10).
  std::uint32_t user = 0;
  for (std::size_t i = 0; i < n; ++i) {
    variables.push_back(entries[i].name);
    const std::string_view value =
        std::string_view(text).substr(entries[i].value_start, entries[i].value_end - entries[i].value_start);
    if (truth_value_text(value)) user |= 1u << (n - 1 - i);
  }
  TruthColumn column{truth_output, std::vector<TruthCell>(rows)};
  for (std::uint32_t a = 0; a < rows; ++a) {
    // The assignment as entered is taken from the shown outputs, which saves one solve.
    if (a == user) {
      column.cells[a] = truth_value(ctx.outputs, truth_output);
      continue;
    }
    const std::vector<int> bits = assignment_bits(a, n);
    std::string rewritten;
    std::size_t pos = 0;
    // The text between the value spans is copied as written and each span gets the literal for its
    // bit, so only the values change.
    for (std::size_t i = 0; i < n; ++i) {
      rewritten.append(text, pos, entries[i].value_start - pos);
      rewritten += name_list_literal(
          std::string_view(text).substr(entries[i].value_start, entries[i].value_end - entries[i].value_start),
          bits[i] == 1);
      pos = entries[i].value_end;
    }
    rewritten.append(text, pos, std::string::npos);
    column.cells[a] = sample_truth(sampler, inputs_with_value(ctx.inputs, input, rewritten), truth_output);
  }
  const auto solved = std::count_if(column.cells.begin(), column.cells.end(), [](const TruthCell& c) { return c.solved; });
  // Fewer than two solved cells leave nothing to compare, so no figure is drawn.
  if (solved < 2) return std::nullopt;
  const auto trues = std::count_if(column.cells.begin(), column.cells.end(), cell_true);
  // When the user's own cell is unsolved, the caption shows nothing after "=".
  const TruthCell own = column.cells[user];

  const std::string label = output_display_name(ctx.outputs, truth_output);
  const std::string vars = join(variables, ", ");
  const std::string count = std::to_string(rows);
  FigureDraft draft;
  draft.title = "Truth table: " + truth_output + " for every value of " + shorten_text(vars, 40);
  // The name-list figure has a single column, the truth output, and always rings the user's row.
  draft.body = table_or_grid(variables, {column}, true, user, ctx.summary);
  draft.caption = capitalize_first(strip_paren_suffix(label)) + " for each of the " + count +
                  " assignments of 0 and 1 to " + vars + (n <= kMaxTableVariables ? "" : " (cells ordered as a Karnaugh map)") +
                  ", each computed with that assignment as " + input + " and your other inputs as entered; " +
                  std::to_string(trues) + " of " + count + " give a nonzero value. " +
                  (n <= kMaxTableVariables ? "Ringed row" : "Ringed cell") + ": your " + input + " (" +
                  shorten_text(text, 40) + ") gives " + truth_output + " = " +
                  (own.solved ? format_g(4, own.value) : std::string()) + ".";
  return draft;
}

NamedInputs with_formulas(const NamedInputs& inputs, const std::vector<FormulaInput>& formulas,
                          const std::vector<std::string>& texts) {
  NamedInputs out = inputs;
  // texts[j] goes to formulas[j]; the two lists are matched by index.
  for (std::size_t j = 0; j < formulas.size(); ++j) out = inputs_with_value(out, formulas[j].name, texts[j]);
  return out;
}

// The ring of an output that names the variables' values in an object.
std::optional<std::pair<std::string, std::uint32_t>> ring_from_outputs(const std::vector<OutputValue>& outputs,
                                                                       const std::vector<std::string>& variables) {
  const std::size_t n = variables.size();
  for (const auto& out : outputs) {
    if (!out.value.is_object()) continue;
    const auto& members = out.value.members();
    // An object with more members than there are variables is skipped.
    if (members.empty() || members.size() > n) continue;
    bool ok = true;
    std::uint32_t index = 0;
    for (const auto& [key, value] : members) {
      auto it = std::find(variables.begin(), variables.end(), key);
      if (it == variables.end()) {
        ok = false;
        break;
      }
      bool bit = false;
      if (value.is_bool()) {
        bit = value.as_bool();
      } else if (auto v = json_finite_number(value)) {
        bit = *v != 0.0;
      } else {
        ok = false;
        break;
      }
      const std::size_t i = static_cast<std::size_t>(it - variables.begin());
      if (bit) index |= 1u << (n - 1 - i);
    }
    if (ok) return std::make_pair(out.name, index);
  }
  return std::nullopt;
}

std::optional<FigureDraft> formula_path(FigureSampler& sampler, const FigureContext& ctx,
                                        const std::vector<std::pair<std::string, std::string>>& texts) {
  // The asked output is preferred when it is a boolean; otherwise the first boolean output is
  // used.
  std::optional<std::string> truth_output;
  for (const auto& out : ctx.outputs) {
    if (out.name == ctx.asked && out.value.is_bool()) {
      truth_output = out.name;
      break;
    }
  }
  if (!truth_output) {
    for (const auto& out : ctx.outputs) {
      if (out.value.is_bool()) {
        truth_output = out.name;
        break;
      }
    }
  }
  if (!truth_output) return std::nullopt;
  const std::vector<FormulaInput> formulas = formula_inputs(texts, kMaxFormulaInputs);
  if (formulas.empty()) return std::nullopt;
  std::vector<std::string> variables;
  for (const auto& f : formulas) {
    for (const auto& occ : f.occurrences) variables.push_back(occ.name);
  }
  // Sorted and deduplicated across all formulas, so a variable has the same bit in every formula's
  // rewrite.
  std::sort(variables.begin(), variables.end());
  variables.erase(std::unique(variables.begin(), variables.end()), variables.end());
  const std::size_t n = variables.size();
  if (n == 0 || n > kMaxFormulaVariables) return std::nullopt;
  const std::uint32_t rows = 1u << n;
  // At least rows + 1 solves must remain: one probe and one column of rows.
  if (figure_sampler_remaining(sampler) < rows + 1) return std::nullopt;

  std::string true_lit, false_lit;
  double reference = 0.0;
  // The probe sets every formula to a true literal, first the digit "1" and then "true". The first
  // form the capability solves fixes the literals of every later rewrite, and its answer becomes
  // the reference.
  for (const auto& [t, f] : {std::pair<const char*, const char*>{"1", "0"}, {"true", "false"}}) {
    const TruthCell c =
        sample_truth(sampler, with_formulas(ctx.inputs, formulas, std::vector<std::string>(formulas.size(), t)),
                     *truth_output);
    if (c.solved) {
      true_lit = t;
      false_lit = f;
      reference = c.value;
      break;
    }
  }
  if (true_lit.empty()) return std::nullopt;
  // base has every formula replaced by the true literal; each test below turns one of them to
  // false.
  const NamedInputs base = with_formulas(ctx.inputs, formulas, std::vector<std::string>(formulas.size(), true_lit));

  // The formulas whose change from true to false changes the answer; only these get a column of
  // their own.
  std::vector<std::size_t> mattering;
  for (std::size_t j = 0; j < formulas.size(); ++j) {
    const std::uint64_t remaining = figure_sampler_remaining(sampler);
    const std::uint64_t room = remaining == 0 ? 0 : remaining - 1;
    // A formula is tested only if the solves left, less one kept back, cover a column for each
    // formula found so far, one for it and the combined column. With 16 rows and 40 remaining, the
    // first test needs 32 ≤ 39; if that formula matters, the next needs 48 and is skipped.
    if (static_cast<std::uint64_t>(mattering.size() + 2) * rows > room) continue;
    const TruthCell c = sample_truth(sampler, inputs_with_value(base, formulas[j].name, false_lit), *truth_output);
    if (c.solved && c.value != reference) mattering.push_back(j);
  }

  // Formula j with each variable replaced by the literal of its bit in assignment a.
  auto rewritten = [&](std::size_t j, std::uint32_t a) {
    return rewrite_formula(formulas[j].text, formulas[j].occurrences, variables, assignment_bits(a, n), true_lit,
                           false_lit);
  };
  std::vector<TruthColumn> columns;
  for (std::size_t j : mattering) {
    TruthColumn col{formulas[j].name, std::vector<TruthCell>(rows)};
    for (std::uint32_t a = 0; a < rows; ++a) {
      const TruthCell c = sample_truth(sampler, inputs_with_value(base, formulas[j].name, rewritten(j, a)), *truth_output);
      // A formula's column shows 1 where the answer equals the all-true reference and 0 elsewhere,
      // so it reads the formula's truth through the answer, not the answer itself.
      if (c.solved) col.cells[a] = {true, c.value == reference ? 1.0 : 0.0};
    }
    columns.push_back(std::move(col));
  }
  // With a single formula that matters, its own column already is the answer, so no combined
  // column is solved.
  const bool single_own = formulas.size() == 1 && mattering.size() == 1;
  if (!single_own) {
    // The combined column rewrites every formula with the same assignment at once and keeps the
    // raw answer.
    TruthColumn col{*truth_output, std::vector<TruthCell>(rows)};
    for (std::uint32_t a = 0; a < rows; ++a) {
      std::vector<std::string> all;
      for (std::size_t j = 0; j < formulas.size(); ++j) all.push_back(rewritten(j, a));
      col.cells[a] = sample_truth(sampler, with_formulas(ctx.inputs, formulas, all), *truth_output);
    }
    columns.push_back(std::move(col));
  }
  // The figure needs at least one column with two or more solved cells.
  const bool drawable = std::any_of(columns.begin(), columns.end(), [](const TruthColumn& c) {
    return std::count_if(c.cells.begin(), c.cells.end(), [](const TruthCell& t) { return t.solved; }) >= 2;
  });
  if (!drawable) return std::nullopt;

  // The ring comes only from an output object that names the variables' values; otherwise no row
  // is ringed.
  const auto ring = ring_from_outputs(ctx.outputs, variables);
  // Counts the last column: the combined one, or in the single-formula case the formula's own
  // column.
  const auto trues = std::count_if(columns.back().cells.begin(), columns.back().cells.end(), cell_true);
  std::vector<std::string> formula_names;
  for (const auto& f : formulas) formula_names.push_back(f.name);
  const std::string label = output_display_name(ctx.outputs, *truth_output);
  const std::string count = std::to_string(rows);

  FigureDraft draft;
  draft.title = "Truth table of " + shorten_text(join(formula_names, " and "), 30) + " over " +
                shorten_text(join(variables, ", "), 30);
  draft.body = table_or_grid(variables, columns, ring.has_value(), ring ? ring->second : 0, ctx.summary);
  draft.caption = "Every assignment of true (1) and false (0) to " + join(variables, ", ") + " (" + count + " " +
                  (n <= kMaxTableVariables ? "rows" : "cells, ordered as a Karnaugh map") +
                  "), each computed with the variables of " + join(formula_names, " and ") +
                  " replaced by those values. ";
  if (single_own) {
    draft.caption += "Column " + formulas.front().name + ": the formula's value in that row; " + std::to_string(trues) +
                     " of " + count + " rows make it true.";
  } else {
    // Formula columns are named only for the table, since the grid shows the last column alone.
    if (!mattering.empty() && n <= kMaxTableVariables) {
      std::vector<std::string> names;
      for (std::size_t j : mattering) names.push_back(formulas[j].name);
      draft.caption += "Columns " + join(names, ", ") + ": each formula's value in that row; ";
    }
    draft.caption += "column " + *truth_output + " (" + lowercase_label(label) +
                     "): the answer for that row's values alone; " + std::to_string(trues) + " of " + count +
                     " rows give true.";
  }
  if (ring) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < n; ++i) {
      // The bits are read in the same order as the index was built.
      parts.push_back(variables[i] + " = " + std::to_string((ring->second >> (n - 1 - i)) & 1u));
    }
    draft.caption += " Ringed: " + ring->first + " (" + join(parts, ", ") + ").";
  }
  return draft;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> declared_text_inputs(const NamedInputs& inputs,
                                                                      const std::vector<InputDecl>& decls) {
  std::vector<std::pair<std::string, std::string>> out;
  // Only inputs declared with type "text" whose value reads as text; the order of the inputs is
  // kept.
  for (const auto& [name, value] : inputs) {
    const InputDecl* decl = find_input_decl(decls, name);
    if (!decl || decl->type != "text") continue;
    if (auto text = input_value_text(value)) out.emplace_back(name, std::move(*text));
  }
  return out;
}

std::vector<int> assignment_bits(std::uint32_t index, std::size_t n) {
  std::vector<int> bits;
  // Most significant bit first: assignment_bits(5, 3) gives {1, 0, 1}.
  for (std::size_t i = 0; i < n; ++i) bits.push_back(static_cast<int>((index >> (n - 1 - i)) & 1u));
  return bits;
}

std::string truth_table_body(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                             bool ring, std::uint32_t ring_index, std::string_view note) {
  const std::size_t n = variables.size();
  const std::size_t k = columns.size();
  const std::uint32_t rows = 1u << n;
  // One header row plus one row per assignment.
  const double total = static_cast<double>(rows) + 1.0;
  // The row height fits every row into 300 units, at most 24; with 4 variables, 17 rows give
  // 300/17 ≈ 17.6.
  const double m = std::min(300.0 / total, 24.0);
  // The column width shares 440 units among all columns, at most 72; 3 variables and 1 column give
  // 110, which is cut to 72.
  const double t = std::min(440.0 / static_cast<double>(n + k), 72.0);
  // The table is centred in a band 300 units high that starts 34 units down, and centred across a
  // width of 520.
  const double y0 = (300.0 - m * total) * 0.5 + 34.0;
  const double x0 = (520.0 - static_cast<double>(n + k) * t) * 0.5;
  // The font size is 0.72 of the row height, kept within 8 to 14; the baseline offset d is the
  // same share without those limits.
  const std::string f = plain_number(std::min(std::max(0.72 * m, 8.0), 14.0));
  const double d = 0.72 * m;
  // Header names are cut to about one character per 6.8 units of column width, at least 3.
  const std::size_t cut = std::max<std::size_t>(static_cast<std::size_t>(std::floor(t / 6.8)), 3);

  std::string body;
  marker_note(body, note);
  std::vector<std::string> header = variables;
  for (const auto& c : columns) header.push_back(c.name);
  for (std::size_t c = 0; c < header.size(); ++c) {
    body += "<text class=\"vop-bt\" x=\"" + coord1((static_cast<double>(c) + 0.5) * t + x0) + "\" y=\"" +
            coord1(y0 + d) + "\" text-anchor=\"middle\" font-size=\"" + f + "\">" +
            xml_escape(shorten_text(header[c], cut)) + "</text>";
  }
  // The vertical rule divides the variable columns from the result columns; the horizontal rule
  // runs under the header.
  const double split = x0 + static_cast<double>(n) * t;
  body += "<line class=\"vop-g\" x1=\"" + coord1(split) + "\" y1=\"" + coord1(y0) + "\" x2=\"" + coord1(split) +
          "\" y2=\"" + coord1(y0 + m * total) + "\"/><line class=\"vop-g\" x1=\"" + coord1(x0) + "\" y1=\"" +
          coord1(y0 + m) + "\" x2=\"" + coord1(x0 + static_cast<double>(n + k) * t) + "\" y2=\"" + coord1(y0 + m) +
          "\"/>";
  for (std::uint32_t r = 0; r < rows; ++r) {
    const double yr = static_cast<double>(r + 1) * m + y0;
    // The variable cells show the bits of r, most significant first, as assignment_bits does.
    for (std::size_t c = 0; c < n; ++c) {
      body += "<text class=\"vop-t\" x=\"" + coord1((static_cast<double>(c) + 0.5) * t + x0) + "\" y=\"" +
              coord1(yr + d) + "\" text-anchor=\"middle\" font-size=\"" + f + "\">" +
              (((r >> (n - 1 - c)) & 1u) ? "1" : "0") + "</text>";
    }
    for (std::size_t j = 0; j < k; ++j) {
      const double xc = static_cast<double>(j) * t + split;
      // A missing or unsolved cell shows "-".
      if (r < columns[j].cells.size() && columns[j].cells[r].solved) {
        body += value_cell(xc + 3.0, yr + 1.0, t - 6.0, m - 2.0, xc + 0.5 * t, yr + d, f, columns[j].cells[r].value);
      } else {
        body += "<text class=\"vop-t\" x=\"" + coord1(xc + 0.5 * t) + "\" y=\"" + coord1(yr + d) +
                "\" text-anchor=\"middle\" font-size=\"" + f + "\">-</text>";
      }
    }
    // The ring is added after the row's cells, so it is drawn over them.
    if (ring && r == ring_index) {
      body += "<rect class=\"vop-k\" x=\"" + coord1(x0 - 2.0) + "\" y=\"" + coord1(yr) + "\" width=\"" +
              coord1(static_cast<double>(n + k) * t + 4.0) + "\" height=\"" + coord1(m) + "\"/>";
    }
  }
  return body;
}

std::string karnaugh_body(const std::vector<std::string>& variables, const std::vector<TruthCell>& cells, bool ring,
                          std::uint32_t ring_index, std::string_view note) {
  const std::size_t n = variables.size();
  // The first n/2 variables index rows and the rest columns: 5 variables give 4 rows by 8 columns,
  // 6 give 8 by 8.
  const std::size_t h = n / 2;
  const std::uint32_t R = 1u << h;
  const std::uint32_t C = 1u << (n - h);
  // The cell side fits the grid into 380 by 240, at most 48; 5 variables give min(47.5, 60, 48) =
  // 47.5.
  const double s = std::min({380.0 / C, 240.0 / R, 48.0});
  const std::string f = plain_number(std::min(std::max(0.4 * s, 8.0), 14.0));
  const double fv = std::min(std::max(0.4 * s, 8.0), 14.0);
  // The grid is centred in a band 380 units wide that starts 120 units in, leaving room for the
  // row labels.
  const double x0 = (380.0 - C * s) * 0.5 + 120.0;

  std::vector<std::string> row_vars(variables.begin(), variables.begin() + static_cast<std::ptrdiff_t>(h));
  std::vector<std::string> col_vars(variables.begin() + static_cast<std::ptrdiff_t>(h), variables.end());
  std::string body;
  marker_note(body, note);
  body += "<text class=\"vop-l\" x=\"" + coord1(x0 + C * s * 0.5) + "\" y=\"48\" text-anchor=\"middle\">" +
          xml_escape(join(col_vars, " ")) + "</text><text class=\"vop-l\" x=\"" + coord1(x0 - 40.0) + "\" y=\"" +
          coord1(68.0) + "\" text-anchor=\"end\">" + xml_escape(join(row_vars, " ")) + "</text>";
  for (std::uint32_t c = 0; c < C; ++c) {
    body += "<text class=\"vop-lt\" x=\"" + coord1((c + 0.5) * s + x0) + "\" y=\"" + coord1(68.0) +
            "\" text-anchor=\"middle\">" + bit_digits(gray(c), n - h) + "</text>";
  }
  for (std::uint32_t r = 0; r < R; ++r) {
    const double y = r * s + 74.0;
    body += "<text class=\"vop-lt\" x=\"" + coord1(x0 - 6.0) + "\" y=\"" + coord1(y + 0.5 * s + 4.0) +
            "\" text-anchor=\"end\">" + bit_digits(gray(r), h) + "</text>";
    for (std::uint32_t c = 0; c < C; ++c) {
      const double x = c * s + x0;
      // The row's Gray code forms the high bits and the column's the low bits, so the index keeps
      // assignment_bits' order; with n = 5, r = 2 and c = 3 it is (3 << 3) | 2 = 26.
      const std::uint32_t index = (gray(r) << (n - h)) | gray(c);
      if (index < cells.size() && cells[index].solved) {
        body += value_cell(x, y, s - 2.0, s - 2.0, x + 0.5 * s - 1.0, y + 0.5 * s + 0.35 * fv, f, cells[index].value);
      } else {
        body += "<rect class=\"vop-f\" x=\"" + coord1(x) + "\" y=\"" + coord1(y) + "\" width=\"" + coord1(s - 2.0) +
                "\" height=\"" + coord1(s - 2.0) + "\"/>";
      }
      if (ring && index == ring_index) {
        body += "<rect class=\"vop-k\" x=\"" + coord1(x - 2.0) + "\" y=\"" + coord1(y - 2.0) + "\" width=\"" +
                coord1(s + 2.0) + "\" height=\"" + coord1(s + 2.0) + "\"/>";
      }
    }
  }
  return body;
}

std::optional<FigureDraft> truth_table_figure(FigureSampler& sampler, const FigureContext& context) {
  const auto texts = declared_text_inputs(context.inputs, context.decls);
  std::optional<std::string> candidate;
  // The asked output is preferred when its name is not empty and its value reads as a truth value,
  // a boolean or a finite number.
  if (truth_value(context.outputs, context.asked).solved && !context.asked.empty()) candidate = context.asked;
  if (!candidate) {
    for (const auto& out : context.outputs) {
      if (truth_value(context.outputs, out.name).solved) {
        candidate = out.name;
        break;
      }
    }
  }
  if (!candidate) return std::nullopt;
  // The first text input that reads as a name list decides the figure: that path's result is
  // returned even when it is nothing, and the formula path is then not tried.
  for (const auto& [name, text] : texts) {
    if (auto entries = parse_name_list(text)) return name_list_path(sampler, context, name, text, *entries, *candidate);
  }
  // The formula path picks its own output and accepts only a boolean one, which is narrower than
  // the check above.
  return formula_path(sampler, context, texts);
}

}  // namespace vo
