// Small builders of figure contexts for the tests of the figure kinds: outputs
// from JSON texts, procedure declarations kept alive beside the context.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "vo/figures/figures_context.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/pack.hpp"

namespace vo::test {

inline Json J(std::string_view text) { return *json_parse(text); }

inline std::size_t count_of(std::string_view hay, std::string_view needle) {
  std::size_t n = 0;
  for (std::size_t p = hay.find(needle); p != std::string_view::npos; p = hay.find(needle, p + needle.size())) ++n;
  return n;
}

struct ContextBuilder {
  FigureContext ctx;
  std::deque<ProcedureInput> decls;  // stable addresses for InputDecl::declaration

  ContextBuilder& out(std::string name, std::string_view json, std::string unit = "", std::string desc = "") {
    ctx.outputs.push_back({std::move(name), std::move(unit), std::move(desc), J(json)});
    return *this;
  }
  // A procedure input declared with `type`, and the user's value for it.
  ContextBuilder& input(std::string name, std::string type, InputValue value, std::string unit = "") {
    ProcedureInput p;
    p.symbol = name;
    p.type = type;
    decls.push_back(p);
    InputDecl d;
    d.declaration = &decls.back();
    d.name = name;
    d.type = type;
    d.unit = std::move(unit);
    if (type == "boolean") d.choices = {"true", "false"};
    ctx.decls.push_back(std::move(d));
    ctx.inputs.emplace_back(std::move(name), std::move(value));
    return *this;
  }
  ContextBuilder& text(std::string name, std::string type, std::string value, std::string unit = "") {
    return input(std::move(name), std::move(type), InputValue::text(std::move(value)), std::move(unit));
  }
  ContextBuilder& json(std::string name, std::string type, std::string_view value, std::string unit = "") {
    return input(std::move(name), std::move(type), InputValue::json(J(value)), std::move(unit));
  }
};

}  // namespace vo::test
