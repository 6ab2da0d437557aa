// One compute of a capability page: the form written as the engine's JSON
// solve request, the engine called on this thread, and its answer read back
// into what the page shows.

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "vd/bridge/compute.hpp"
#include "vo/engine/engine.hpp"
#include "vd/bridge/engine_calls.hpp"
#include "vo/engine/explain.hpp"
#include "vo/core/text.hpp"
#include "tf/model.hpp"
#include "vo/core/strings.hpp"

namespace vd {

namespace {

using vo::Json;

// Folds only A to Z, so "TRUE" equals "true", while any other byte, including non-ASCII ones, must
// match exactly.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The typed value of an input for the explanation context.
Json typed_value(const InputField& field, std::string_view v) {
  // Only boolean fields map true or false, in any ASCII case, to JSON booleans; other text of a
  // boolean field falls through to the number and string checks.
  if (field.type == "boolean") {
    if (equals_ignoring_ascii_case(v, "true")) return Json(true);
    if (equals_ignoring_ascii_case(v, "false")) return Json(false);
  }
  // One leading sign is taken off and remembered; "+" alone leaves an empty body and so stays a
  // string.
  std::size_t start = 0;
  bool negative = false;
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
    negative = v[0] == '-';
    start = 1;
  }
  std::string_view body = v.substr(start);
  if (!body.empty()) {
    bool all_digits = true;
    for (char c : body) all_digits = all_digits && vo::is_ascii_digit(c);
    // All-digit bodies stay number text with their exact digits, so long integers lose no
    // precision; leading zeros go, e.g. "-007" gives -7 and "000" gives 0.
    if (all_digits) {
      std::size_t nz = body.find_first_not_of('0');
      std::string digits = nz == std::string_view::npos ? std::string("0") : std::string(body.substr(nz));
      return Json::number_text(negative ? "-" + digits : digits);
    }
    // Other numbers must start with a digit or a point and use only digits, signs, points and
    // exponent letters, and from_chars must read all of it to a finite value: "1.5e3" gives 1500,
    // while "1e999" or "1.2.3" stay strings.
    if (vo::is_ascii_digit(body[0]) || body[0] == '.') {
      bool allowed = true;
      for (char c : body)
        allowed = allowed && (vo::is_ascii_digit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E');
      if (allowed) {
        double x = 0.0;
        auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), x);
        if (ec == std::errc() && end == body.data() + body.size() && std::isfinite(x)) return Json(negative ? -x : x);
      }
    }
  }
  // Anything else, the empty value included, is kept as the text typed, sign and all.
  return Json(std::string(v));
}

// Empty when the member is missing or is not a string.
std::string string_member(const Json& object, std::string_view name) {
  const Json* m = object.find(name);
  return m && m->is_string() ? m->text() : std::string();
}

// One answer output: its name, its value as the engine sent it, and its unit text.
struct Triple {
  std::string name;
  Json value;
  std::string unit;
};

// A non-empty "values" array of [name, value, unit] rows wins; a malformed row still gives a
// Triple with empty parts, so the rows match the array one to one.
std::vector<Triple> answer_outputs(const Json& answer, const ComputeRequest& request) {
  std::vector<Triple> out;
  const Json* values = answer.find("values");
  if (values && values->is_array() && !values->items().empty()) {
    for (const Json& e : values->items()) {
      Triple t;
      if (e.is_array()) {
        const vo::JsonArray& items = e.items();
        if (!items.empty() && items[0].is_string()) t.name = items[0].text();
        if (items.size() >= 2) t.value = items[1];
        if (items.size() >= 3 && items[2].is_string()) t.unit = items[2].text();
      }
      out.push_back(std::move(t));
    }
    return out;
  }
  // The single value is named by the answer's target, else the request's target, else "value"; a
  // missing or null value gives no outputs.
  const Json* value = answer.find("value");
  if (value && !value->is_null()) {
    Triple t;
    const Json* target = answer.find("target");
    if (target && target->is_string()) t.name = target->text();
    else if (request.target) t.name = *request.target;
    else t.name = "value";
    t.value = *value;
    t.unit = string_member(answer, "unit");
    out.push_back(std::move(t));
  }
  return out;
}

// Table text: null reads "none", booleans as words, then vo::value_text, and the JSON dump as the
// last resort.
std::string display_text(const Json& v) {
  if (v.is_null()) return "none";
  if (v.is_bool()) return v.as_bool() ? "true" : "false";
  if (std::optional<std::string> t = vo::value_text(v)) return *t;
  return v.dump();
}

// Copy text: numbers and strings as their own text, anything else dumped as JSON.
std::string copy_text(const Json& v) {
  if (v.is_number() || v.is_string()) return v.text();
  return v.dump();
}

}  // namespace

// Builds the solve request, with each input sent as text, and beside it a context of typed value
// and unit per symbol for filling explanations.
BuiltRequest build_request(const ComputeRequest& request) {
  Json inputs = Json::object();
  Json context = Json::object();
  for (const InputField& field : request.inputs) {
    // The target symbol is solved for, so its field is never sent; blank fields are left out too.
    if (request.target && field.symbol == *request.target) continue;
    std::string_view v = vo::trim_unicode_space(field.value);
    if (v.empty()) continue;
    std::string_view u = vo::trim_unicode_space(field.unit);
    // A field that takes no unit sends none, even when its unit box holds text.
    if (!field.has_unit()) u = {};
    std::string text(v);
    // A unit written with the number wins over the unit box, which is then
    // not read: "80 °C" is sent as typed, never as "80 °C °C". Text after
    // the number that is no unit is sent as typed too, for the engine to
    // quote back as the user wrote it.
    const std::optional<ValueWithUnit> known = known_unit_in_value(field);
    // The context gets the number and the unit apart, while the request text keeps the value as
    // typed.
    if (known) {
      v = known->number;
      u = known->unit;
    } else if (takes_unit_in_value(field) && split_value_unit(v)) {
      u = {};
    } else if (!u.empty()) {
      text += ' ';
      text += u;
    }
    inputs.set(field.symbol, Json(std::move(text)));
    Json entry = Json::object();
    entry.push("value", typed_value(field, v));
    entry.push("unit", Json(std::string(u)));
    context.set(field.symbol, std::move(entry));
  }
  Json req = Json::object();
  req.push("key", Json(request.key));
  req.push("inputs", std::move(inputs));
  // A missing target is sent as JSON null.
  req.push("target", request.target ? Json(*request.target) : Json());
  return {req.dump(), std::move(context)};
}

// Text that does not parse is read as an empty JSON value, and like an answer without an outcome
// it reads as an internal error.
ResultView read_answer(std::string_view answer_text, const ComputeRequest& request, const Json& context_inputs,
                       const CapData* cap, const Explain* explain) {
  ResultView view;
  vo::Fallible<vo::Json> parsed = vo::json_parse(answer_text);
  Json answer = parsed ? std::move(*parsed) : Json();
  const Json* outcome = answer.find("outcome");
  // An answer without a known outcome code is an engine failure.
  view.outcome = outcome && outcome->is_string() ? vo::outcome_from_text(outcome->text()).value_or(vo::Outcome::InternalError)
                                                 : vo::Outcome::InternalError;
  view.solved = view.outcome == vo::Outcome::Solved;
  view.message = string_member(answer, "message");
  // An unsolved answer gives only its outcome and message: no rows, headline or explanation.
  if (!view.solved) return view;

  std::vector<Triple> outputs = answer_outputs(answer, request);
  for (const Triple& t : outputs) {
    ResultRow row;
    row.name = t.name;
    bool found = false;
    // A row's meaning comes first from a request input of the same symbol, then from the
    // capability's outputs, and stays empty with neither.
    for (const InputField& f : request.inputs) {
      if (f.symbol == t.name) {
        row.meaning = f.meaning;
        found = true;
        break;
      }
    }
    if (!found && cap) {
      for (const Output& o : cap->outputs) {
        if (o.symbol == t.name) {
          row.meaning = o.meaning;
          break;
        }
      }
    }
    row.display_value = display_text(t.value);
    row.copy_value = copy_text(t.value);
    // A unit of "1" marks a dimensionless value and is shown as no unit.
    row.unit = t.unit == "1" ? std::string() : t.unit;
    view.rows.push_back(std::move(row));
  }

  std::string name = string_member(answer, "name");
  std::string equation = string_member(answer, "equation");
  // The headline is the name alone when the equation is empty or the same text, else "name:
  // equation".
  view.headline = equation.empty() || equation == name ? name : name + ": " + equation;

  // Assumptions that are not strings are skipped.
  if (const Json* a = answer.find("assumptions"); a && a->is_array())
    for (const Json& item : a->items())
      if (item.is_string()) view.assumptions.push_back(item.text());

  // The outputs take the same value and unit shape as the inputs from build_request, so templates
  // can read both alike.
  if (explain) {
    Json outputs_obj = Json::object();
    for (const Triple& t : outputs) {
      Json entry = Json::object();
      entry.push("value", t.value);
      entry.push("unit", Json(t.unit));
      outputs_obj.set(t.name, std::move(entry));
    }
    Json ctx = Json::object();
    ctx.push("inputs", context_inputs);
    ctx.push("outputs", std::move(outputs_obj));
    // The standard template is tried before the short one, and the first that fills wins; absent
    // or empty templates are skipped, and if neither fills there is no explanation.
    for (const std::optional<std::string>* tmpl : {&explain->standard, &explain->short_}) {
      if (!*tmpl || (*tmpl)->empty()) continue;
      if (std::optional<std::string> filled = vo::fill_explanation(**tmpl, ctx)) {
        view.explanation = std::move(filled);
        break;
      }
    }
  }
  return view;
}

// Rounds to two decimals, then strips trailing zeros and the point: 2.5 prints "2.50" and gives
// "2.5", 3 prints "3.00" and gives "3"; 512 bytes hold the fixed form of any finite double.
std::string format_trimmed_number(double x) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.2f", x);
  std::string s(buf);
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    while (!s.empty() && s.back() == '.') s.pop_back();
  }
  if (s.empty() || s == "-") return "0";
  return s;
}

namespace compute {

// Runs one solve on the calling thread, timing only solve_json, and reads the answer with the
// model's capability data and explanation when the model's data is found.
ComputeOutput compute(const tf::InstalledModel& model, const ComputeRequest& request) {
  const vo::Pack& pack = model.engine_pack();
  BuiltRequest built = build_request(request);
  auto t0 = std::chrono::steady_clock::now();
  std::string answer = vo::solve_json(pack, built.text);
  auto t1 = std::chrono::steady_clock::now();
  const ModelData* md = model_data_for(model.id);
  const CapData* cap = md ? md->find_cap(request.key) : nullptr;
  const Explain* explain = md ? md->find_explain(request.key) : nullptr;
  ComputeOutput out;
  out.view = read_answer(answer, request, built.context_inputs, cap, explain);
  out.view.elapsed_ms = t1 < t0 ? 0.0 : std::chrono::duration<double>(t1 - t0).count() * 1000.0;
  out.view.worked_example = holds_worked_example(request);
  // Only invalid-input answers get the temperature spelling note, joined to the engine's message
  // by a space when there is one.
  if (out.view.outcome == vo::Outcome::InvalidInput)
    if (const std::string note = temperature_spellings_note(request, out.view.message); !note.empty())
      out.view.message += (out.view.message.empty() ? "" : " ") + note;
  // The request text is moved out only after the answer has been read with built's context.
  out.request = std::move(built.text);
  return out;
}

// Text that is not a JSON array gives no figures; each element gives one figure, and one whose SVG
// does not render keeps its text with no image.
std::vector<RenderedFigure> read_figures(std::string_view figures_text, bool dark, float scale) {
  std::vector<RenderedFigure> out;
  vo::Fallible<vo::Json> parsed = vo::json_parse(figures_text);
  if (!parsed || !parsed->is_array()) return out;
  for (const Json& e : parsed->items()) {
    RenderedFigure f;
    f.slug = string_member(e, "slug");
    f.title = string_member(e, "title");
    f.caption = string_member(e, "caption");
    f.svg = string_member(e, "svg");
    if (std::optional<FigureImage> img = render_svg(f.svg, dark, scale))
      f.image = std::make_shared<const FigureImage>(std::move(*img));
    out.push_back(std::move(f));
  }
  return out;
}

// Fetches the pack through the given function, asks the engine for the request's figures as JSON,
// and renders them for the given theme and scale.
std::vector<RenderedFigure> figures(const vo::Pack& (*engine_pack)(), std::string_view request, bool dark,
                                    float scale) {
  const vo::Pack& pack = engine_pack();
  return read_figures(engine_figures_json(pack, request), dark, scale);
}

}  // namespace compute

}  // namespace vd
