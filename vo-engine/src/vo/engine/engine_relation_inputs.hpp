// The quantities of one formula-relation solve before anything is computed:
// the given inputs matched to symbols and read with their units into SI, the
// target asked for, and the defaults of the symbols still unbound. Each step
// gives what it bound or the one answer that refuses the request.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "vo/expr/expr.hpp"
#include "vo/engine/engine.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// The bound symbols of one solve: each SI value, the order in which the
// symbols were first bound, and the text each value was given as.
struct RelationBindings {
  Bindings bindings;
  std::vector<std::string> order;
  GivenTexts given;

  // Binds (or rebinds) a symbol; a rebound symbol keeps its first place.
  void bind(const std::string& name, double v, std::string given_text);
  bool bound(const std::string& name) const { return bindings.count(name) != 0; }
  // The bound values, name and SI value, in binding order.
  std::vector<std::pair<std::string, double>> si() const;
};

// The symbol listing of messages: "name (kind words/role, unit)".
std::string symbol_listing(const Relation& rel, const Pack& pack);

// The given inputs, in the order given, bound to the symbols they name in SI
// units; or the answer refusing the first input that names no symbol, cannot
// be read as a value of the symbol's kind, or is not finite.
std::variant<RelationBindings, Answer> bind_given_inputs(const Pack& pack, const Relation& rel, std::string_view key,
                                                         const NamedInputs& inputs);

// The symbol named by the target text; or the answer refusing a text that
// names no symbol, or a symbol that is also given as an input.
std::variant<std::string, Answer> asked_target(const Pack& pack, const Relation& rel, std::string_view key,
                                               const std::string& target_text, const RelationBindings& st);

// Binds the default of every symbol still unbound that is not the target,
// adding each default's assumption. A default whose unit does not read is
// left out.
void bind_defaults(const Relation& rel, const std::optional<std::string>& target, RelationBindings& st,
                   std::vector<std::string>& assumptions);

}  // namespace vo
