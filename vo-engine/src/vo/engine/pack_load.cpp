// The pack loader: builds a Pack from the text of a pack document, lenient
// about descriptive members and strict about what computation needs. The
// first fault met ends the load with its text.
#include <cmath>
#include <new>
#include <string>
#include <utility>

#include "vo/core/num.hpp"
#include "vo/core/text.hpp"
#include "vo/engine/lib.hpp"
#include "vo/engine/pack.hpp"

namespace vo {
namespace {

// The first fault of a load; caught at the top of load_pack.
struct LoadFault {
  std::string text;
};

[[noreturn]] void fault(std::string text) { throw LoadFault{std::move(text)}; }

template <class T>
T take(Fallible<T> r) {
  if (!r) fault(r.error());
  return std::move(r).value();
}

const Json kNull;

const Json& member_or_null(const Json& object, std::string_view name) {
  const Json* m = object.find(name);
  return m ? *m : kNull;
}

FormulaExpr node(const Json& object, std::string_view name) { return take(read_expr(member_or_null(object, name))); }

std::vector<FormulaExpr> terms(const Json& object, std::string_view name) {
  return take(read_term_list(object.find(name)));
}

std::optional<bool> json_bool(const Json& object, std::string_view name) {
  const Json* m = object.find(name);
  if (m && m->is_bool()) return m->as_bool();
  return std::nullopt;
}

Kind read_kind(const std::string& name, const Json& k) {
  Kind kind;
  kind.name = name;
  auto dims = json_string_list(k, "dim");
  for (std::size_t i = 0; i < dims.size() && i < Dimension::kCount; ++i) {
    auto r = parse_rational(dims[i]);
    if (!r) fault("bad dimension of " + name);
    kind.dim.exponents[i] = *r;
  }
  kind.unit = json_string(k, "unit");
  kind.difference = json_bool(k, "difference").value_or(false);
  return kind;
}

// A default's "value": a number, or a text holding a decimal float. A number
// beyond the float range is a fault of the document, never a silent value.
double read_default_value(const Json& d, const std::string& relation_key, const std::string& symbol) {
  const Json* v = d.find("value");
  if (v && v->is_number()) {
    auto x = number_text_f64(v->text());
    if (!x || !std::isfinite(*x)) fault(relation_key + ": the default of " + symbol + " is out of range");
    return *x;
  }
  if (v && v->is_string()) {
    std::string_view text = trim_unicode_space(v->text());
    double x = take(parse_float_text(text));
    if (std::isinf(x) && text.find_first_of("0123456789") != std::string_view::npos)
      fault(relation_key + ": the default of " + symbol + " is out of range");
    return x;
  }
  fault(relation_key + ": bad default");
}

Symbol read_symbol(const std::string& name, const Json& s, const std::string& relation_key) {
  Symbol sym;
  const Json* d = s.find("default");
  if (d && d->is_object()) {
    SymbolDefault def;
    def.value = read_default_value(*d, relation_key, name);
    def.unit = json_string(*d, "unit");
    if (const Json* a = d->find("assumption"); a && a->is_string()) def.assumption = a->text();
    def.unless = json_string_list(*d, "unless");
    sym.default_value = std::move(def);
  }
  sym.role = json_string(s, "role");
  if (sym.role.empty()) sym.role = "plain";
  sym.sign = json_string(s, "sign");
  if (sym.sign.empty()) sym.sign = "any";
  sym.kind = json_string(s, "kind");
  sym.desc = json_string(s, "desc");
  sym.name = name;
  return sym;
}

Form read_form(const Json& f) {
  Form form;
  if (const Json* alt = f.find("alt"); alt && alt->is_object()) form.alt = take(read_expr(*alt));
  if (const Json* vs = f.find("variants"); vs && vs->is_array()) form.variants = take(read_expr_list(vs->items()));
  form.form = node(f, "form");
  form.terms = terms(f, "terms");
  form.bounded_terms = terms(f, "bounded_terms");
  return form;
}

Relation read_relation(const Json& r) {
  Relation rel;
  const Json* symbols = r.find("symbols");
  if (!symbols || !symbols->is_object()) fault("no symbols");
  const std::string key = json_string(r, "key");
  for (const auto& name : json_string_list(r, "order")) {
    const Json* s = symbols->find(name);
    // A name in the order with no symbol entry: the document contradicts
    // itself, and the relation could not be solved for or with that name.
    if (!s) fault(key + ": the order names " + name + ", which is not among its symbols");
    rel.symbols.push_back(read_symbol(name, *s, key));
  }
  const Json* forms = r.find("forms");
  if (!forms || !forms->is_object()) fault("no forms");
  for (const auto& [target, list] : forms->members()) {
    if (!list.is_array()) fault("bad forms");
    std::vector<Form> read;
    read.reserve(list.items().size());
    for (const auto& f : list.items()) read.push_back(read_form(f));
    rel.forms.insert_or_assign(target, std::move(read));
  }
  rel.key = key;
  rel.name = json_string(r, "name");
  rel.equation = json_string(r, "equation");
  rel.lhs = json_string(r, "lhs");
  rel.assumptions = json_string_list(r, "assumptions");
  rel.requires_tags = json_string_list(r, "requires");
  rel.excludes = json_string_list(r, "excludes");
  rel.dimensions_consistent = json_bool(r, "dimensions_consistent").value_or(false);
  rel.residual_terms = terms(r, "residual_terms");
  rel.residual_bounded = terms(r, "residual_bounded");
  rel.family = json_string(r, "family");
  rel.examples = json_string_list(r, "examples");
  return rel;
}

std::optional<InputLimit> read_limit(const Json& object, std::string_view name) {
  const Json* m = object.find(name);
  if (!m || !m->is_number()) return std::nullopt;
  if (auto i = number_text_i64(m->text())) return InputLimit{static_cast<double>(*i), std::to_string(*i)};
  auto x = number_text_f64(m->text());
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return InputLimit{*x, float_repr(*x)};
}

std::optional<std::uint64_t> read_length(const Json& object, std::string_view name) {
  const Json* m = object.find(name);
  if (!m || !m->is_number()) return std::nullopt;
  return number_text_u64(m->text());
}

Procedure read_procedure(const Json& p) {
  Procedure proc;
  if (const Json* ins = p.find("inputs"); ins && ins->is_array()) {
    for (const auto& in : ins->items()) {
      ProcedureInput pi;
      pi.symbol = json_string(in, "symbol");
      pi.kind = json_string(in, "kind");
      pi.meaning = json_string(in, "meaning");
      pi.required = json_bool(in, "required").value_or(true);
      pi.type = json_string(in, "type");
      pi.choices = json_string_list(in, "choices");
      pi.min = read_limit(in, "min");
      pi.max = read_limit(in, "max");
      pi.min_length = read_length(in, "min_length");
      pi.max_length = read_length(in, "max_length");
      proc.inputs.push_back(std::move(pi));
    }
  }
  if (const Json* outs = p.find("outputs"); outs && outs->is_array()) {
    for (const auto& out : outs->items()) {
      ProcedureOutput po;
      if (const Json* e = out.find("expr"); e && !e->is_null()) po.expr = take(read_expr(*e));
      po.symbol = json_string(out, "symbol");
      po.kind = json_string(out, "kind");
      po.meaning = json_string(out, "meaning");
      proc.outputs.push_back(std::move(po));
    }
  }
  if (const Json* cs = p.find("conditions"); cs && cs->is_array()) {
    for (const auto& c : cs->items()) {
      ProcedureCondition pc;
      pc.text = json_string(c, "text");
      pc.diff = node(c, "diff");
      pc.op = json_string(c, "op");
      proc.conditions.push_back(std::move(pc));
    }
  }
  if (const Json* es = p.find("equations"); es && es->is_array()) {
    for (const auto& e : es->items()) {
      ProcedureEquation pe;
      pe.lhs = node(e, "lhs");
      pe.rhs = node(e, "rhs");
      proc.equations.push_back(std::move(pe));
    }
  }
  proc.key = json_string(p, "key");
  proc.name = json_string(p, "name");
  proc.method = json_string(p, "method");
  proc.primary = json_string(p, "primary");
  proc.assumptions = json_string_list(p, "assumptions");
  proc.structured_example = json_string(p, "structured_example");
  proc.native = json_bool(p, "native").value_or(false);
  proc.topic = json_string(p, "topic");
  proc.keywords = json_string_list(p, "keywords");
  proc.templates = json_string_list(p, "templates");
  proc.questions = json_string_list(p, "questions");
  return proc;
}

// The documented questions and the reader word lists are moved out of the
// parsed document rather than copied.
Pack build_pack(Json& doc) {
  Pack pack;
  const Json* kinds = doc.find("kinds");
  if (!kinds || !kinds->is_object()) fault("no kinds");
  pack.kinds.reserve(kinds->members().size());
  for (const auto& [name, k] : kinds->members()) pack.kinds.insert_or_assign(name, read_kind(name, k));

  const Json* relations = doc.find("relations");
  if (!relations || !relations->is_array()) fault("no relations");
  pack.relations.reserve(relations->items().size());
  for (const auto& r : relations->items()) pack.relations.push_back(read_relation(r));

  if (const Json* procs = doc.find("procedures"); procs && procs->is_array()) {
    pack.procedures.reserve(procs->items().size());
    for (const auto& p : procs->items()) pack.procedures.push_back(read_procedure(p));
  }

  if (const Json* labels = doc.find("labels"); labels && labels->is_object()) {
    pack.labels.reserve(labels->members().size());
    for (const auto& [phrase, v] : labels->members()) {
      if (!v.is_array() || v.items().size() != 2) continue;
      const Json& k = v.items()[0];
      const Json& r = v.items()[1];
      pack.labels.insert_or_assign(phrase, Label{k.is_string() ? k.text() : std::string(),
                                                 r.is_string() ? r.text() : std::string()});
    }
  }

  pack.model = json_string(doc, "model");
  pack.distribution = json_string(doc, "distribution");
  pack.version = json_string(doc, "version");
  if (Json* t = doc.find("terms")) pack.terms = std::move(*t);
  if (Json* f = doc.find("forms"); f && f->is_array()) pack.forms = std::move(f->items());
  return pack;
}

}  // namespace

Fallible<Pack> load_pack(std::string_view text) {
  try {
    auto parsed = json_parse(text);
    if (!parsed) return fail(parsed.error());
    return build_pack(*parsed);
  } catch (const LoadFault& f) {
    return fail(f.text);
  } catch (const std::bad_alloc&) {
    return fail("out of memory while loading the pack");
  } catch (...) {
    return fail("the pack could not be loaded");
  }
}

}  // namespace vo
