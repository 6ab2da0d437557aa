// The building blocks of the specialised figure kinds that several kinds
// share or that are worth testing on their own: the heat-map body, the
// computed title, the truth-table and Karnaugh bodies, genotype texts, text
// prefixes, the equal-scale fitting of plane drawings and the number texts
// of markup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/figures/figures_context.hpp"
#include "vo/figures/figures_text_readers.hpp"
#include "vo/engine/lib.hpp"

namespace vo {

// A computed coordinate with one decimal ("96.0"), an opacity with two, and
// a plain number in its shortest form without a trailing ".0" ("14", "8.64").
std::string coord1(double x);
std::string coord2(double x);
std::string plain_number(double x);

// The heat-map body: one shaded square per value (colour by sign, opacity by
// magnitude), the values written in small tables, thinned row and column
// labels, the note on top. Rows must not be empty.
std::string heat_map_cells(const std::vector<std::vector<double>>& rows, const std::vector<std::string>& row_labels,
                           const std::vector<std::string>& column_labels, std::string_view note);

// "The computed {label}" or "{Label}, as computed" when the label starts
// with "the ".
std::string computed_title(std::string_view label);

// The user's inputs declared as text that have a short text: (name, text).
std::vector<std::pair<std::string, std::string>> declared_text_inputs(const NamedInputs& inputs,
                                                                      const std::vector<InputDecl>& decls);

// One cell of a truth-table column.
struct TruthCell {
  bool solved = false;
  double value = 0.0;
};
struct TruthColumn {
  std::string name;
  std::vector<TruthCell> cells;  // indexed by assignment
};

// The n bits of an assignment index, the first variable most significant.
std::vector<int> assignment_bits(std::uint32_t index, std::size_t n);

// The table body for up to 4 variables and the Karnaugh grid for 5 or 6.
std::string truth_table_body(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                             bool ring, std::uint32_t ring_index, std::string_view note);
std::string karnaugh_body(const std::vector<std::string>& variables, const std::vector<TruthCell>& cells, bool ring,
                          std::uint32_t ring_index, std::string_view note);

// A text input that holds a genotype: its trimmed text and allele pairs.
struct GenotypeInput {
  std::string name;
  std::string text;
  std::vector<std::pair<char, char>> pairs;
};
std::vector<GenotypeInput> genotype_inputs(const NamedInputs& inputs, const std::vector<InputDecl>& decls);
std::string gene_letters(const GenotypeInput& input);
// The three genotypes of a pair: both upper, the heterozygote, both lower.
std::vector<std::string> gene_genotypes(std::pair<char, char> pair);
std::string genotype_with_gene(const std::vector<std::pair<char, char>>& pairs, std::size_t gene,
                               std::string_view genotype);

// Usable free-text inputs (letters and blanks, 3 to 400 characters), at most 2.
std::vector<std::pair<std::string, std::string>> text_prefix_inputs(const NamedInputs& inputs,
                                                                    const std::vector<InputDecl>& decls);
// Increasing prefix lengths from 1 to L, at most N of them (L alone for N < 2).
std::vector<std::uint64_t> text_prefixes(std::uint64_t length, std::uint64_t count);

// A page window in which one data unit is as long across as up: the low and
// high ends of x and y that hold every given point.
struct PlaneWindow {
  double x_lo = 0.0, x_hi = 1.0, y_lo = 0.0, y_hi = 1.0;
  double page_x(double x) const;
  double page_y(double y) const;
};
PlaneWindow equal_scale_window(const std::vector<double>& xs, const std::vector<double>& ys);

}  // namespace vo
