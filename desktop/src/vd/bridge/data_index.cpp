// The model index: read from the document compiled into the program once,
// keeping only the entries of installed models.

#include <mutex>

#include "tf/model.hpp"
#include "vd/bridge/data.hpp"
#include "vd/bridge/fatal.hpp"

namespace vd {

namespace {

// A reader that stops at the first fault and keeps its description.
struct IndexReader {
  // Empty until the first fault. fail keeps only that first message, so the outer readers that
  // return false after it never overwrite the innermost description.
  std::string error;

  bool fail(std::string message) {
    if (error.empty()) error = std::move(message);
    return false;
  }

  bool text(const vo::Json& v, std::string& out, std::string_view what) {
    if (!v.is_string()) return fail("invalid type for " + std::string(what) + ": expected a string");
    out = v.text();
    return true;
  }

  // A capability is written only by position, as key, title and kind. An object fails here, and a
  // two-item array fails with "invalid length 2". The && chain stops at the first item that is not
  // a string.
  bool cap(const vo::Json& v, IndexCap& out) {
    if (!v.is_array()) return fail("invalid type for a capability: expected an array of 3 strings");
    if (v.items().size() != 3)
      return fail("invalid length " + std::to_string(v.items().size()) + ", expected an array of 3 strings");
    return text(v.items()[0], out.key, "a capability key") && text(v.items()[1], out.title, "a capability title") &&
           text(v.items()[2], out.kind, "a capability kind");
  }

  // record calls this with index 0 or 1. Index 0 is the name and any other index is the caps list,
  // whose first bad entry ends the whole read.
  bool topic_field(std::size_t index, const vo::Json& v, IndexTopic& out) {
    if (index == 0) return text(v, out.name, "\"name\"");
    if (!v.is_array()) return fail("invalid type for \"caps\": expected a sequence");
    for (const vo::Json& c : v.items()) {
      IndexCap cap_out;
      if (!cap(c, cap_out)) return false;
      out.caps.push_back(std::move(cap_out));
    }
    return true;
  }

  bool topic(const vo::Json& v, IndexTopic& out) {
    static const char* const names[] = {"name", "caps"};
    return record<2>(v, names, "struct IndexTopic",
                     [&](std::size_t i, const vo::Json& f) { return topic_field(i, f, out); });
  }

  // Indexes follow the names array in model. The default case is index 5, the topics list.
  bool model_field(std::size_t index, const vo::Json& v, IndexModel& out) {
    switch (index) {
      case 0: return text(v, out.id, "\"id\"");
      case 1: return text(v, out.display, "\"display\"");
      case 2: return text(v, out.field, "\"field\"");
      case 3: return text(v, out.summary, "\"summary\"");
      case 4: return text(v, out.version, "\"version\"");
      default:
        if (!v.is_array()) return fail("invalid type for \"topics\": expected a sequence");
        for (const vo::Json& t : v.items()) {
          IndexTopic topic_out;
          if (!topic(t, topic_out)) return false;
          out.topics.push_back(std::move(topic_out));
        }
        return true;
    }
  }

  bool model(const vo::Json& v, IndexModel& out) {
    static const char* const names[] = {"id", "display", "field", "summary", "version", "topics"};
    return record<6>(v, names, "struct IndexModel",
                     [&](std::size_t i, const vo::Json& f) { return model_field(i, f, out); });
  }

  // A record from an object by key (all keys required, none twice, others
  // skipped) or from an array of exactly N values in declared order.
  template <std::size_t N, class Field>
  bool record(const vo::Json& v, const char* const (&names)[N], std::string_view what, Field field) {
    // In array form there must be exactly N items, read by position. A five-item model array fails
    // before any item is read.
    if (v.is_array()) {
      if (v.items().size() != N)
        return fail("invalid length " + std::to_string(v.items().size()) + ", expected " + std::string(what) +
                    " with " + std::to_string(N) + " elements");
      for (std::size_t i = 0; i < N; ++i)
        if (!field(i, v.items()[i])) return false;
      return true;
    }
    if (!v.is_object()) return fail("invalid type: expected " + std::string(what));
    const vo::Json* found[N] = {};
    // Keys that match no name are skipped. A second occurrence of a name fails even when its first
    // value was valid.
    for (const vo::JsonMember& m : v.members()) {
      for (std::size_t i = 0; i < N; ++i) {
        if (m.first != names[i]) continue;
        if (found[i]) return fail("duplicate field `" + m.first + "`");
        found[i] = &m.second;
      }
    }
    // Every name is checked for presence before any value is read. So a missing field is reported
    // ahead of a type fault in another field, and value faults come in declared order rather than
    // document order.
    for (std::size_t i = 0; i < N; ++i)
      if (!found[i]) return fail("missing field `" + std::string(names[i]) + "`");
    for (std::size_t i = 0; i < N; ++i)
      if (!field(i, *found[i])) return false;
    return true;
  }
};

}  // namespace

// Every entry is fully checked, even one whose id is not installed, so a malformed entry for an
// absent model still fails the whole parse. Kept entries stay in document order, and a repeated id
// is kept each time.
vo::Fallible<std::vector<IndexModel>> parse_index(std::string_view text,
                                                  std::span<const std::string_view> installed_ids) {
  vo::Fallible<vo::Json> parsed = vo::json_parse(text);
  if (!parsed) return vo::fail(parsed.error());
  const vo::Json& doc = *parsed;
  if (!doc.is_array()) return vo::fail("invalid type: expected a sequence");
  IndexReader reader;
  std::vector<IndexModel> models;
  for (const vo::Json& entry : doc.items()) {
    IndexModel m;
    if (!reader.model(entry, m)) return vo::fail(reader.error);
    for (std::string_view id : installed_ids) {
      if (id == m.id) {
        models.push_back(std::move(m));
        break;
      }
    }
  }
  return models;
}

// Filters the index by the ids of tf::INSTALLED_MODELS. Any fault is fatal: stop_program writes
// "the bundled index is valid: " plus the reader's message to standard error and exits with status
// 1.
std::vector<IndexModel> load_index(std::string_view document) {
  std::vector<std::string_view> ids;
  for (const tf::InstalledModel& m : tf::INSTALLED_MODELS) ids.push_back(m.id);
  vo::Fallible<std::vector<IndexModel>> parsed = parse_index(document, ids);
  if (!parsed) stop_program("the bundled index is valid: " + parsed.error());
  return std::move(parsed).value();
}

std::vector<IndexModel> load_index() { return load_index(model_index_document()); }

// The first caller builds the function-local static, which the language initializes only once, and
// later callers share it. The vector is never changed, so pointers from the lookups below stay
// valid while the program runs.
const std::vector<IndexModel>& model_index() {
  static const std::vector<IndexModel> index = load_index();
  return index;
}

// Searches in index order and returns the first entry with this id, or nullptr when there is none.
const IndexModel* find_index_model(std::string_view id) {
  for (const IndexModel& m : model_index())
    if (m.id == id) return &m;
  return nullptr;
}

// Walks the topics and their caps in order and returns the first cap with this key, together with
// the topic that holds it. Both pointers point into model.
std::optional<IndexCapRef> find_index_cap(const IndexModel& model, std::string_view key) {
  for (const IndexTopic& t : model.topics)
    for (const IndexCap& c : t.caps)
      if (c.key == key) return IndexCapRef{&c, &t};
  return std::nullopt;
}

}  // namespace vd
