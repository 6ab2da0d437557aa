// The editable form of a capability page: one field per input, declared by
// the pack and prefilled from the display data's worked example.

#include "vd/bridge/data.hpp"
#include "tf/model.hpp"
#include "vo/units/units.hpp"

namespace vd {

std::string lookup_label(const vo::Pack& pack, std::string_view kind) {
  const vo::Kind* k = pack.find_kind(kind);
  return k ? k->unit : std::string();
}

namespace {

// Fills the example, value and unit of a field from the worked example.
void prefill(InputField& field, const CapData* cap) {
  if (cap) {
    auto it = cap->example.find(field.symbol);
    if (it != cap->example.end()) {
      field.example_value = it->second.first;
      if (!it->second.second.empty()) field.example_unit = it->second.second;
    }
  }
  if (field.example_unit.empty()) field.example_unit = field.kind_unit;
  field.value = field.example_value;
  field.unit = field.example_unit;
}

// A field the worked example gives no value starts in the unit the example
// writes quantities of its dimension in (an outlet pressure in "kPa" beside
// an inlet pressure given in kPa), so that a number typed there is read as
// the example's neighbouring boxes suggest; else in its kind's unit.
void example_units_for_empty(std::vector<InputField>& inputs) {
  for (InputField& f : inputs) {
    if (!f.example_value.empty() || !f.has_unit()) continue;
    const vo::Fallible<vo::Unit> kind = vo::parse_unit(f.kind_unit);
    if (!kind) continue;
    for (const InputField& g : inputs) {
      if (g.example_value.empty() || !g.has_unit() || g.example_unit == f.example_unit) continue;
      const vo::Fallible<vo::Unit> unit = vo::parse_unit(g.example_unit);
      if (!unit || !(unit->dimension == kind->dimension)) continue;
      f.example_unit = g.example_unit;
      f.unit = g.example_unit;
      break;
    }
  }
}

std::string spaced(std::string_view kind) {
  std::string out(kind);
  for (char& c : out)
    if (c == '_') c = ' ';
  return out;
}

}  // namespace

std::optional<CapabilityForm> build_capability_form(const vo::Pack& pack, const ModelData* data, std::string_view key) {
  const CapData* cap = data ? data->find_cap(key) : nullptr;
  CapabilityForm form;
  form.key = std::string(key);
  form.model = "thermofluids";
  if (const vo::Relation* rel = vo::find_capability(pack.relations, key)) {
    for (const vo::Symbol& s : rel->symbols) {
      InputField f;
      f.symbol = s.name;
      f.kind_unit = lookup_label(pack, s.kind);
      f.meaning = s.desc.empty() ? spaced(s.kind) : s.desc;
      f.type = "number";
      f.required = !s.default_value.has_value();
      prefill(f, cap);
      form.inputs.push_back(std::move(f));
    }
    example_units_for_empty(form.inputs);
    std::string target = rel->lhs;
    if (cap && cap->target && rel->find_symbol(*cap->target)) target = *cap->target;
    form.target = target;
    form.example_target = target;
    form.target_choosable = true;
    return form;
  }
  if (const vo::Procedure* proc = vo::find_capability(pack.procedures, key)) {
    for (const vo::ProcedureInput& in : proc->inputs) {
      InputField f;
      f.symbol = in.symbol;
      f.kind_unit = lookup_label(pack, in.kind);
      f.meaning = in.meaning;
      f.type = in.type.empty() ? "number" : in.type;
      f.choices = in.choices;
      f.required = in.required;
      prefill(f, cap);
      form.inputs.push_back(std::move(f));
    }
    example_units_for_empty(form.inputs);
    form.target_choosable = false;
    return form;
  }
  return std::nullopt;
}

bool holds_worked_example(const CapabilityForm& form) {
  // A capability without a worked example has none to hold.
  bool example = false;
  for (const InputField& f : form.inputs) {
    if (!f.from_example) return false;
    example = example || !f.example_value.empty();
  }
  return example && form.target_from_example;
}

void restore_worked_example(CapabilityForm& form) {
  for (InputField& f : form.inputs) {
    f.value = f.example_value;
    f.unit = f.example_unit;
    f.from_example = true;
  }
  form.target = form.example_target;
  form.target_from_example = true;
}

namespace data {

std::optional<CapabilityForm> load_capability(std::string_view key) {
  const vo::Pack& pack = tf::thermofluids_pack();
  const ModelData& md = model_data(0);
  return build_capability_form(pack, &md, key);
}

}  // namespace data

}  // namespace vd
