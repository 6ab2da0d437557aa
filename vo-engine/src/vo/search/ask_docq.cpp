/*
 * Turns a pack's documented question into an IndexedQuestion, and later lays a user's stripped
 * tokens over that record. index_documented_question tokenizes and strips the question text. It
 * then offers every number or group token, except one right after a caret, to each documented
 * input through add_candidates. It keeps only what unambiguous leaves, and lets confirm_slots
 * prune that when the question has checks. Each input is stored either as a SlotInput or as a
 * fixed JSON value, and tokens just after a slot's unit are flagged in as_written.
 * match_documented_question compares position by position and then reads each slot with
 * slot_value, in input order.
 */
#include "vo/search/ask_docq.hpp"

#include <cmath>

#include "vo/search/ask_strip.hpp"
#include "vo/search/ask_values.hpp"
#include "vo/search/ask_words.hpp"
#include "vo/core/num.hpp"
#include "vo/engine/pack.hpp"

namespace vo {

// Steps one code point at a time, since utf8_next moves i past a whole character, and copies the
// byte range [start, i) unchanged. Multibyte characters therefore survive intact, while every
// space character is dropped, so "[1, 2]" becomes "[1,2]".
std::string without_white_space(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t start = i;
    char32_t c = utf8_next(text, i);
    if (!is_unicode_space(c)) out.append(text.substr(start, i - start));
  }
  return out;
}

// Only the first element is followed: [[1,2],3] gives 2, while [1,[2]] gives 1.
std::size_t nesting_depth(const Json& value) {
  if (!value.is_array()) return 0;
  if (value.items().empty()) return 1;
  return 1 + nesting_depth(value.items().front());
}

Json documented_value_json(const DocumentedValue& value) {
  switch (value.kind()) {
    case InputValue::JsonKind: return std::get<0>(value.value);
    case InputValue::TextKind: return Json(std::get<1>(value.value));
    case InputValue::IntKind: return Json(static_cast<long long>(std::get<2>(value.value)));
    case InputValue::FloatKind: {
      const double x = std::get<3>(value.value);
      if (!std::isfinite(x)) return Json();
      // The JSON number keeps the text float_repr writes, not a reparsed double.
      return Json::number_text(float_repr(x));
    }
  }
  // Reached only when kind() is none of the four cases above.
  return Json();
}

// --- matching --------------------------------------------------------------

namespace {

// A whole number within ±9e15 as an integer, else nothing.
std::optional<std::int64_t> exact_integer(double x) {
  // 9e15 lies below 2^53, so every whole double in range is exact and the cast cannot overflow:
  // 3.0 gives 3, while 3.5 and 1e16 give nothing.
  if (!std::isfinite(x) || x != std::trunc(x) || std::fabs(x) > 9e15) return std::nullopt;
  return static_cast<std::int64_t>(x);
}

// An integer slot declines a value that is not whole instead of rounding it, so 2.5 read for it
// fails the whole match.
std::optional<DocumentedValue> number_value(double x, bool integer) {
  if (integer) {
    auto n = exact_integer(x);
    if (!n) return std::nullopt;
    return InputValue::integer(*n);
  }
  return InputValue::real(x);
}

// tok is the user's token; doc is the documented token at the same position, used only by the list
// slots to compare nesting depth. Any nothing returned here makes match_documented_question reject
// the question.
std::optional<DocumentedValue> slot_value(const ValueSlot& slot, const Token& doc, const Token& tok) {
  const double x = tok.number;
  if (auto* s = std::get_if<PlainNumberSlot>(&slot)) {
    if (!std::isfinite(x)) return std::nullopt;
    return number_value(x, s->integer);
  }
  // The number before a "%" token, so 25 reads as 0.25.
  if (std::get_if<PercentSlot>(&slot)) return InputValue::real(x / 100.0);
  if (auto* s = std::get_if<QuantityTextSlot>(&slot)) {
    std::string text = tok.raw;
    // The documented value was the negation of the written number: leading plus signs are dropped
    // and a minus is added, so "+5" becomes "-5".
    if (s->negate) {
      std::size_t plus = 0;
      while (plus < text.size() && text[plus] == '+') ++plus;
      text.erase(0, plus);
      text.insert(text.begin(), '-');
    }
    std::string cleaned;
    for (std::size_t k = 0; k < text.size(); ++k) {
      // Both characters of a "--" pair are skipped, so negating "-3" (giving "--3") yields "3".
      if (text[k] == '-' && k + 1 < text.size() && text[k + 1] == '-') {
        ++k;
        continue;
      }
      cleaned.push_back(text[k]);
    }
    // The unit follows after one blank: "5" with unit "m" becomes "5 m".
    if (!s->unit.empty()) cleaned += " " + s->unit;
    return InputValue::text(std::move(cleaned));
  }
  if (auto* s = std::get_if<ConvertedNumberSlot>(&slot)) {
    Fallible<Unit> unit = parse_unit(s->unit);
    if (!unit) return std::nullopt;
    // The written number goes through the unit's scale and offset; with scale 1000 and offset 0, a
    // 2 becomes 2000.
    return InputValue::real(unit->scale * x + unit->offset);
  }
  if (auto* s = std::get_if<ListElementSlot>(&slot)) {
    auto list = parse_value_text(tok.raw);
    // The user's token must parse as a list long enough to hold the slot's index.
    if (!list || s->index >= list->items().size()) return std::nullopt;
    const Json& e = list->items()[s->index];
    if (!e.is_number()) return std::nullopt;
    auto v = e.as_f64();
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return number_value(*v, s->integer);
  }
  if (std::get_if<ListValueSlot>(&slot)) {
    auto q = parse_value_text(tok.raw);
    // The documented token must be a group of the same nesting depth, so [1,2] cannot stand in for
    // [[1,2]]. The user's parsed list is returned as the value.
    if (!q || doc.kind != TokenKind::Group) return std::nullopt;
    auto d = parse_value_text(doc.raw);
    if (!d || nesting_depth(*q) != nesting_depth(*d)) return std::nullopt;
    return InputValue::json(std::move(*q));
  }
  if (auto* s = std::get_if<ListTextSlot>(&slot)) {
    auto q = parse_value_text(tok.raw);
    auto d = parse_value_text(doc.raw);
    if (!q || !d || nesting_depth(*q) != nesting_depth(*d)) return std::nullopt;
    // The trimmed raw token loses its first and last characters (the brackets); they are put back
    // only for a bracketed slot, so "[1, 2]" gives "1, 2" or "[1, 2]".
    std::vector<char32_t> chars = word_chars(trim_unicode_space(tok.raw), std::string::npos);
    std::string inner;
    for (std::size_t k = 1; k + 1 < chars.size(); ++k) append_utf8(inner, chars[k]);
    if (s->bracketed) {
      inner.insert(inner.begin(), '[');
      inner.push_back(']');
    }
    return InputValue::text(inner);
  }
  return std::nullopt;
}

// Positions flagged in as_written, and case-sensitive words, must match byte for byte; other
// tokens match by kind and text. Two groups that still differ agree when their text is equal
// without white space, so "[1,2]" matches "[1, 2]".
bool plain_position_agrees(const IndexedQuestion& r, std::size_t i, const Token& d, const Token& t) {
  bool agree;
  if (r.as_written[i] || is_case_sensitive_word(d) || is_case_sensitive_word(t)) {
    agree = d.raw == t.raw;
  } else {
    agree = d.kind == t.kind && d.text == t.text;
  }
  if (!agree && d.kind == TokenKind::Group && t.kind == TokenKind::Group) {
    agree = without_white_space(d.text) == without_white_space(t.text);
  }
  return agree;
}

// Kinds must match. Only list-element slots add more: both tokens must parse as lists of equal
// length with all-number user elements, and elements no slot names must equal the documented ones.
// With a slot at index 1 of [1,2,3], the user's [1,9,3] agrees and [5,9,3] does not.
bool slot_position_agrees(const std::vector<const ValueSlot*>& slots, const Token& d, const Token& t) {
  if (d.kind != t.kind) return false;
  std::vector<std::size_t> named;
  for (const ValueSlot* s : slots) {
    if (auto* e = std::get_if<ListElementSlot>(s)) named.push_back(e->index);
  }
  if (named.empty()) return true;
  auto dl = parse_value_text(d.raw);
  auto tl = parse_value_text(t.raw);
  if (!dl || !tl) return false;
  const auto& de = dl->items();
  const auto& te = tl->items();
  if (de.size() != te.size()) return false;
  for (std::size_t k = 0; k < te.size(); ++k) {
    if (!te[k].is_number()) return false;
    const bool slot_here = std::find(named.begin(), named.end(), k) != named.end();
    if (!slot_here && !values_equal(de[k], te[k])) return false;
  }
  return true;
}

}  // namespace

std::optional<DocumentedValues> match_documented_question(const IndexedQuestion& record,
                                                          std::span<const Token> tokens) {
  const std::size_t n = record.tokens.size();
  // Lengths and slot positions are checked first, so the loops below can index record.tokens,
  // tokens and as_written without bounds checks.
  if (tokens.size() != n || record.as_written.size() != n) return std::nullopt;
  for (const auto& [name, input] : record.inputs)
    if (auto* s = std::get_if<SlotInput>(&input); s && s->position >= n) return std::nullopt;
  // The slots at each position, gathered in input order into one list.
  std::vector<const ValueSlot*> slots_here;
  for (std::size_t i = 0; i < n; ++i) {
    slots_here.clear();
    for (const auto& [name, input] : record.inputs)
      if (auto* s = std::get_if<SlotInput>(&input); s && s->position == i) slots_here.push_back(&s->slot);
    const Token& d = record.tokens[i];
    const Token& t = tokens[i];
    // A position with no slot must agree as plain text; a slot position only needs a token of the
    // same kind (and list shape).
    const bool ok = slots_here.empty() ? plain_position_agrees(record, i, d, t) : slot_position_agrees(slots_here, d, t);
    if (!ok) return std::nullopt;
  }
  DocumentedValues values;
  values.reserve(record.inputs.size());
  for (const auto& [name, input] : record.inputs) {
    if (auto* fixed = std::get_if<Json>(&input)) {
      // Fixed inputs take their documented value whatever the user wrote.
      values.emplace_back(name, input_value_from_json(*fixed));
      continue;
    }
    // An input that is not fixed can only be a SlotInput, the variant's other alternative.
    const SlotInput& s = std::get<SlotInput>(input);
    auto v = slot_value(s.slot, record.tokens[s.position], tokens[s.position]);
    // One unreadable slot rejects the whole match, not just that input.
    if (!v) return std::nullopt;
    values.emplace_back(name, std::move(*v));
  }
  return values;
}

std::optional<DocumentedValue> own_slot_value(const ValueSlot& slot, std::span<const Token> tokens,
                                              std::size_t position) {
  if (position >= tokens.size()) return std::nullopt;
  const Token& t = tokens[position];
  // The token is compared with itself, so only the kind and list-shape checks can fail, for
  // instance a list-element slot over a list holding a non-number.
  if (!slot_position_agrees({&slot}, t, t)) return std::nullopt;
  return slot_value(slot, t, t);
}

// --- reading a documented question ------------------------------------------

namespace {

// One possible reading of an input at a token position. An input or a position may have several
// candidates until unambiguous filters them.
struct Candidate {
  std::string name;
  std::size_t position;
  ValueSlot slot;
};

bool written_as_integer(const Json& v) {
  // Judged by the number's written text, not by its value.
  return v.is_number() && (number_text_i64(v.text()) || number_text_u64(v.text()));
}

// Gives nothing for a null pointer, a non-number, or a non-finite value.
std::optional<double> finite_number(const Json* v) {
  if (!v || !v->is_number()) return std::nullopt;
  auto x = v->as_f64();
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return x;
}

// UTF-8 continuation bytes have the form 10xxxxxx.
bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Candidates of one input at the number or group token at p.
void add_candidates(const Pack& pack, const Relation* rel, const std::vector<Token>& t, std::size_t p,
                    const std::string& name, const Json& v, std::vector<Candidate>& out) {
  const Token& tok = t[p];
  const double x = tok.number;
  // For a formula, the token must be a number and the documented input must carry a finite "si"
  // value. The written number is converted with the unit tokens after it when their dimension
  // matches the symbol's kind, or taken as is for a dimensionless kind.
  if (rel) {
    if (tok.kind != TokenKind::Number) return;
    const Symbol* sym = rel->find_symbol(name);
    if (!sym) return;
    const Kind* kind = pack.find_kind(sym->kind);
    if (!kind) return;
    auto s = finite_number(v.find("si"));
    if (!s) return;
    double y;
    std::string unit_text;
    auto u = read_unit_tokens(t, p);
    if (u && u->unit.dimension == kind->dim) {
      // A difference kind uses the scale only. With scale 1 and offset 273.15, a written 20 gives
      // 293.15 as a level but 20 as a difference.
      y = kind->difference ? u->unit.scale * x : u->unit.scale * x + u->unit.offset;
      unit_text = u->text;
    } else if (kind->dim.is_dimensionless()) {
      y = x;
    } else {
      return;
    }
    if (numbers_close(y, *s, 1e-9)) {
      out.push_back({name, p, QuantityTextSlot{unit_text, false}});
    } else if (numbers_close(-y, *s, 1e-9)) {
      out.push_back({name, p, QuantityTextSlot{unit_text, true}});
    }
    return;
  }
  // Readings are tried in order: the number as written, then a percent when "%" follows, then a
  // unit conversion. Only the first that fits is added, so 50 followed by "%" with a value of 0.5
  // gives a PercentSlot.
  if (tok.kind == TokenKind::Number) {
    if (auto num = finite_number(&v)) {
      if (numbers_close(x, *num, 1e-9)) {
        out.push_back({name, p, PlainNumberSlot{written_as_integer(v)}});
      } else if (p + 1 < t.size() && t[p + 1].raw == "%"sv && numbers_close(x / 100.0, *num, 1e-9)) {
        out.push_back({name, p, PercentSlot{}});
      } else if (auto u = read_unit_tokens(t, p); u && numbers_close(u->unit.scale * x + u->unit.offset, *num, 1e-9)) {
        out.push_back({name, p, ConvertedNumberSlot{u->text}});
      }
      return;
    }
    // A text value such as "5 m": its first token must be a number close to the written one, and
    // the trimmed rest must equal the unit text read after the token.
    if (v.is_string()) {
      std::vector<Token> vt = tokenize(v.text());
      if (vt.empty() || vt[0].kind != TokenKind::Number || !numbers_close(vt[0].number, x, 1e-9)) return;
      const std::string_view s = trim_unicode_space(v.text());
      const std::size_t cut = vt[0].raw.size();
      // The cut must not land inside a multibyte character of the value text.
      if (s.size() < cut || (cut < s.size() && is_utf8_continuation(s[cut]))) return;
      const std::string_view rest = trim_unicode_space(s.substr(cut));
      if (rest.empty()) return;
      auto u = read_unit_tokens(t, p);
      if (!u || u->text != rest) return;
      out.push_back({name, p, QuantityTextSlot{std::string(rest), false}});
    }
    return;
  }
  if (tok.kind != TokenKind::Group) return;
  // A text value is compared as a list, wrapped in brackets unless it starts with "[": "1, 2" is
  // read as [1, 2].
  if (v.is_string()) {
    auto q = parse_value_text(tok.raw);
    if (!q) return;
    const std::string_view s = trim_unicode_space(v.text());
    const bool bracketed = !s.empty() && s.front() == '[';
    std::string wrapped;
    if (!bracketed) {
      wrapped.reserve(s.size() + 2);
      wrapped.push_back('[');
      wrapped.append(s);
      wrapped.push_back(']');
    }
    auto d = bracketed ? parse_value_text(s) : parse_value_text(wrapped);
    if (d && values_equal(*q, *d)) out.push_back({name, p, ListTextSlot{bracketed}});
    return;
  }
  if (v.is_array()) {
    auto q = parse_value_text(tok.raw);
    if (q && values_equal(*q, v)) out.push_back({name, p, ListValueSlot{}});
    return;
  }
  // A single number gives one candidate per equal list element; a value of 2 over [2,3,2] gives
  // candidates at indices 0 and 2.
  if (auto num = finite_number(&v)) {
    auto q = parse_value_text(tok.raw);
    if (!q) return;
    const bool integer = written_as_integer(v);
    for (std::size_t j = 0; j < q->items().size(); ++j) {
      auto e = finite_number(&q->items()[j]);
      if (e && numbers_close(*e, *num, 1e-9)) out.push_back({name, p, ListElementSlot{j, integer}});
    }
  }
}

// A token right after "^" is an exponent and is never taken as a slot.
bool follows_caret(const std::vector<Token>& t, std::size_t p) { return p > 0 && t[p - 1].raw == "^"sv; }

// Candidates that no other candidate or token could be taken for.
SlotMap unambiguous(const std::vector<Candidate>& cands, const std::vector<Token>& t) {
  // A candidate survives only when three things hold. No other candidate has its input name. No
  // other candidate shares its position, unless both are list elements at different indices. No
  // other token outside an exponent has the same kind and text. In "2 m by 2 s" an input of 2 is
  // dropped.
  SlotMap map;
  for (std::size_t a = 0; a < cands.size(); ++a) {
    const Candidate& c = cands[a];
    const auto* elem = std::get_if<ListElementSlot>(&c.slot);
    bool keep = true;
    for (std::size_t b = 0; b < cands.size() && keep; ++b) {
      if (a == b) continue;
      const Candidate& o = cands[b];
      if (o.name == c.name) keep = false;
      if (o.position == c.position) {
        const auto* other = std::get_if<ListElementSlot>(&o.slot);
        if (!(elem && other && other->index != elem->index)) keep = false;
      }
    }
    for (std::size_t q = 0; q < t.size() && keep; ++q) {
      if (q == c.position || follows_caret(t, q)) continue;
      if (t[q].kind == t[c.position].kind && t[q].text == t[c.position].text) keep = false;
    }
    if (keep) map.push_back(SlotEntry{c.name, c.position, c.slot});
  }
  return map;
}

}  // namespace

std::optional<IndexedQuestion> index_documented_question(const Pack& pack, const Json& question) {
  const Json* q = question.find("q");
  if (!q || !q->is_string()) return std::nullopt;
  std::vector<Token> all = tokenize(q->text());
  const TokenSpan span = strip_request(all);
  IndexedQuestion rec;
  rec.tokens.assign(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(span.start)),
                    std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(span.end)));
  rec.outcome = outcome_from_text(json_string(question, "outcome"));
  const std::string key = json_string(question, "key");
  rec.as_written.assign(rec.tokens.size(), 0);
  // A question that is not solved keeps only its tokens and outcome; no key or inputs are
  // required.
  if (rec.outcome != Outcome::Solved) return rec;
  const Json* inputs = question.find("inputs");
  // A solved question without a key or an inputs object is declined.
  if (key.empty() || !inputs || !inputs->is_object()) return std::nullopt;
  rec.key = key;
  rec.inputs.reserve(inputs->members().size());
  // A null relation means the key names no formula, and the inputs are compared as plain values.
  const Relation* rel = find_capability(pack.relations, key);
  const std::vector<Token>& t = rec.tokens;

  std::vector<Candidate> cands;
  for (std::size_t p = 0; p < t.size(); ++p) {
    if (follows_caret(t, p)) continue;
    if (t[p].kind != TokenKind::Number && t[p].kind != TokenKind::Group) continue;
    for (const auto& [name, v] : inputs->members()) add_candidates(pack, rel, t, p, name, v, cands);
  }
  SlotMap slots = unambiguous(cands, t);
  const Json* checks = question.find("checks");
  // Without checks, every unambiguous slot is kept as found.
  if (checks && checks->is_array()) confirm_slots(pack, question, t, slots);

  for (const auto& [name, v] : inputs->members()) {
    auto it = std::find_if(slots.begin(), slots.end(), [&name = name](const SlotEntry& s) { return s.name == name; });
    if (it != slots.end()) {
      rec.inputs.emplace_back(name, SlotInput{it->slot, it->position});
      std::string_view unit;
      if (auto* qt = std::get_if<QuantityTextSlot>(&it->slot)) unit = qt->unit;
      if (auto* cn = std::get_if<ConvertedNumberSlot>(&it->slot)) unit = cn->unit;
      if (!unit.empty()) {
        // The unit tokens after a unit slot must then match by raw text.
        if (auto u = read_unit_tokens(t, it->position)) {
          for (std::size_t k = 1; k <= u->token_count && it->position + k < t.size(); ++k) {
            rec.as_written[it->position + k] = 1;
          }
        }
      }
      continue;
    }
    // A formula input not found in the wording becomes its SI value as a fixed number; a missing
    // "si" declines the question.
    if (rel) {
      auto s = finite_number(v.find("si"));
      if (!s) return std::nullopt;
      rec.inputs.emplace_back(name, Json::number_text(float_repr(*s)));
      continue;
    }
    // Any other unfound input keeps its documented JSON.
    rec.inputs.emplace_back(name, v);
  }
  if (const Json* target = question.find("target"); target && target->is_string()) rec.target = target->text();
  return rec;
}

}  // namespace vo
