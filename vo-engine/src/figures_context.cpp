/*
 * Reads nothing from the pack, answer or inputs passed in. The collectors return empty lists or
 * empty text, the builder and finder return no context or declaration, and figure_key_of copies
 * its key unchanged.
 */
#include "figures_context.hpp"

namespace vo {

std::vector<OutputValue> collect_output_values(const Pack&, std::string_view, const Answer&) { return {}; }
std::optional<FigureContext> build_figure_context(const Pack&, std::string_view, const Answer&,
                                                  const NamedInputs&) {
  return std::nullopt;
}
std::vector<InputDecl> input_decls(const Pack&, std::string_view) { return {}; }
const InputDecl* find_input_decl(const std::vector<InputDecl>&, std::string_view) { return nullptr; }
std::string figure_key_of(std::string_view key) { return std::string(key); }
std::string caption_tail_of(const NamedInputs&) { return {}; }

}  // namespace vo
