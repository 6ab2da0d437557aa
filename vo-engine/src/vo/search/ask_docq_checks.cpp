// The checks of a documented question: variants with one value changed,
// which confirm (or reject) the value slots found in its wording.
#include <algorithm>
#include <cmath>

#include "vo/search/ask_docq.hpp"
#include "vo/search/ask_strip.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// Only the shorter length is compared; tokens beyond it are never reported.
std::vector<std::size_t> differing_positions(const std::vector<Token>& a, const std::vector<Token>& b) {
  std::vector<std::size_t> out;
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < n; ++k) {
    if (a[k].raw != b[k].raw) out.push_back(k);
  }
  return out;
}

// Two numbers compare by value, so "2" and "2.0" are equal; any other pair compares raw text.
bool token_lists_equal(const std::vector<Token>& a, const std::vector<Token>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].kind == TokenKind::Number && b[k].kind == TokenKind::Number) {
      if (!numbers_close(a[k].number, b[k].number, 1e-9)) return false;
    } else if (a[k].raw != b[k].raw) {
      return false;
    }
  }
  return true;
}

namespace {

// Plain JSON equality; object members compared by name, in any order.
bool json_equal(const Json& a, const Json& b) {
  // Numbers compare by their text here, so 1 and 1.0 differ.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::Type::Null: return true;
    case Json::Type::Bool: return a.as_bool() == b.as_bool();
    case Json::Type::Number:
    case Json::Type::String: return a.text() == b.text();
    case Json::Type::Array: {
      if (a.items().size() != b.items().size()) return false;
      for (std::size_t k = 0; k < a.items().size(); ++k) {
        if (!json_equal(a.items()[k], b.items()[k])) return false;
      }
      return true;
    }
    case Json::Type::Object: {
      // Equal member counts, with each member found on both sides.
      if (a.members().size() != b.members().size()) return false;
      for (const auto& [name, value] : a.members()) {
        const Json* other = b.find(name);
        if (!other || !json_equal(value, *other)) return false;
      }
      for (const auto& [name, value] : b.members()) {
        const Json* other = a.find(name);
        if (!other || !json_equal(value, *other)) return false;
      }
      return true;
    }
  }
  return false;
}

double number_or_nan(const Json& v) {
  auto x = v.as_f64();
  // Unreadable or non-finite numbers become NaN.
  if (!x || !std::isfinite(*x)) return std::nan("");
  return *x;
}

// A text read as a list: as written, else wrapped in brackets.
std::optional<Json> text_as_list(const std::string& s) {
  // "1, 2" does not parse as written, but "[1, 2]" does.
  if (auto v = parse_value_text(s)) return v;
  return parse_value_text("[" + s + "]");
}

}  // namespace

bool check_values_equal(const Json& a, const Json& b, bool relation) {
  if (relation) {
    const Json* sa = a.find("si");
    const Json* sb = b.find("si");
    // Formula values must both be objects with a numeric "si" member.
    if (!a.is_object() || !b.is_object() || !sa || !sb || !sa->is_number() || !sb->is_number()) return false;
    return numbers_close(number_or_nan(*sa), number_or_nan(*sb), 1e-6);
  }
  if (a.is_number() && b.is_number()) return numbers_close(number_or_nan(a), number_or_nan(b), 1e-6);
  // Two texts compare as lists when both parse as lists, else token by token, so "5 m" equals "5.0
  // m".
  if (a.is_string() && b.is_string()) {
    auto la = text_as_list(a.text());
    auto lb = text_as_list(b.text());
    if (la && lb) return check_values_equal(*la, *lb, false);
    return token_lists_equal(tokenize(a.text()), tokenize(b.text()));
  }
  if (a.is_string() && b.is_array()) {
    auto la = text_as_list(a.text());
    return la && check_values_equal(*la, b, false);
  }
  if (a.is_array() && b.is_string()) {
    auto lb = text_as_list(b.text());
    return lb && check_values_equal(a, *lb, false);
  }
  if (a.is_array() && b.is_array()) {
    if (a.items().size() != b.items().size()) return false;
    for (std::size_t k = 0; k < a.items().size(); ++k) {
      if (!check_values_equal(a.items()[k], b.items()[k], false)) return false;
    }
    return true;
  }
  // Anything else, such as booleans, null, objects or mixed types, compares as plain JSON.
  return json_equal(a, b);
}

namespace {

bool contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void add_name(std::vector<std::string>& names, const std::string& name) {
  if (!contains(names, name)) names.push_back(name);
}

// Names whose value differs or is missing from the check, then names only the check has; each name
// is listed once.
std::vector<std::string> changed_inputs(const Json& documented, const Json& check, bool relation) {
  std::vector<std::string> changed;
  for (const auto& [name, value] : documented.members()) {
    const Json* other = check.find(name);
    if (!other || !check_values_equal(value, *other, relation)) add_name(changed, name);
  }
  for (const auto& [name, value] : check.members()) {
    if (!documented.find(name)) add_name(changed, name);
  }
  return changed;
}

struct CheckContext {
  const Pack& pack;
  const Relation* relation;
  std::size_t position;              // where the check's wording differs
  const Token& token;                // the check's token there
  const Json& inputs;                // the check's "inputs"
  const std::vector<std::string>& changed;
};

// Every slot at the differing position must belong to a changed input. It must also read a value
// from the check's token, and that value must equal what the check states for that input.
bool verify_slots(const std::vector<const SlotEntry*>& slots, const CheckContext& c) {
  for (const SlotEntry* s : slots) {
    if (!contains(c.changed, s->name)) return false;
    // The check's wording matched against itself with this one slot (at
    // the one position where the wordings differ).
    if (s->position != c.position) return false;
    // The single differing token is read as a one-token question at index 0.
    const std::optional<DocumentedValue> read = own_slot_value(s->slot, std::span<const Token>(&c.token, 1), 0);
    if (!read) return false;
    const DocumentedValue& v = *read;
    const Json* stated = c.inputs.find(s->name);
    if (!stated) return false;
    Json value;
    if (c.relation) {
      const Symbol* sym = c.relation->find_symbol(s->name);
      const Kind* kind = sym ? c.pack.find_kind(sym->kind) : nullptr;
      // A formula slot reads text such as "5 m"; its number is converted to SI the way
      // add_candidates converts it.
      if (!kind || v.kind() != InputValue::TextKind) return false;
      std::vector<Token> vt = tokenize(std::get<std::string>(v.value));
      if (vt.empty() || vt[0].kind != TokenKind::Number) return false;
      double x = vt[0].number;
      if (auto u = read_unit_tokens(vt, 0)) {
        x = kind->difference ? u->unit.scale * x : u->unit.scale * x + u->unit.offset;
      }
      value = Json::object();
      value.push("si", Json(x));
    } else {
      value = documented_value_json(v);
    }
    // Any mismatch rejects all the slots at this position for this check.
    if (!check_values_equal(value, *stated, c.relation != nullptr)) return false;
  }
  return true;
}

}  // namespace

void confirm_slots(const Pack& pack, const Json& question, const std::vector<Token>& tokens, SlotMap& slots) {
  if (slots.empty()) return;  // nothing to confirm
  const std::string key = json_string(question, "key");
  const Relation* relation = find_capability(pack.relations, key);
  const Json* documented = question.find("inputs");
  const Json* checks = question.find("checks");
  // With no inputs object, every input a check names counts as changed.
  static const Json kNoInputs = Json::object();
  if (!documented || !documented->is_object()) documented = &kNoInputs;
  std::vector<std::string> confirmed;
  std::vector<std::string> rejected;
  if (checks && checks->is_array()) {
    const auto& list = checks->items();
    // At most kMaxChecks checks are read; later ones are ignored.
    const std::size_t count = std::min(list.size(), kMaxChecks);
    for (std::size_t k = 0; k < count; ++k) {
      const Json& check = list[k];
      const Json* cq = check.find("q");
      const Json* ci = check.find("inputs");
      if (!cq || !cq->is_string() || !ci || !ci->is_object()) continue;
      // The check's tokens are spelled only where they are read.
      const TokenCut cut(cq->text());
      const TokenSpan span = strip_request(cut);
      // A check must have as many stripped tokens as the question.
      if (span.end - span.start != tokens.size()) continue;
      // The one position where the raw texts differ, if there is just one.
      std::size_t differing = 0, where = 0;
      // Counting stops at two differences, since only one is needed to decide.
      for (std::size_t p = 0; p < tokens.size() && differing < 2; ++p) {
        if (!cut.raw_is(span.start + p, tokens[p].raw)) ++differing, where = p;
      }
      // A check that differs in no position, or in more than one, says nothing about the slots.
      if (differing != 1) continue;
      std::vector<const SlotEntry*> at;
      for (const SlotEntry& s : slots) {
        if (s.position == where) at.push_back(&s);
      }
      if (at.empty()) continue;
      const std::vector<std::string> changed = changed_inputs(*documented, *ci, relation != nullptr);
      const Token token = cut.token(span.start + where);
      const CheckContext context{pack, relation, where, token, *ci, changed};
      // The slot count at the position must equal the changed-input count. A check that changes
      // two inputs where one slot sits therefore rejects that slot.
      const bool ok = at.size() == changed.size() && verify_slots(at, context);
      for (const SlotEntry* s : at) add_name(ok ? confirmed : rejected, s->name);
    }
  }
  slots.erase(std::remove_if(slots.begin(), slots.end(),
                             [&](const SlotEntry& s) {
                               // A slot is kept only when some check confirmed it and none
                               // rejected it, so slots no check reached are removed as well.
                               return !contains(confirmed, s.name) || contains(rejected, s.name);
                             }),
              slots.end());
}

}  // namespace vo
