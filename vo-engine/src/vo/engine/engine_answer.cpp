// The answer record and its JSON form.
#include <charconv>
#include <cmath>

#include "vo/engine/engine.hpp"

namespace vo {

Answer answer_new(Outcome outcome, std::string message) {
  Answer a;
  a.outcome = outcome;
  a.message = std::move(message);
  return a;
}

// Members come in a fixed order: outcome, message, value, unit and si are always present (value
// and unit as null when unset, si as a possibly empty object), while the others appear only when
// set or non-empty. answer_json_text writes the same order as text, so a change to one needs the
// same change in the other.
Json answer_to_json(const Answer& a) {
  Json out = Json::object();
  auto& m = out.members();
  // Twelve is the count of members this object can hold at most.
  m.reserve(12);
  m.emplace_back("outcome", Json(outcome_text(a.outcome)));
  m.emplace_back("message", Json(a.message));
  // Json(double) gives null for a value that is not finite.
  m.emplace_back("value", a.value ? Json(*a.value) : Json());
  m.emplace_back("unit", a.unit ? Json(*a.unit) : Json());
  if (a.solved_for) m.emplace_back("solved_for", Json(*a.solved_for));
  Json si = Json::object();
  si.members().reserve(a.si.size());
  for (const auto& [name, v] : a.si) si.members().emplace_back(name, Json(v));
  m.emplace_back("si", std::move(si));
  if (!a.values.empty()) {
    Json values = Json::array();
    // Each entry becomes a three-element array [name, value, unit]; v.value is already Json and is
    // placed as it is.
    for (const auto& v : a.values) values.push(Json(JsonArray{Json(v.name), v.value, Json(v.unit)}));
    m.emplace_back("values", std::move(values));
  }
  if (a.target) m.emplace_back("target", Json(*a.target));
  if (!a.phrase.empty()) m.emplace_back("phrase", Json(a.phrase));
  if (!a.assumptions.empty()) {
    Json list = Json::array();
    for (const auto& s : a.assumptions) list.push(Json(s));
    m.emplace_back("assumptions", std::move(list));
  }
  if (!a.name.empty()) m.emplace_back("name", Json(a.name));
  if (!a.equation.empty()) m.emplace_back("equation", Json(a.equation));
  return out;
}

namespace {

// A float as Json(double) writes it: shortest round-trip text, null when not
// finite.
void put_float(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[64];
  // to_chars with no format argument writes the shortest text that reads back to the same double,
  // well within 64 characters.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Every member after "outcome" is written through this helper, which puts the comma first; that is
// why "outcome" is written by hand with no comma before it.
void put_member(std::string& out, std::string_view name) {
  out.push_back(',');
  json_escape_to(out, name);
  out.push_back(':');
}

}  // namespace

std::string answer_json_text(const Answer& a) {
  std::string out;
  // 256 covers the fixed member names and short fields; message and equation are added because
  // they can be long.
  out.reserve(256 + a.message.size() + a.equation.size());
  out += "{\"outcome\":";
  json_escape_to(out, outcome_text(a.outcome));
  put_member(out, "message");
  json_escape_to(out, a.message);
  put_member(out, "value");
  if (a.value)
    put_float(out, *a.value);
  else
    out += "null";
  put_member(out, "unit");
  if (a.unit)
    json_escape_to(out, *a.unit);
  else
    out += "null";
  if (a.solved_for) {
    put_member(out, "solved_for");
    json_escape_to(out, *a.solved_for);
  }
  put_member(out, "si");
  out.push_back('{');
  // Pairs keep their stored order; the comma goes before every pair but the first, so two pairs
  // give {"a":1,"b":2}.
  for (std::size_t i = 0; i < a.si.size(); ++i) {
    if (i) out.push_back(',');
    json_escape_to(out, a.si[i].first);
    out.push_back(':');
    put_float(out, a.si[i].second);
  }
  out.push_back('}');
  if (!a.values.empty()) {
    put_member(out, "values");
    out.push_back('[');
    for (std::size_t i = 0; i < a.values.size(); ++i) {
      if (i) out.push_back(',');
      out.push_back('[');
      json_escape_to(out, a.values[i].name);
      out.push_back(',');
      // dump_to writes the Json's own text, matching what answer_to_json embeds for the same
      // field.
      a.values[i].value.dump_to(out);
      out.push_back(',');
      json_escape_to(out, a.values[i].unit);
      out.push_back(']');
    }
    out.push_back(']');
  }
  if (a.target) {
    put_member(out, "target");
    json_escape_to(out, *a.target);
  }
  if (!a.phrase.empty()) {
    put_member(out, "phrase");
    json_escape_to(out, a.phrase);
  }
  if (!a.assumptions.empty()) {
    put_member(out, "assumptions");
    out.push_back('[');
    for (std::size_t i = 0; i < a.assumptions.size(); ++i) {
      if (i) out.push_back(',');
      json_escape_to(out, a.assumptions[i]);
    }
    out.push_back(']');
  }
  if (!a.name.empty()) {
    put_member(out, "name");
    json_escape_to(out, a.name);
  }
  if (!a.equation.empty()) {
    put_member(out, "equation");
    json_escape_to(out, a.equation);
  }
  out.push_back('}');
  return out;
}

}  // namespace vo
