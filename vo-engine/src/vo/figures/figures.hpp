// Answer figures: for a solved answer, the capability is re-solved with its
// inputs varied under one budget of samples, runtime work and wall-clock
// time, and up to four SVG figures are drawn. This header offers the figure
// record, the figure builder and the JSON `figures` operation that the
// desktop calls on the same thread right after a compute.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/engine/engine.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// One finished figure: slug, title (plain text), the whole SVG document and
// the caption (plain text).
struct Figure {
  std::string slug;
  std::string title;
  std::string svg;
  std::string caption;
};

// Figures of one answer, at most.
inline constexpr std::size_t MAX_FIGURES = 4;
// Inputs of a figure request passed on to the builder, at most.
inline constexpr std::size_t MAX_FIGURE_INPUTS = 64;

// A solved answer handed to the builder with the work steps its solve took.
struct CachedAnswer {
  Answer answer;
  std::uint64_t steps = 0;
};

// Builds at most four figures for the capability with these inputs. Uses the
// cached answer when it is solved, else solves once to measure the cost.
// Never fails: no figures is an empty list.
std::vector<Figure> build_figures(const Pack& pack, std::string_view key, const NamedInputs& inputs,
                                  std::optional<double> ms, const std::optional<std::string>& target,
                                  std::optional<std::uint64_t> budget, std::optional<CachedAnswer> cached);

// The figures operation: a request text {"key","inputs","target","budget",
// "ms"} gives the figures as a compact JSON array of objects with "slug",
// "title", "svg" and "caption". Every failure gives "[]", a request over
// kMaxRequestBytes too, unread. Finds the answer
// that solve_json left on this thread under the same request key.
std::string figures(const Pack& pack, std::string_view request);
// The same operation under the name the desktop bridge uses.
std::string figures_json(const Pack& pack, std::string_view request);

// The figures list written as the figures operation writes it.
std::string figure_list_json(const std::vector<Figure>& figures);

// Releases a figure list and its texts.
void drop_figure_list(std::vector<Figure>& figures);

}  // namespace vo
