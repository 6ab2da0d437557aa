// Genotype figures: for capabilities that take genotypes (allele pairs such
// as "AaBb") as text inputs, bars of the plotted answer for every genotype of
// every gene of one input, and a 3 x 3 grid over the first gene of two inputs.
#include <cmath>

#include "vo/figures/figures_bar.hpp"
#include "vo/figures/figures_kind_parts.hpp"
#include "vo/figures/figures_kinds.hpp"
#include "vo/core/num.hpp"

namespace vo {
namespace {

// A genotype is one to eight genes of two letters each; odd lengths are rejected separately in
// genotype_inputs.
constexpr std::size_t kMinGenotypeChars = 2;
constexpr std::size_t kMaxGenotypeChars = 16;
// The 3 x 3 grid solves every cell except the user's own, which reuses the answer already
// computed, so it needs 8 solves.
constexpr std::uint64_t kGridSamples = 8;

// ASCII-only case changes. Any other byte passes through unchanged and fails letter(), so text
// holding such bytes is never taken as a genotype.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string pair_text(std::pair<char, char> p) { return std::string{p.first, p.second}; }

// The plotted item in a re-solve of these inputs; nothing when refused or
// missing.
std::optional<double> resolve_value(FigureSampler& sampler, const NamedInputs& inputs, const SeriesEntry& item) {
  // Without a pack the answer cannot be turned into output values, so every re-solved bar or cell
  // counts as missing.
  if (!sampler.pack) return std::nullopt;
  auto answer = figure_sampler_solve(sampler, inputs);
  if (!answer) return std::nullopt;
  return output_number(collect_output_values(*sampler.pack, sampler.key, *answer), item);
}

std::optional<FigureDraft> bar_figure(FigureSampler& sampler, const FigureContext& ctx, const GenotypeInput& g,
                                      const SeriesEntry& item, std::optional<double> user, const std::string& label) {
  const std::size_t genes = g.pairs.size();
  // Each gene gives three genotypes, and one of them is the user's own, which costs no solve. That
  // makes two solves per gene: "AaBb" needs 4. With too few left, no figure is drawn rather than a
  // partial one.
  if (figure_sampler_remaining(sampler) < 2 * genes) return std::nullopt;
  std::vector<std::string> categories;
  BarSeries series{"", {}};
  std::vector<std::size_t> highlights;
  for (std::size_t i = 0; i < genes; ++i) {
    const std::string own = pair_text(g.pairs[i]);
    // Categories run gene by gene: "AaBb" gives AA, Aa, aa, BB, Bb, bb, and the user's Aa and Bb
    // are highlighted.
    for (const auto& genotype : gene_genotypes(g.pairs[i])) {
      categories.push_back(genotype);
      if (genotype == own) {
        highlights.push_back(categories.size() - 1);
        series.values.push_back(user);
      } else {
        // Only gene i is replaced, so "AaBb" with gene 1 set to "bb" is solved as "Aabb".
        series.values.push_back(
            resolve_value(sampler, inputs_with_value(ctx.inputs, g.name, genotype_with_gene(g.pairs, i, genotype)), item));
      }
    }
  }
  std::size_t present = 0;
  for (const auto& v : series.values) present += v.has_value();
  // Fewer than two bars with a value leaves nothing to compare. The user's own bar counts when the
  // answer had one.
  if (present < 2) return std::nullopt;
  const std::string short_label = strip_paren_suffix(label);
  FigureDraft draft;
  draft.title = shorten_text(capitalize_first(short_label), 50) + " for each genotype of each gene of " + g.name;
  draft.body = bar_chart(categories, {series}, highlights, "Genotype of one gene of " + g.name, label, ctx.summary);
  draft.caption = "Each bar: " + lowercase_label(short_label) + " with one gene of " + g.name +
                  " changed to the genotype under it, every other gene and input as you entered them. Highlighted: "
                  "your " + g.name + " = " + g.text + ", which gives " + series_name(item) + " = " +
                  (user ? format_g(4, *user) : std::string()) + ".";
  return draft;
}

std::optional<FigureDraft> grid_figure(FigureSampler& sampler, const FigureContext& ctx, const GenotypeInput& a,
                                       const GenotypeInput& b, const SeriesEntry& item, std::optional<double> user,
                                       const std::string& label) {
  if (figure_sampler_remaining(sampler) < kGridSamples) return std::nullopt;
  // front() needs at least one pair, which genotype_inputs ensures by requiring at least two
  // characters.
  const auto rows = gene_genotypes(a.pairs.front());
  const auto cols = gene_genotypes(b.pairs.front());
  const std::string own_a = pair_text(a.pairs.front());
  const std::string own_b = pair_text(b.pairs.front());
  // Cells left NaN are drawn by heat_map_cells as blank squares without a value.
  std::vector<std::vector<double>> values(3, std::vector<double>(3, NAN));
  std::size_t finite = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      std::optional<double> v;
      // The user's genotype of a gene is always one of its three genotypes, so exactly one cell
      // reuses `user`.
      if (rows[i] == own_a && cols[j] == own_b) {
        v = user;
      } else {
        NamedInputs in = inputs_with_value(ctx.inputs, a.name, genotype_with_gene(a.pairs, 0, rows[i]));
        in = inputs_with_value(in, b.name, genotype_with_gene(b.pairs, 0, cols[j]));
        v = resolve_value(sampler, in, item);
      }
      // Missing and infinite answers both stay NaN.
      if (v && std::isfinite(*v)) {
        values[i][j] = *v;
        ++finite;
      }
    }
  }
  // At least four of the nine cells must hold a finite value.
  if (finite <= 3) return std::nullopt;
  std::vector<std::string> row_labels, col_labels;
  for (const auto& r : rows) row_labels.push_back(a.name + " " + r);
  for (const auto& c : cols) col_labels.push_back(b.name + " " + c);
  const std::string short_label = strip_paren_suffix(label);
  FigureDraft draft;
  draft.title = shorten_text(capitalize_first(short_label), 40) + " for every genotype of the first gene of " + a.name +
                " and " + b.name;
  draft.body = heat_map_cells(values, row_labels, col_labels, ctx.summary);
  draft.caption = "Each cell: " + lowercase_label(short_label) + " with the first gene of " + a.name +
                  " (row) and of " + b.name +
                  " (column) as labelled, every other gene and input as you entered them (your " + a.name + " = " +
                  a.text + ", " + b.name + " = " + b.text + "; " + series_name(item) + " = " +
                  (user ? format_g(4, *user) : std::string()) + ").";
  return draft;
}

}  // namespace

// An input is kept when its declared type is "text" and its trimmed text is letter pairs that
// agree when lower-cased. "AaBb" becomes (A,a),(B,b). "Ab" fails on the pair and "AaB" fails on
// length. The inputs keep the iteration order of `inputs`.
std::vector<GenotypeInput> genotype_inputs(const NamedInputs& inputs, const std::vector<InputDecl>& decls) {
  std::vector<GenotypeInput> out;
  for (const auto& [name, value] : inputs) {
    const InputDecl* decl = find_input_decl(decls, name);
    if (!decl || decl->type != "text") continue;
    auto text = input_value_text(value);
    if (!text) continue;
    const std::string trimmed(trim_unicode_space(*text));
    if (trimmed.size() < kMinGenotypeChars || trimmed.size() > kMaxGenotypeChars || trimmed.size() % 2 != 0) continue;
    GenotypeInput g{name, trimmed, {}};
    bool ok = true;
    for (std::size_t i = 0; i < trimmed.size(); i += 2) {
      const char c1 = trimmed[i], c2 = trimmed[i + 1];
      // One bad pair drops the whole input, not just that gene.
      if (!letter(c1) || !letter(c2) || lower(c1) != lower(c2)) {
        ok = false;
        break;
      }
      g.pairs.emplace_back(c1, c2);
    }
    if (ok) out.push_back(std::move(g));
  }
  return out;
}

// The first allele of each pair, lower-cased: "AaBb" and "aABB" both give "ab".
std::string gene_letters(const GenotypeInput& input) {
  std::string s;
  for (const auto& p : input.pairs) s.push_back(lower(p.first));
  return s;
}

std::vector<std::string> gene_genotypes(std::pair<char, char> pair) {
  const char u = upper(pair.first), l = lower(pair.first);
  // A written heterozygote keeps its order, so the user's text matches the middle entry: ('a','A')
  // gives AA, aA, aa. A homozygote such as ('A','A') gives AA, Aa, aa, where the user's AA is the
  // first.
  const std::string het = pair.first == pair.second ? std::string{u, l} : std::string{pair.first, pair.second};
  return {std::string{u, u}, het, std::string{l, l}};
}

std::string genotype_with_gene(const std::vector<std::pair<char, char>>& pairs, std::size_t gene,
                               std::string_view genotype) {
  std::string s;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // A gene index past the end changes nothing, and the text comes back as entered.
    if (i == gene) {
      s.append(genotype);
    } else {
      s += pair_text(pairs[i]);
    }
  }
  return s;
}

std::vector<FigureDraft> genotype_figures(FigureSampler& sampler, const FigureContext& context) {
  std::vector<FigureDraft> drafts;
  if (context.series.empty()) return drafts;
  const auto inputs = genotype_inputs(context.inputs, context.decls);
  // Both figures need two genotype inputs, even the bar chart, which uses only one.
  if (inputs.size() < 2) return drafts;
  const std::string letters = gene_letters(inputs.front());
  for (const auto& g : inputs) {
    // Every genotype input must carry the same genes in the same order, or neither figure is
    // drawn.
    if (gene_letters(g) != letters) return drafts;
  }
  // Only the first series is plotted.
  const SeriesEntry& item = context.series.front();
  const std::optional<double> user = output_number(context.outputs, item);
  const std::string label = output_label(context.outputs, item);
  // The bars go first and draw on the same sampler budget, so they can leave fewer than 8 solves
  // for the grid. With exactly two inputs, the barred input is also the grid's column input.
  if (auto bars = bar_figure(sampler, context, inputs.back(), item, user, label)) drafts.push_back(std::move(*bars));
  if (auto grid = grid_figure(sampler, context, inputs[0], inputs[1], item, user, label)) drafts.push_back(std::move(*grid));
  return drafts;
}

}  // namespace vo
