// The answer record and its JSON form.
#include <cmath>

#include "vo/engine/engine.hpp"

namespace vo {

Answer answer_new(Outcome outcome, std::string message) {
  Answer a;
  a.outcome = outcome;
  a.message = std::move(message);
  return a;
}

Json answer_to_json(const Answer& a) {
  Json out = Json::object();
  auto& m = out.members();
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

}  // namespace vo
