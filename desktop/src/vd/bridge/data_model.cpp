// Display data: each installed model's screens document read once, on first
// request, into read-only records. A document that does not meet the format
// anywhere leaves its model without display data, silently.

#include <memory>
#include <mutex>

#include "vd/bridge/data.hpp"
#include "tf/model.hpp"

namespace vd {

namespace {

using vo::Json;

// Each reader returns false on a fault; the caller then discards the whole
// document.

bool read_text(const Json& v, std::string& out) {
  // Leaves out untouched when v is not a string.
  if (!v.is_string()) return false;
  out = v.text();
  return true;
}

// A JSON null clears out, a string sets it, and any other type fails. Callers pass only members
// that are present, so an absent member leaves out as it was.
bool read_optional_text(const Json& v, std::optional<std::string>& out) {
  if (v.is_null()) {
    out.reset();
    return true;
  }
  if (!v.is_string()) return false;
  out = v.text();
  return true;
}

// Finds the members named in `names` (at most once each); unknown keys are
// read past.
template <std::size_t N>
bool collect(const Json& object, const char* const (&names)[N], const Json* (&found)[N]) {
  // found must be all null on entry. A name given twice fails, and the slot of a name that is
  // absent stays null.
  for (const vo::JsonMember& m : object.members()) {
    for (std::size_t i = 0; i < N; ++i) {
      if (m.first != names[i]) continue;
      if (found[i]) return false;
      found[i] = &m.second;
    }
  }
  return true;
}

// A record written as an object, or as an array of at most N field values in
// declared order (at least `min_items`).
template <std::size_t N, class Field>
bool read_record(const Json& v, const char* const (&names)[N], std::size_t min_items, Field field) {
  // An array fills only the slots of its own items, so the trailing fields arrive as null, just
  // like absent keys of an object. For example, read_cap given ["a", "b"] sets name and kind and
  // leaves the other nine fields untouched.
  const Json* found[N] = {};
  if (v.is_array()) {
    if (v.items().size() > N || v.items().size() < min_items) return false;
    for (std::size_t i = 0; i < v.items().size(); ++i) found[i] = &v.items()[i];
  } else if (v.is_object()) {
    if (!collect(v, names, found)) return false;
  } else {
    return false;
  }
  // field runs for every index, present or not, so each callback decides whether a null slot is
  // allowed.
  for (std::size_t i = 0; i < N; ++i)
    if (!field(i, found[i])) return false;
  return true;
}

bool read_fragment(const Json& v, EqFragment& out) {
  if (!v.is_array() || v.items().size() != 2) return false;
  if (!read_text(v.items()[0], out.text)) return false;
  // The style must be a whole number from 0 to 255. A value of 256 fails rather than wrapping in
  // the uint8_t cast.
  std::optional<std::uint64_t> style = v.items()[1].as_u64();
  if (!style || *style > 255) return false;
  out.style = static_cast<std::uint8_t>(*style);
  return true;
}

bool read_output(const Json& v, Output& out) {
  static const char* const names[] = {"symbol", "meaning", "unit"};
  // With min_items 0 and a callback that accepts null, every field is optional. Index 2 selects
  // unit.
  return read_record(v, names, 0, [&](std::size_t i, const Json* f) {
    if (!f) return true;
    std::string& dst = i == 0 ? out.symbol : i == 1 ? out.meaning : out.unit;
    return read_text(*f, dst);
  });
}

bool read_explain(const Json& v, Explain& out) {
  static const char* const names[] = {"standard", "short"};
  return read_record(v, names, 0, [&](std::size_t i, const Json* f) {
    if (!f) return true;
    return read_optional_text(*f, i == 0 ? out.standard : out.short_);
  });
}

// index follows the names in read_cap. The default case is index 10, example.
bool read_cap_field(std::size_t index, const Json& f, CapData& out) {
  switch (index) {
    case 0: return read_text(f, out.name);
    case 1: return read_text(f, out.kind);
    case 2: return read_text(f, out.purpose);
    case 3:
      if (!f.is_array()) return false;
      for (const Json& item : f.items()) {
        EqFragment frag;
        if (!read_fragment(item, frag)) return false;
        out.eq.push_back(std::move(frag));
      }
      return true;
    // math keeps any JSON value as it stands, without checking it; null clears it.
    case 4:
      if (f.is_null()) out.math.reset();
      else out.math = f;
      return true;
    // conditions are copied as raw JSON items without checking their types.
    case 5:
      if (!f.is_array()) return false;
      out.conditions = f.items();
      return true;
    // Keeps one entry per item, in order, with a null item stored as an empty optional.
    case 6:
      if (!f.is_array()) return false;
      for (const Json& item : f.items()) {
        if (item.is_null()) out.cond_math.emplace_back(std::nullopt);
        else out.cond_math.emplace_back(item);
      }
      return true;
    case 7:
      if (!f.is_array()) return false;
      for (const Json& item : f.items()) {
        Output o;
        if (!read_output(item, o)) return false;
        out.outputs.push_back(std::move(o));
      }
      return true;
    case 8: return read_text(f, out.question);
    case 9: return read_optional_text(f, out.target);
    // example maps each key to a [value, unit] pair of strings. prefill in the form code reads the
    // first string as a field's example value and a non-empty second string as its unit. A
    // repeated key keeps its last pair.
    default:
      if (!f.is_object()) return false;
      for (const vo::JsonMember& m : f.members()) {
        const Json& pair = m.second;
        if (!pair.is_array() || pair.items().size() != 2) return false;
        std::pair<std::string, std::string> entry;
        if (!read_text(pair.items()[0], entry.first) || !read_text(pair.items()[1], entry.second)) return false;
        out.example.insert_or_assign(m.first, std::move(entry));
      }
      return true;
  }
}

bool read_cap(const Json& v, CapData& out) {
  static const char* const names[] = {"name",     "kind",    "purpose",  "eq",     "math",   "conditions",
                                      "cond_math", "outputs", "question", "target", "example"};
  return read_record(v, names, 1, [&](std::size_t i, const Json* f) {
    // Only the name must be present. In array form, min_items 1 already guarantees it.
    if (!f) return i != 0;  // the name is required
    return read_cap_field(i, *f, out);
  });
}

// Only the object form is accepted. id, display and caps are required; dist, version and explain
// are optional.
bool read_document(const Json& doc, ModelData& out) {
  if (!doc.is_object()) return false;
  static const char* const names[] = {"id", "dist", "display", "version", "caps", "explain"};
  const Json* found[6] = {};
  if (!collect(doc, names, found)) return false;
  if (!found[0] || !found[2] || !found[4]) return false;
  if (!read_text(*found[0], out.id) || !read_text(*found[2], out.display)) return false;
  if (found[1] && !read_text(*found[1], out.dist)) return false;
  if (found[3] && !read_text(*found[3], out.version)) return false;
  // Each member of caps is a capability keyed by its member name. One bad capability fails the
  // whole document, and a repeated name keeps the last one.
  if (!found[4]->is_object()) return false;
  for (const vo::JsonMember& m : found[4]->members()) {
    CapData cap;
    if (!read_cap(m.second, cap)) return false;
    out.caps.insert_or_assign(m.first, std::move(cap));
  }
  if (found[5]) {
    if (!found[5]->is_object()) return false;
    for (const vo::JsonMember& m : found[5]->members()) {
      Explain e;
      if (!read_explain(m.second, e)) return false;
      out.explain.insert_or_assign(m.first, std::move(e));
    }
  }
  return true;
}

}  // namespace

const CapData* ModelData::find_cap(std::string_view key) const {
  auto it = caps.find(key);
  return it == caps.end() ? nullptr : &it->second;
}

const Explain* ModelData::find_explain(std::string_view key) const {
  auto it = explain.find(key);
  return it == explain.end() ? nullptr : &it->second;
}

// Any fault, from JSON syntax to one bad field, gives nullopt and drops what was already read.
std::optional<ModelData> parse_model_data(std::string_view text) {
  vo::Fallible<vo::Json> parsed = vo::json_parse(text);
  if (!parsed) return std::nullopt;
  ModelData data;
  if (!read_document(*parsed, data)) return std::nullopt;
  return data;
}

// A document that fails to read gives a default ModelData with no caps. find_cap then returns
// nullptr for every key, so forms open with empty values.
ModelData load_model(const tf::InstalledModel& model) {
  std::optional<ModelData> data = parse_model_data(model.model_json);
  return data ? std::move(*data) : ModelData{};
}

namespace {

// One slot per installed model, each filled once.
struct ModelDataSlots {
  // Index i of both arrays belongs to tf::INSTALLED_MODELS[i].
  std::unique_ptr<std::once_flag[]> once;
  std::unique_ptr<ModelData[]> data;
  explicit ModelDataSlots(std::size_t n) : once(new std::once_flag[n]), data(new ModelData[n]) {}
};

ModelDataSlots& slots() {
  // Sized once, at the first call, from the number of installed models.
  static ModelDataSlots s(tf::INSTALLED_MODELS.size());
  return s;
}

}  // namespace

// position must be below tf::INSTALLED_MODELS.size(), and nothing checks it. call_once parses each
// model's document only once, and concurrent first callers wait for that parse. The returned
// reference stays valid while the program runs.
const ModelData& model_data(std::size_t position) {
  ModelDataSlots& s = slots();
  std::call_once(s.once[position], [&] { s.data[position] = load_model(tf::INSTALLED_MODELS[position]); });
  return s.data[position];
}

// Searches the installed models by id and reads only the matching model's document. Returns
// nullptr for an id that is not installed.
const ModelData* model_data_for(std::string_view model_id) {
  for (std::size_t i = 0; i < tf::INSTALLED_MODELS.size(); ++i)
    if (tf::INSTALLED_MODELS[i].id == model_id) return &model_data(i);
  return nullptr;
}

}  // namespace vd
