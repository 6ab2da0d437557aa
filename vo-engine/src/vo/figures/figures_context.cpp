// The figure context of a solved answer.
#include "vo/figures/figures_context.hpp"

#include <cmath>

#include "vo/units/units.hpp"

namespace vo {
namespace {

// Empty when the pack has no kind of that name.
std::string kind_unit(const Pack& pack, std::string_view kind) {
  const Kind* k = pack.find_kind(kind);
  return k ? k->unit : std::string();
}

bool is_finite_number(const Json& v) { return json_finite_number(v).has_value(); }

}  // namespace

// A procedure gives one output per answer value, in the answer's order. The description comes from
// the first procedure output with the same symbol, and stays empty when none matches.
std::vector<OutputValue> collect_output_values(const Pack& pack, std::string_view key, const Answer& answer) {
  std::vector<OutputValue> out;
  if (const Procedure* proc = find_capability(pack.procedures, key)) {
    for (const AnswerValue& v : answer.values) {
      std::string desc;
      for (const ProcedureOutput& o : proc->outputs)
        if (o.symbol == v.name) {
          desc = o.meaning;
          break;
        }
      out.push_back(OutputValue{v.name, v.unit, std::move(desc), v.value});
    }
    return out;
  }
  // Without a main value the list is empty, and build_figure_context then returns nothing.
  if (!answer.value) return out;
  std::string name = answer.target.value_or(std::string());
  std::string desc;
  if (const Relation* rel = find_capability(pack.relations, key))
    if (const Symbol* sym = rel->find_symbol(name)) desc = sym->desc;
  double v = *answer.value;
  // A non-finite main value is stored as a default Json, so is_finite_number rejects it later.
  out.push_back(OutputValue{name, answer.unit.value_or(std::string()), std::move(desc),
                            std::isfinite(v) ? Json(v) : Json()});
  return out;
}

// Procedure inputs take precedence over relation symbols; a key found as neither gives no
// declarations.
std::vector<InputDecl> input_decls(const Pack& pack, std::string_view key) {
  std::vector<InputDecl> decls;
  if (const Procedure* proc = find_capability(pack.procedures, key)) {
    for (const ProcedureInput& in : proc->inputs) {
      InputDecl d;
      if (in.min) d.min = in.min->value;
      if (in.max) d.max = in.max->value;
      if (const Kind* k = pack.find_kind(in.kind)) d.difference = k->difference;
      d.declaration = &in;
      d.name = in.symbol;
      d.desc = in.meaning;
      d.type = in.type;
      d.unit = kind_unit(pack, in.kind);
      // A boolean gets the two choices "true" and "false", so the every-choice figure can sweep it
      // like a choice input.
      d.choices = in.type == "boolean" ? std::vector<std::string>{"true", "false"} : in.choices;
      decls.push_back(std::move(d));
    }
    return decls;
  }
  if (const Relation* rel = find_capability(pack.relations, key)) {
    for (const Symbol& s : rel->symbols) {
      InputDecl d;
      // The symbol's range bounds the sweep: a fraction of a whole never goes
      // above 1, a Mach number held above 1 never below it.
      const SymbolRange& range = s.range;
      // Any sign restriction floors the minimum at 0, and a declared lower bound replaces that
      // floor only when it is higher: sign positive with lower -5 keeps 0, and lower 1 gives 1.
      // The upper bound is taken as declared.
      if (range.sign != SymbolSign::Any) d.min = 0.0;
      if (range.lower && (!d.min || range.lower->value > *d.min)) d.min = range.lower->value;
      if (range.upper) d.max = range.upper->value;
      if (const Kind* k = pack.find_kind(s.kind)) d.difference = k->difference;
      d.name = s.name;
      d.desc = s.desc;
      d.type = "number";
      d.unit = kind_unit(pack, s.kind);
      decls.push_back(std::move(d));
    }
  }
  return decls;
}

// The SI limit loses the unit's offset, unless the kind is a difference, and is then divided by
// the unit's scale; "%" with scale 0.01 turns the limit 1 into 100.
std::optional<double> limit_in_unit(const InputDecl& decl, std::optional<double> si, std::string_view unit) {
  if (!si || unit.empty()) return si;
  auto u = parse_unit(unit);
  // A scale that is zero, negative or NaN leaves the limit in SI rather than dividing by it.
  if (!u || !(u->scale > 0.0)) return si;
  return (*si - (decl.difference ? 0.0 : u->offset)) / u->scale;
}

const InputDecl* find_input_decl(const std::vector<InputDecl>& decls, std::string_view name) {
  for (const InputDecl& d : decls)
    if (d.name == name) return &d;
  return nullptr;
}

// "heat_flux" gives "heat-flux".
std::string figure_key_of(std::string_view key) {
  std::string out(key);
  for (char& c : out)
    if (c == '_') c = '-';
  return out;
}

// At most 8 inputs are listed, each value cut to 28 characters; an input without a text shows as
// "(list)".
std::string caption_tail_of(const NamedInputs& inputs) {
  if (inputs.empty()) return {};
  std::string list;
  for (std::size_t i = 0; i < inputs.size() && i < 8; ++i) {
    if (i) list += ", ";
    std::optional<std::string> t = input_value_text(inputs[i].second);
    list += inputs[i].first + " = " + (t ? shorten_text(*t, 28) : std::string("(list)"));
  }
  return " Your inputs: " + list + ".";
}

namespace {

// Series: the primary numeric output with up to two companions of its unit
// and size, or the first short list of numbers.
std::vector<SeriesEntry> choose_series(const std::vector<OutputValue>& outputs, const std::string& asked) {
  std::vector<const OutputValue*> numeric;
  for (const OutputValue& o : outputs)
    if (is_finite_number(o.value)) numeric.push_back(&o);
  std::vector<SeriesEntry> series;
  if (!numeric.empty()) {
    // The asked output is primary when it holds a finite number; otherwise the first finite output
    // is.
    const OutputValue* primary = numeric.front();
    for (const OutputValue* o : numeric)
      if (o->name == asked) {
        primary = o;
        break;
      }
    series.push_back(SeriesEntry::whole(primary->name));
    // A dimensionless primary is plotted alone.
    if (primary->unit.empty() || primary->unit == "1") return series;
    const double p = std::fabs(*json_finite_number(primary->value));
    for (const OutputValue* o : numeric) {
      // Stops once three entries are held, so a series has at most two companions.
      if (series.size() > 2) break;
      if (o->name == primary->name || o->unit != primary->unit) continue;
      const double a = std::fabs(*json_finite_number(o->value));
      // A companion must be nonzero, like the primary, and within a factor of 30 of it: with p =
      // 100, a = 5 gives 20 and is kept, while a = 2 gives 50 and is skipped.
      if (!(p > 0.0 && a > 0.0)) continue;
      if (std::max(p / a, a / p) > 30.0) continue;
      series.push_back(SeriesEntry::whole(o->name));
    }
    return series;
  }
  // With no finite number, the asked output is looked at first. Only a list of 1 to 6 finite
  // numbers qualifies, and at most its first 4 entries become series.
  std::vector<const OutputValue*> order;
  for (const OutputValue& o : outputs)
    if (o.name == asked) order.push_back(&o);
  for (const OutputValue& o : outputs)
    if (o.name != asked) order.push_back(&o);
  for (const OutputValue* o : order) {
    if (!o->value.is_array()) continue;
    const JsonArray& items = o->value.items();
    if (items.empty() || items.size() > 400 || !finite_floats(items)) continue;
    if (items.size() > 6) continue;
    for (std::size_t i = 0; i < items.size() && i < 4; ++i) series.push_back(SeriesEntry::at(o->name, i));
    break;
  }
  return series;
}

// The summary starts from the asked output's text, else the first whole series output, else the
// first output.
std::string make_summary(const std::vector<OutputValue>& outputs, const std::string& asked,
                         const std::vector<SeriesEntry>& series) {
  const OutputValue* source = nullptr;
  for (const OutputValue& o : outputs)
    if (o.name == asked && answer_value_text(o)) {
      source = &o;
      break;
    }
  if (!source && !series.empty() && !series.front().is_entry()) {
    for (const OutputValue& o : outputs)
      if (o.name == series.front().name) {
        source = &o;
        break;
      }
  }
  // outputs is never empty here, because build_figure_context returns before calling this.
  if (!source) source = &outputs.front();
  std::string summary = answer_value_text(*source).value_or(std::string());
  bool done = false;
  // A source that is not a finite number gets the first other finite output added. It goes after
  // the source text when both total under 61 characters, and before it otherwise. Only that first
  // finite output is tried.
  if (!is_finite_number(source->value)) {
    for (const OutputValue& o : outputs) {
      if (o.name == source->name || !is_finite_number(o.value)) continue;
      if (std::optional<std::string> t = answer_value_text(o)) {
        if (char_count(summary) + char_count(*t) < 61)
          summary = summary + "; " + *t;
        else
          summary = *t + "; " + summary;
        done = true;
      }
      break;
    }
  }
  // Otherwise the text of the first other output that has one is added, and only when the summary
  // is at most 34 characters and the two total at most 55; 30 plus 20 gives 50, so it is appended.
  if (!done) {
    for (const OutputValue& o : outputs) {
      if (o.name == source->name) continue;
      if (char_count(summary) > 34) continue;
      std::optional<std::string> t = answer_value_text(o);
      if (!t) continue;
      if (char_count(summary) + char_count(*t) <= 55) summary = summary + "; " + *t;
      break;
    }
  }
  return shorten_text(summary, 64);
}

}  // namespace

// Collects the outputs first, since an empty list ends the build. The asked name is the
// procedure's primary, else the answer's non-empty target.
std::optional<FigureContext> build_figure_context(const Pack& pack, std::string_view key, const Answer& answer,
                                                  const NamedInputs& inputs) {
  FigureContext c;
  c.outputs = collect_output_values(pack, key, answer);
  if (c.outputs.empty()) return std::nullopt;
  if (const Procedure* proc = find_capability(pack.procedures, key))
    c.asked = proc->primary;
  else if (answer.target && !answer.target->empty())
    c.asked = *answer.target;
  c.series = choose_series(c.outputs, c.asked);
  // The short-text output is the first one with a short text whose name neither ends in "_exact"
  // nor contains "form".
  for (const OutputValue& o : c.outputs) {
    if (!json_value_short_text(o.value)) continue;
    if (o.name.size() >= 6 && o.name.compare(o.name.size() - 6, 6, "_exact") == 0) continue;
    if (o.name.find("form") != std::string::npos) continue;
    c.short_text_output = o.name;
    break;
  }
  c.summary = make_summary(c.outputs, c.asked, c.series);
  c.decls = input_decls(pack, key);
  c.inputs = inputs;
  c.figure_key = figure_key_of(key);
  c.caption_tail = caption_tail_of(inputs);
  return c;
}

}  // namespace vo
