// The pack loader: builds a Pack from the text of a pack document, lenient
// about descriptive members and strict about what computation needs. The
// first fault met ends the load with its text. The document is read onto a
// JSON tape and the records are built from views of it: no JSON tree is made.
// The documented questions and the reader word lists are kept as compact
// documents of their own.
#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "vo/core/json_tape.hpp"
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

// A missing member reads as null, as the tree reader's did.
FormulaExpr node(const JsonView& object, std::string_view name) {
  const auto m = object.find(name);
  return m ? take(read_expr(*m)) : take(read_expr(kNull));
}

std::vector<FormulaExpr> terms(const JsonView& object, std::string_view name) {
  const auto m = object.find(name);
  if (!m || !m->is_array()) fault("expected a list");
  return take(read_expr_array(*m));
}

std::optional<bool> json_bool(const JsonView& object, std::string_view name) {
  const auto m = object.find(name);
  if (m && m->is_bool()) return m->as_bool();
  return std::nullopt;
}

Kind read_kind(std::string_view name, const JsonView& k) {
  Kind kind;
  kind.name = name;
  auto dims = json_string_list(k, "dim");
  for (std::size_t i = 0; i < dims.size() && i < Dimension::kCount; ++i) {
    auto r = parse_rational(dims[i]);
    if (!r) fault("bad dimension of " + std::string(name));
    kind.dim.exponents[i] = *r;
  }
  kind.unit = json_string(k, "unit");
  kind.difference = json_bool(k, "difference").value_or(false);
  return kind;
}

// A default's "value": a number, or a text holding a decimal float. A number
// beyond the float range is a fault of the document, never a silent value.
double read_default_value(const JsonView& d, const std::string& relation_key, const std::string& symbol) {
  const auto v = d.find("value");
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

// A limit's number: its value, and its text as a procedure input's limit
// has it. A limit that is no finite number is a fault of the document.
SymbolLimit read_symbol_limit(const JsonView& value, bool exclusive, const std::string& where) {
  if (value.is_number()) {
    if (auto i = number_text_i64(value.text())) return SymbolLimit{static_cast<double>(*i), std::to_string(*i), exclusive};
    auto x = number_text_f64(value.text());
    if (x && std::isfinite(*x)) return SymbolLimit{*x, float_repr(*x), exclusive};
  }
  fault(where + " is not a finite number");
}

// The symbol's range: its sign and the document's "limits" object, whose
// members are "min" and "max" (the range holds them), "above" and "below"
// (it does not), and "reason" (why the limits hold, in words); a null limit
// is none. A member this
// engine does not know fails the load, as does a range that holds no value.
SymbolRange read_range(SymbolSign sign, const JsonView& s, const std::string& relation_key, const std::string& name) {
  SymbolRange range;
  range.sign = sign;
  const auto limits = s.find("limits");
  if (!limits || limits->is_null()) return range;
  const std::string where = relation_key + ": the limits of " + name;
  if (!limits->is_object()) fault(where + " are not an object");
  for (const auto& [member, value] : limits->members()) {
    const std::string what = where + ": '" + cut_for_message(member) + "'";
    std::optional<SymbolLimit>* slot = nullptr;
    bool exclusive = false;
    if (member == "min" || member == "above") {
      slot = &range.lower, exclusive = member == "above";
    } else if (member == "max" || member == "below") {
      slot = &range.upper, exclusive = member == "below";
    } else if (member == "reason") {
      if (!value.is_string()) fault(what + " is not a text");
      range.reason = std::string(value.text());
      continue;
    } else {
      fault(what + " is not a limit this engine knows (min, max, above, below or reason)");
    }
    if (value.is_null()) continue;  // no limit on that side
    if (*slot) fault(what + " bounds the same side as another limit");
    *slot = read_symbol_limit(value, exclusive, what);
  }
  // Some value must meet every bound.
  const double lo = range.lower ? range.lower->value : -std::numeric_limits<double>::infinity();
  const double hi = range.upper ? range.upper->value : std::numeric_limits<double>::infinity();
  const bool open = (range.lower && range.lower->exclusive) || (range.upper && range.upper->exclusive);
  if (lo > hi || (lo == hi && open) || (range.upper && !range.admits(range.upper->exclusive ? std::nextafter(hi, lo) : hi)))
    fault(where + " leave no value");
  return range;
}

// A member's value as a refusal quotes it: a text between quotes, any other
// value as messages write values (1, True, ['positive']).
std::string quoted_member(const JsonView& value) {
  if (value.is_string()) return "'" + cut_for_message(value.text()) + "'";
  return quoted_value_text(value.to_json());
}

// The members a symbol object may have. A symbol's range is made of several
// of them (the sign, the limits, the percent mark), and a member of another
// name is a misspelling or a member of another format: ignored, it could
// leave the symbol unbounded ("limit" for "limits"), so it is refused.
constexpr std::string_view kSymbolMembers[] = {"kind", "role", "sign", "desc", "default", "limits", "percent"};

void check_symbol_members(const JsonView& s, const std::string& relation_key, const std::string& name) {
  for (const auto& entry : s.members()) {
    const std::string_view member = entry.first;
    if (std::find(std::begin(kSymbolMembers), std::end(kSymbolMembers), member) != std::end(kSymbolMembers)) continue;
    fault(relation_key + ": the member '" + cut_for_message(member) + "' of " + name +
          " is not one this engine knows (kind, role, sign, desc, default, limits or percent)");
  }
}

// The symbol's sign as the document writes it: a text, or nothing (a missing
// or null sign, and the empty text, read "any"). A sign of another type
// (1, true, ["positive"]) is refused as an unknown text is: read as "any",
// it would leave the symbol unbounded.
std::string read_sign_text(const JsonView& s, const std::string& relation_key, const std::string& name) {
  const auto sign = s.find("sign");
  if (!sign || sign->is_null()) return "any";
  if (sign->is_string()) {
    std::string text = sign->text().empty() ? "any" : std::string(sign->text());
    if (symbol_sign(text)) return text;
  }
  fault(relation_key + ": the sign " + quoted_member(*sign) + " of " + name +
        " is not one this engine knows (positive, nonnegative or any)");
}

// The percent mark: true or false; missing or null is false. Any other value
// is refused rather than read as false.
bool read_percent(const JsonView& s, const std::string& relation_key, const std::string& name) {
  const auto percent = s.find("percent");
  if (!percent || percent->is_null()) return false;
  if (!percent->is_bool())
    fault(relation_key + ": the percent mark " + quoted_member(*percent) + " of " + name +
          " is not one this engine knows (true or false)");
  return percent->as_bool();
}

Symbol read_symbol(const std::string& name, const JsonView& s, const std::string& relation_key) {
  check_symbol_members(s, relation_key, name);
  Symbol sym;
  const auto d = s.find("default");
  if (d && d->is_object()) {
    SymbolDefault def;
    def.value = read_default_value(*d, relation_key, name);
    def.unit = json_string(*d, "unit");
    if (const auto a = d->find("assumption"); a && a->is_string()) def.assumption = std::string(a->text());
    def.unless = json_string_list(*d, "unless");
    sym.default_value = std::move(def);
  }
  sym.role = json_string(s, "role");
  if (sym.role.empty()) sym.role = "plain";
  // A sign this engine does not know would leave the symbol unbounded.
  sym.sign = read_sign_text(s, relation_key, name);
  sym.range = read_range(*symbol_sign(sym.sign), s, relation_key, name);
  sym.percent = read_percent(s, relation_key, name);
  sym.kind = json_string(s, "kind");
  sym.desc = json_string(s, "desc");
  sym.name = name;
  return sym;
}

Form read_form(const JsonView& f) {
  Form form;
  if (const auto alt = f.find("alt"); alt && alt->is_object()) form.alt = take(read_expr(*alt));
  if (const auto vs = f.find("variants"); vs && vs->is_array()) form.variants = take(read_expr_array(*vs));
  form.form = node(f, "form");
  form.terms = terms(f, "terms");
  form.bounded_terms = terms(f, "bounded_terms");
  return form;
}

Relation read_relation(const JsonView& r) {
  Relation rel;
  const auto symbols = r.find("symbols");
  if (!symbols || !symbols->is_object()) fault("no symbols");
  const std::string key = json_string(r, "key");
  for (const auto& name : json_string_list(r, "order")) {
    const auto s = symbols->find(name);
    // A name in the order with no symbol entry: the document contradicts
    // itself, and the relation could not be solved for or with that name.
    if (!s) fault(key + ": the order names " + name + ", which is not among its symbols");
    rel.symbols.push_back(read_symbol(name, *s, key));
  }
  const auto forms = r.find("forms");
  if (!forms || !forms->is_object()) fault("no forms");
  for (const auto& [target, list] : forms->members()) {
    if (!list.is_array()) fault("bad forms");
    std::vector<Form> read;
    read.reserve(list.size());
    for (const JsonView f : list.items()) read.push_back(read_form(f));
    rel.forms.insert_or_assign(std::string(target), std::move(read));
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

// A procedure input's "min" or "max": missing or null for none, else read as
// a relation symbol's limit is, so that a limit written as text ("1") or
// beyond the float range fails the load instead of being dropped.
std::optional<InputLimit> read_limit(const JsonView& object, std::string_view name, const std::string& where) {
  const auto m = object.find(name);
  if (!m || m->is_null()) return std::nullopt;
  const SymbolLimit limit = read_symbol_limit(*m, false, where + ": '" + std::string(name) + "'");
  return InputLimit{limit.value, limit.text};
}

std::optional<std::uint64_t> read_length(const JsonView& object, std::string_view name) {
  const auto m = object.find(name);
  if (!m || !m->is_number()) return std::nullopt;
  return number_text_u64(m->text());
}

// The members a procedure input may have. A member of another name is a
// misspelling or a member of another format; ignored, a misspelled percent
// mark ("percnt") would leave "60 %" unread, so it is refused as a relation
// symbol's is.
constexpr std::string_view kInputMembers[] = {"symbol", "type",       "kind",       "meaning", "required", "choices",
                                              "min",    "max",        "min_length", "max_length", "percent"};

void check_input_members(const JsonView& in, const std::string& where) {
  for (const auto& entry : in.members()) {
    const std::string_view member = entry.first;
    if (std::find(std::begin(kInputMembers), std::end(kInputMembers), member) != std::end(kInputMembers)) continue;
    fault(where + ": the member '" + cut_for_message(member) +
          "' is not one this engine knows (symbol, type, kind, meaning, required, choices, min, max, min_length, "
          "max_length or percent)");
  }
}

// A procedure input's percent mark, read as a relation symbol's: true or
// false, missing or null for false, anything else refused.
bool read_input_percent(const JsonView& in, const std::string& where) {
  const auto percent = in.find("percent");
  if (!percent || percent->is_null()) return false;
  if (!percent->is_bool())
    fault(where + ": the percent mark " + quoted_member(*percent) + " is not one this engine knows (true or false)");
  return percent->as_bool();
}

Procedure read_procedure(const JsonView& p) {
  Procedure proc;
  const std::string key = json_string(p, "key");
  if (const auto ins = p.find("inputs"); ins && ins->is_array()) {
    for (const JsonView in : ins->items()) {
      ProcedureInput pi;
      pi.symbol = json_string(in, "symbol");
      // Faults name the procedure and the input.
      const std::string where = key + ": the input " + cut_for_message(pi.symbol);
      check_input_members(in, where);
      pi.kind = json_string(in, "kind");
      pi.meaning = json_string(in, "meaning");
      pi.required = json_bool(in, "required").value_or(true);
      pi.type = json_string(in, "type");
      pi.choices = json_string_list(in, "choices");
      pi.min = read_limit(in, "min", where);
      pi.max = read_limit(in, "max", where);
      pi.min_length = read_length(in, "min_length");
      pi.max_length = read_length(in, "max_length");
      pi.percent = read_input_percent(in, where);
      proc.inputs.push_back(std::move(pi));
    }
  }
  if (const auto outs = p.find("outputs"); outs && outs->is_array()) {
    for (const JsonView out : outs->items()) {
      ProcedureOutput po;
      if (const auto e = out.find("expr"); e && !e->is_null()) po.expr = take(read_expr(*e));
      po.symbol = json_string(out, "symbol");
      po.kind = json_string(out, "kind");
      po.meaning = json_string(out, "meaning");
      proc.outputs.push_back(std::move(po));
    }
  }
  if (const auto cs = p.find("conditions"); cs && cs->is_array()) {
    for (const JsonView c : cs->items()) {
      ProcedureCondition pc;
      pc.text = json_string(c, "text");
      pc.diff = node(c, "diff");
      pc.op = json_string(c, "op");
      proc.conditions.push_back(std::move(pc));
    }
  }
  if (const auto es = p.find("equations"); es && es->is_array()) {
    for (const JsonView e : es->items()) {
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

// A raw part of the document read onto a tape of its own, laid out
// `node_depth` levels deep. The whole document was checked when it was first
// read, so only memory can fail here.
JsonTape part_tape(const JsonView& part, std::size_t node_depth = static_cast<std::size_t>(-1)) {
  auto tape = json_tape_parse(part.raw_text(), static_cast<std::size_t>(-1), node_depth);
  if (!tape) throw std::bad_alloc();
  return std::move(tape).value();
}

// One relation from the document's list: laid out on a tape of its own
// while it is read.
Relation read_listed_relation(const JsonView& r) {
  if (!r.is_raw()) return read_relation(r);
  const JsonTape relation = part_tape(r);
  return read_relation(relation.root());
}

// Bytes of relation text that make starting one helper thread worth it
// (about 1.3 ms of reading on one idle CPU). Measured with
// bench_helper_threads: with three helpers the model's 86 relations (380 KB)
// read in about two thirds of the time, also under load, while below about
// 30 relations (100 KB) helpers gain little on an idle machine and cost a
// few milliseconds on a loaded one, where a helper waits for a CPU.
constexpr std::size_t kRelationBytesPerHelper = 96 * 1024;

// The relations of the list, read by this thread and up to three helpers,
// as many as the amount of text and the usable CPUs warrant: each takes the
// next unread relation, and each result or failure lands at its relation's
// position. The failures are raised in list order, so the load ends with
// the fault a reading in order meets first.
std::vector<Relation> read_relations(const JsonView& list, HelperThreads threads) {
  std::vector<JsonView> items;
  items.reserve(list.size());
  std::size_t bytes = 0;
  for (const JsonView r : list.items()) {
    items.push_back(r);
    if (r.is_raw()) bytes += r.raw_text().size();
  }
  std::vector<std::optional<Relation>> read(items.size());
  std::vector<std::exception_ptr> failed(items.size());
  SharedTasks tasks(items.size(), [&](std::size_t k) {
    try {
      read[k] = read_listed_relation(items[k]);
    } catch (...) {
      failed[k] = std::current_exception();
    }
  });
  tasks.start_helpers(
      helper_count(threads, bytes, kRelationBytesPerHelper, std::min<std::size_t>(3, items.size())));
  tasks.finish();

  std::vector<Relation> out;
  out.reserve(items.size());
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (failed[k]) std::rethrow_exception(failed[k]);
    out.push_back(std::move(*read[k]));
  }
  return out;
}

// The document's top-level values are raw: each part is laid out only while
// it is read, and each relation on its own, so the tape memory in use stays
// that of a few relations.
Pack build_pack(const JsonView& doc, TextLife life, HelperThreads threads) {
  Pack pack;
  const auto kinds = doc.find("kinds");
  if (!kinds || !kinds->is_object()) fault("no kinds");
  {
    const JsonTape part = part_tape(*kinds);
    pack.kinds.reserve(part.root().size());
    for (const auto& [name, k] : part.root().members())
      pack.kinds.insert_or_assign(std::string(name), read_kind(name, k));
  }

  const auto relations = doc.find("relations");
  if (!relations || !relations->is_array()) fault("no relations");
  {
    const JsonTape list = part_tape(*relations, 1);
    pack.relations = read_relations(list.root(), threads);
  }

  if (const auto procs = doc.find("procedures"); procs && procs->is_array()) {
    const JsonTape part = part_tape(*procs);
    pack.procedures.reserve(part.root().size());
    for (const JsonView p : part.root().items()) pack.procedures.push_back(read_procedure(p));
  }

  if (const auto labels_part = doc.find("labels"); labels_part && labels_part->is_object()) {
    const JsonTape part = part_tape(*labels_part);
    const JsonView labels = part.root();
    pack.labels.reserve(labels.size());
    for (const auto& [phrase, v] : labels.members()) {
      if (!v.is_array() || v.size() != 2) continue;
      const auto items = v.items();
      const JsonView k = items[0];
      const JsonView r = items[1];
      pack.labels.insert_or_assign(std::string(phrase), Label{std::string(k.is_string() ? k.text() : ""),
                                                              std::string(r.is_string() ? r.text() : "")});
    }
  }

  pack.model = json_string(doc, "model");
  pack.distribution = json_string(doc, "distribution");
  pack.version = json_string(doc, "version");
  if (const auto t = doc.find("terms")) pack.terms = JsonDocument(*t, life);
  if (const auto f = doc.find("forms"); f && f->is_array()) pack.forms = JsonDocument(*f, life);
  return pack;
}

}  // namespace

Fallible<Pack> load_pack(std::string_view text, TextLife life, HelperThreads threads) {
  try {
    auto tape = json_tape_parse(text, kJsonMaxDepth, 1);
    if (!tape) return fail(tape.error());
    return build_pack(tape->root(), life, threads);
  } catch (const LoadFault& f) {
    return fail(f.text);
  } catch (const std::bad_alloc&) {
    return fail("out of memory while loading the pack");
  } catch (...) {
    return fail("the pack could not be loaded");
  }
}

}  // namespace vo
