// The JSON solve entry and the per-thread cell of the last solved answer.
#include <string>

#include "vo/engine/engine.hpp"
#include "vo/engine/engine_text.hpp"
#include "vo/runtime/py_ops.hpp"

namespace vo {
namespace {

// The work steps made on this thread so far, counted by the runtime's budget.
std::uint64_t work_steps_now() { return work_budget().steps; }

// Reads the "inputs" member in one of two shapes: an object, whose members become name and value
// pairs in order, or an array of [name, value] pairs. Any other shape, or no "inputs" at all,
// gives an empty list. Duplicate names are kept as they come.
NamedInputs request_inputs(const Json& request) {
  NamedInputs inputs;
  const Json* in = request.find("inputs");
  if (!in) return inputs;
  if (in->is_object()) {
    inputs.reserve(in->members().size());
    for (const auto& [name, v] : in->members()) inputs.emplace_back(name, input_value_from_json(v));
  } else if (in->is_array()) {
    // A default Json that `value` points at when an array item has no second part, so a pair such
    // as ["x"] still yields an input.
    static const Json kNull;
    inputs.reserve(in->items().size());
    for (const auto& item : in->items()) {
      std::string name;
      const Json* value = &kNull;
      // An item that is not an array, or whose first part is not a string, gets an empty name
      // rather than being dropped.
      if (item.is_array()) {
        const auto& parts = item.items();
        if (!parts.empty() && parts[0].is_string()) name = parts[0].text();
        if (parts.size() >= 2) value = &parts[1];
      }
      inputs.emplace_back(std::move(name), input_value_from_json(*value));
    }
  }
  return inputs;
}

// Every path that does not end in a solved answer clears this thread's last answer, so an earlier
// request's answer never outlives a later one. The size limit is checked before any parsing.
std::string solve_json_unguarded(const Pack& pack, std::string_view request_text) {
  if (request_text.size() > kMaxRequestBytes) {
    last_answer().reset();
    return request_too_long_json(request_text.size());
  }
  auto parsed = json_parse(request_text);
  if (!parsed) {
    last_answer().reset();
    return answer_json_text(answer_new(Outcome::UnrecognizedFormat, fill_template("not a JSON request: {}", {parsed.error()})));
  }
  const Json& request = *parsed;
  NamedInputs inputs = request_inputs(request);
  const Json* k = request.find("key");
  std::string key = k && k->is_string() ? k->text() : std::string();
  const Json* t = request.find("target");
  std::optional<std::string> target;
  if (t && t->is_string()) target = t->text();

  // Only the steps taken inside solve are counted; their difference is stored with a solved
  // answer.
  std::uint64_t before = work_steps_now();
  Answer answer = solve(pack, key, inputs, target);
  std::uint64_t after = work_steps_now();

  // The text is rendered before `answer` is moved into the cell; after the move it could no longer
  // be read.
  std::string text = answer_json_text(answer);
  if (answer.outcome == Outcome::Solved)
    last_answer() = LastAnswer{std::move(answer), after - before, std::move(*parsed)};
  else
    last_answer().reset();
  return text;
}

}  // namespace

std::string request_too_long_json(std::size_t size) {
  // Ties the fixed "1 MiB" in the sentence to the constant: changing the limit stops the build
  // until the sentence is changed too.
  static_assert(kMaxRequestBytes == std::size_t{1} << 20, "the sentence below names the limit as 1 MiB");
  return answer_json_text(answer_new(
      Outcome::InvalidInput, fill_template("the request is {} bytes long; a request may be at most 1 MiB ({} bytes).",
                                           {std::to_string(size), std::to_string(kMaxRequestBytes)})));
}

std::optional<LastAnswer>& last_answer() {
  // thread_local gives each thread its own cell, so answers solved on different threads never
  // overwrite each other.
  thread_local std::optional<LastAnswer> cell;
  return cell;
}

// Builds a JSON array of the request's "key", "inputs" and "target" in that fixed order, with null
// for any that are absent. For example, {"target":"x","key":"k"} gives ["k",null,"x"]. Other
// members do not change the result.
std::string figure_request_key(const Json& request) {
  std::string out = "[";
  const char* separator = "";
  for (std::string_view name : {"key", "inputs", "target"}) {
    out += separator;
    separator = ",";
    if (const Json* m = request.find(name))
      m->dump_to(out);
    else
      out += "null";
  }
  out += "]";
  return out;
}

// Any exception from solving becomes an internal-error answer. If building that answer throws as
// well, a fixed JSON text is returned, so this function returns text on every path.
std::string solve_json(const Pack& pack, std::string_view request) {
  try {
    return solve_json_unguarded(pack, request);
  } catch (...) {
    try {
      last_answer().reset();
      return answer_to_json(answer_new(Outcome::InternalError, std::string(kEngineDefectText))).dump();
    } catch (...) {
      return R"({"outcome":"INTERNAL_ERROR","message":"Internal error: this is a defect in the engine, not a property of your question. Please report it with the question.","value":null,"unit":null,"si":{}})";
    }
  }
}

}  // namespace vo
