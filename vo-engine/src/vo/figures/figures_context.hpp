// The figure context: what every figure kind reads about the user's solved
// answer, gathered once per figure build: the outputs, the asked output, the
// series to plot, a short summary, the input declarations, the first output
// with a short text, the user's inputs, and the caption tail and figure key
// that every figure carries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vo/engine/engine.hpp"
#include "vo/figures/figures_values.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// One declared input of the capability.
struct InputDecl {
  std::optional<double> min;
  std::optional<double> max;
  const ProcedureInput* declaration = nullptr;  // the procedure's input; null for formula symbols
  std::string name;
  std::string desc;
  std::string type;  // "number" for every formula symbol
  std::string unit;  // unit text of the input's kind; empty when the kind is unknown
  std::vector<std::string> choices;  // ["true", "false"] for a boolean
  bool difference = false;  // the kind's values are differences (no unit offset)
};

struct FigureContext {
  std::string asked;
  std::vector<OutputValue> outputs;
  std::vector<SeriesEntry> series;  // 0 to 4 entries
  std::string summary;              // at most 64 characters
  std::vector<InputDecl> decls;
  std::optional<std::string> short_text_output;
  NamedInputs inputs;
  // Kept beside the context for push_figure.
  std::string caption_tail;
  std::string figure_key;
};

// The outputs of an answer: a procedure's values with their meanings, else
// the main value under the target's name (nothing without a main value).
std::vector<OutputValue> collect_output_values(const Pack& pack, std::string_view key, const Answer& answer);

// The context of the user's answer; nothing when the answer has no outputs.
std::optional<FigureContext> build_figure_context(const Pack& pack, std::string_view key, const Answer& answer,
                                                  const NamedInputs& inputs);

// The input declarations of a capability (none for an unknown key).
std::vector<InputDecl> input_decls(const Pack& pack, std::string_view key);

// A limit of the declaration (in SI units) in the unit a value was written
// with ("%": the limit 1 is 100); the limit itself for no unit or one that
// does not read.
std::optional<double> limit_in_unit(const InputDecl& decl, std::optional<double> si, std::string_view unit);

// The first declaration of that name, or null.
const InputDecl* find_input_decl(const std::vector<InputDecl>& decls, std::string_view name);

// The capability key with every "_" turned into "-".
std::string figure_key_of(std::string_view key);

// " Your inputs: a = 1, b = 2." for the first 8 inputs; empty without inputs.
std::string caption_tail_of(const NamedInputs& inputs);

}  // namespace vo
