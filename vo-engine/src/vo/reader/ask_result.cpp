/*
 * Builds the JSON result object that the question reader returns, either from a reading or from an
 * outcome alone. solve_and_answer looks up the capability's display name and kind, then writes the
 * request and reading members. After that it takes one of three paths: it reports needs, unread
 * values and doubts as NeedsInput; it stops with an empty outcome and message when not solving; or
 * it calls solve and attaches the engine's answer through answer_object and the put_ helpers.
 * Members appear in the order they are pushed, and remove_answer and replace_member edit the
 * finished object in place.
 */
#include "vo/reader/ask_result.hpp"

#include <algorithm>
#include <cmath>

#include "vo/reader/ask_naming_phrase.hpp"
#include "vo/reader/ask_unread_unit.hpp"
#include "vo/search/ask_docq.hpp"
#include "vo/core/strings.hpp"

namespace vo {

namespace {

// NaN or infinity becomes JSON null rather than a number, since JSON has no literal for either.
Json finite_number(double v) { return std::isfinite(v) ? Json(v) : Json(); }

}  // namespace

AskResult outcome_object(Outcome outcome, std::string_view message) {
  Json out = Json::object();
  out.push("outcome", Json(outcome_text(outcome)));
  out.push("capability", Json());
  out.push("inputs", Json::object());
  out.push("target", Json());
  out.push("message", Json(message));
  return out;
}

NameAndKind capability_name_and_kind(const Pack& pack, std::string_view key) {
  // Relations are searched before procedures, so a key found in both reads as "formula"; a key
  // found in neither gives an empty name and kind.
  if (const Relation* r = find_capability(pack.relations, key)) return {r->name, "formula"};
  if (const Procedure* p = find_capability(pack.procedures, key)) return {p->name, "procedure"};
  return {};
}

Json alternatives_entries(const Pack& pack, const std::vector<std::string>& keys) {
  Json out = Json::array();
  for (const auto& key : keys) {
    Json entry = Json::object();
    entry.push("capability", Json(key));
    entry.push("name", Json(capability_name_and_kind(pack, key).name));
    out.push(std::move(entry));
  }
  return out;
}

void remove_answer(AskResult& result) {
  if (!result.is_object()) return;
  auto& members = result.members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].first != "answer"sv) continue;
    // Moving the last member into the answer's slot removes it without shifting, but changes
    // order: members a, answer, b, c become a, c, b. Only the first "answer" is removed.
    if (i + 1 != members.size()) members[i] = std::move(members.back());
    members.pop_back();
    return;
  }
}

void replace_member(AskResult& result, std::string_view key, Json value) {
  // A key that is not present leaves the result unchanged; no member is added.
  if (Json* m = result.find(key)) *m = std::move(value);
}

Json strings_to_json(const std::vector<std::string>& texts) {
  Json out = Json::array();
  for (const auto& t : texts) out.push(Json(t));
  return out;
}

void put_text_member(Json& object, std::string key, const std::optional<std::string>& text) {
  object.push(std::move(key), text ? Json(*text) : Json());
}

void put_si_member(Json& object, const Answer& answer) {
  // An empty si list writes no member at all, whereas an absent unit is still written, as null.
  if (answer.si.empty()) return;
  Json list = Json::array();
  for (const auto& [name, value] : answer.si) {
    Json pair = Json::array();
    pair.push(Json(name));
    // Each entry is a two-element array [name, value], with a non-finite value written as null.
    pair.push(finite_number(value));
    list.push(std::move(pair));
  }
  object.push("si", std::move(list));
}

void put_values_member(Json& object, const Answer& answer) {
  if (answer.values.empty()) return;
  Json list = Json::array();
  for (const auto& v : answer.values) {
    Json triple = Json::array();
    triple.push(Json(v.name));
    triple.push(v.value);
    triple.push(Json(v.unit));
    list.push(std::move(triple));
  }
  object.push("values", std::move(list));
}

Json answer_object(const Answer& answer) {
  Json out = Json::object();
  out.push("outcome", Json(outcome_text(answer.outcome)));
  out.push("message", Json(answer.message));
  // The value is null both when the engine gave none and when the one it gave is not finite.
  out.push("value", answer.value ? finite_number(*answer.value) : Json());
  put_text_member(out, "unit", answer.unit);
  if (answer.solved_for) out.push("solved_for", Json(*answer.solved_for));
  put_si_member(out, answer);
  put_values_member(out, answer);
  if (answer.target) out.push("target", Json(*answer.target));
  if (!answer.phrase.empty()) out.push("phrase", Json(answer.phrase));
  if (!answer.assumptions.empty()) out.push("assumptions", strings_to_json(answer.assumptions));
  if (!answer.name.empty()) out.push("name", Json(answer.name));
  if (!answer.equation.empty()) out.push("equation", Json(answer.equation));
  return out;
}

Json inputs_object(const NamedInputs& inputs) {
  Json out = Json::object();
  for (const auto& [name, value] : inputs) out.set(name, documented_value_json(value));
  return out;
}

AskResult solve_and_answer(const Pack& pack, const Reading& reading, std::string_view source,
                           std::vector<std::string> alternatives, bool run_solve) {
  const NameAndKind nk = capability_name_and_kind(pack, reading.capability);
  // Only a formula reading passes its target on, both in the request here and to solve below; a
  // procedure reading gets null in the request and no target in solve.
  const bool formula = nk.kind == "formula"sv;
  Json inputs = inputs_object(reading.inputs);

  Json request = Json::object();
  request.push("key", Json(reading.capability));
  request.push("inputs", inputs);
  request.push("target", formula && reading.target ? Json(*reading.target) : Json());

  Json out = Json::object();
  out.push("capability", Json(reading.capability));
  out.push("name", Json(nk.name));
  out.push("kind", Json(nk.kind));
  out.push("inputs", std::move(inputs));
  put_text_member(out, "target", reading.target);
  out.push("request", std::move(request));
  out.push("reading", Json(source));
  if (!alternatives.empty()) out.push("alternatives", alternatives_entries(pack, alternatives));

  // Any need, unread value or doubt stops the reading before solving: it is reported as NeedsInput
  // with its needs listed, and the object gets no answer member.
  if (!reading.needs.empty() || reading.unread != 0 || !reading.doubts.empty()) {
    std::vector<std::string> parts;
    // For needs T1 and P2 and one unread value, the parts join to "it needs: T1, P2; 1 stated
    // value(s) could not be placed".
    if (!reading.needs.empty()) parts.push_back("it needs: " + join(reading.needs, ", "));
    if (reading.unread != 0) parts.push_back(std::to_string(reading.unread) + " stated value(s) could not be placed");
    // A doubt says its sentence once, however many readings of the question
    // gave it.
    for (const auto& d : reading.doubts)
      if (std::find(parts.begin(), parts.end(), d) == parts.end()) parts.push_back(d);
    out.push("outcome", Json(outcome_text(Outcome::NeedsInput)));
    out.push("needs", strings_to_json(reading.needs));
    std::string message = "This looks like " + nk.name + ", but the question could not be read completely (" +
                          join(parts, "; ") + "). Check the inputs and solve it from the form.";
    // The note on temperature units is appended once, however many doubts name an unread
    // temperature.
    if (std::any_of(reading.doubts.begin(), reading.doubts.end(),
                    [](const std::string& d) { return names_unread_temperature(d); }))
      message += " " + std::string(kTemperatureUnitsRead);
    out.push("message", Json(std::move(message)));
    return out;
  }

  if (!run_solve) {
    out.push("outcome", Json(""));
    out.push("message", Json(""));
    return out;
  }
  const Answer answer =
      solve(pack, reading.capability, reading.inputs, formula ? reading.target : std::optional<std::string>());
  out.push("outcome", Json(outcome_text(answer.outcome)));
  // A solved answer's message is just the capability's display name followed by a period; any
  // other outcome carries the engine's own message.
  out.push("message", Json(answer.outcome == Outcome::Solved ? nk.name + "." : answer.message));
  out.push("answer", answer_object(answer));
  return out;
}

}  // namespace vo
