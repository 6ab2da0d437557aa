// The desktop's read-only model data: the model index compiled into the
// program (every model's id, names, topics and capability titles), each
// installed model's display data (titles, equations, layout trees, worked
// examples, explanation templates), both parsed once on first use, and the
// editable form of one capability page built from the pack and the display
// data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vo/core/fallible.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/pack.hpp"

namespace tf {
struct InstalledModel;
}

namespace vd {

// ---------------------------------------------------------------------------
// Model index

// One capability of an index topic: written as [key, title, kind].
struct IndexCap {
  std::string key;
  std::string title;
  std::string kind;  // "formula" or "procedure"
};

struct IndexTopic {
  std::string name;
  std::vector<IndexCap> caps;
};

struct IndexModel {
  std::string id;
  std::string display;
  std::string field;
  std::string summary;
  std::string version;
  std::vector<IndexTopic> topics;
};

// Reads an index document and keeps the entries whose id is in `installed`,
// in document order: the kept models, or the reader's description of the
// first fault. Every fault of the document is an error.
vo::Fallible<std::vector<IndexModel>> parse_index(std::string_view text,
                                                  std::span<const std::string_view> installed_ids);

// Reads the index compiled into the program (or the given document) for the
// installed models; stops the program with "the bundled index is valid" and
// the fault on a bad document (standard error, exit status 1).
std::vector<IndexModel> load_index();
std::vector<IndexModel> load_index(std::string_view document);

// MODEL_INDEX: built by load_index on first access (thread-safe), then only
// read.
const std::vector<IndexModel>& model_index();

// The index compiled into the program.
std::string_view model_index_document();

// The index entry of a model id, or nullptr.
const IndexModel* find_index_model(std::string_view id);

// A capability found in an index entry, with the topic that lists it.
struct IndexCapRef {
  const IndexCap* cap = nullptr;
  const IndexTopic* topic = nullptr;
};
// The first listing of `key` across the entry's topics in order.
std::optional<IndexCapRef> find_index_cap(const IndexModel& model, std::string_view key);

// ---------------------------------------------------------------------------
// Display data

// One run of the plain-text equation: style 1 raised, 2 lowered, anything
// else plain.
struct EqFragment {
  std::string text;
  std::uint8_t style = 0;
};

struct Output {
  std::string symbol;
  std::string meaning;
  std::string unit;
};

// The two explanation templates of a capability. (`short` is a C++ keyword,
// hence the trailing underscore.)
struct Explain {
  std::optional<std::string> standard;
  std::optional<std::string> short_;
};

struct CapData {
  std::string name;
  std::string kind;
  std::string purpose;
  std::vector<EqFragment> eq;
  std::optional<vo::Json> math;
  std::vector<vo::Json> conditions;
  std::vector<std::optional<vo::Json>> cond_math;
  std::vector<Output> outputs;
  std::string question;
  std::optional<std::string> target;
  vo::TextMap<std::pair<std::string, std::string>> example;  // symbol -> (value, unit)
};

struct ModelData {
  std::string id;
  std::string dist;
  std::string display;
  std::string version;
  vo::TextMap<CapData> caps;
  vo::TextMap<Explain> explain;

  const CapData* find_cap(std::string_view key) const;
  const Explain* find_explain(std::string_view key) const;
};

// Reads a display data document; nothing when the text does not meet the
// format in any place.
std::optional<ModelData> parse_model_data(std::string_view text);

// The installed model's display data; the empty ModelData when its text does
// not meet the format. Never fails, reports nothing.
ModelData load_model(const tf::InstalledModel& model);

// MODEL_DATA: the display data of the installed model at `position` of the
// installed-model list, loaded on first request (thread-safe) and then only
// read.
const ModelData& model_data(std::size_t position);

// The display data of the installed model with this id, or nullptr when no
// installed model has the id.
const ModelData* model_data_for(std::string_view model_id);

// ---------------------------------------------------------------------------
// Capability form

struct InputField {
  std::string symbol;
  std::string meaning;
  std::string kind_unit;
  std::string type;  // "number", "choice", "boolean", "vector", "matrix", "integer", "text", "edges"
  std::vector<std::string> choices;
  std::string value;
  std::string unit;
  std::string example_value;
  std::string example_unit;
  bool required = true;
  // Where `value` and `unit` came from: true while they are the worked
  // example's, as the form was built or "Reset" put them back; false once
  // the user edited either box or a question's reading wrote the field,
  // even when the text then equals the example's.
  bool from_example = true;
  // A quantity of a dimensionless kind ("1") or of no known kind has no
  // unit: no unit box, and its value text is sent alone.
  bool has_unit() const { return !(kind_unit.empty() || kind_unit == "1"); }
};

struct CapabilityForm {
  std::string key;
  std::vector<InputField> inputs;
  std::optional<std::string> target;
  std::optional<std::string> example_target;
  std::string model = "thermofluids";
  bool target_choosable = false;
  // The target is the one the form was built with (or "Reset" put back),
  // not one the user or a question chose.
  bool target_from_example = true;
};

// True while every input and the target were put into the form from the
// worked example and not changed since (by where they came from, not by
// comparing texts); false for a capability without a worked example.
bool holds_worked_example(const CapabilityForm& form);

// "Reset": every value, unit and the target back to the worked example's.
void restore_worked_example(CapabilityForm& form);

// A value box may hold the unit too ("80 °C", "80°C", "2 kPa"): a number
// written as the engine reads one (a sign, digits with at most one decimal
// point, an exponent) followed by more text, with or without a blank.
struct ValueWithUnit {
  std::string number;
  std::string unit;  // trimmed, never empty
};
// The number and the unit of a value text, or nothing when the text is no
// number followed by more text.
std::optional<ValueWithUnit> split_value_unit(std::string_view value);

// A field whose value box takes a unit written with the number, which then
// wins over its unit box: a number with a unit box. A list, a matrix, a
// text, a choice, and a value without a unit box are sent as typed.
bool takes_unit_in_value(const InputField& field);

// The number and the unit of a field's value when it takes a unit there
// and the unit reader knows the unit written (of any kind: a unit of the
// wrong kind is refused by the engine in its own words).
std::optional<ValueWithUnit> known_unit_in_value(const InputField& field);

// When the field's value holds a number and a known unit, the number stays
// in the value box and the unit goes into the unit box. True when the field
// changed.
bool move_unit_to_box(InputField& field);

// The units a question writes after the numbers of its stated values, in
// its order, as the question reader reads them ("°C", "mm", "m/s"), whether
// or not the reader places those values. A number after "^" is a power in
// a unit and states no value; a unit whose text goes on past what reads
// ("W" of "25 W/(m^2 K)") is not one the question writes. A Celsius
// temperature the reader names as written in a unit it does not read ("20
// C", "80 deg C", "80 degrees C") is written in "°C".
std::vector<std::string> units_written(std::string_view question);

// The unit an empty field of a form opened from a question starts in, so
// that what the user types there is read in the question's units and not in
// another unit of the same kind left in the box. `written`: the units the
// question writes (units_written), `placed`: those of the values the reader
// placed, each in the question's order.
//   1. When the question writes units of the field's dimension and all of
//      them are one unit ("°C" four times, "degC" beside "°C"): the first.
//   2. Else the first placed unit of the field's dimension.
//   3. Else, for a field of one base dimension (a length, a mass, a time, a
//      temperature), the coherent SI unit that all the placed units built
//      of that base use ("m" from "m/s" and "kg/m^3").
//   4. Else the worked example's unit.
std::string question_unit_for(const InputField& field, std::span<const std::string> written,
                              std::span<const std::string> placed);

// The unit text of the pack's quantity kind `kind`; empty when the pack has
// no such kind.
std::string lookup_label(const vo::Pack& pack, std::string_view kind);

// The form of capability `key` built from a pack and (optionally) display
// data; nothing when the pack has no capability with the key.
std::optional<CapabilityForm> build_capability_form(const vo::Pack& pack, const ModelData* data, std::string_view key);

namespace data {
// The form of capability `key` of the installed model, prefilled with its
// worked example; nothing when the model's pack has no such capability.
std::optional<CapabilityForm> load_capability(std::string_view key);
}  // namespace data

}  // namespace vd
