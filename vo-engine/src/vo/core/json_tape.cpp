#include "vo/core/json_tape.hpp"

#include <algorithm>
#include <new>

#include "vo/core/json_grammar.hpp"

namespace vo {

// Appends one node per value; a container's node is written when it opens
// and completed (child count, end) when it closes.
class TapeSink {
 public:
  explicit TapeSink(JsonTape& tape) : tape_(tape) {}

  void null_value() { push(Json::Type::Null, 0, 0); }
  void bool_value(bool b) { push(Json::Type::Bool, 0, b ? 1 : 0); }
  void number(std::string_view text) { push(Json::Type::Number, offset_of(text), size_of(text)); }
  void string(std::string_view text, bool in_source) { text_node(text, in_source); }
  void key(std::string_view text, bool in_source) { text_node(text, in_source); }

  std::uint32_t begin_array() { return open(Json::Type::Array); }
  void end_array(std::uint32_t mark, std::size_t count) { close(mark, count); }
  std::uint32_t begin_object() { return open(Json::Type::Object); }
  void end_object(std::uint32_t mark, std::size_t count) { close(mark, count); }

 private:
  JsonTape& tape_;

  std::uint32_t offset_of(std::string_view text) const {
    return static_cast<std::uint32_t>(text.data() - tape_.source_.data());
  }
  static std::uint32_t size_of(std::string_view text) { return static_cast<std::uint32_t>(text.size()); }

  // Offsets, lengths, counts and node indices all stay below the document's
  // size, which json_tape_parse bounds to the 28-bit field.
  void push(Json::Type type, std::uint32_t field, std::uint32_t length) {
    const std::uint32_t head = (static_cast<std::uint32_t>(type) << (JsonTape::kFieldBits + 1)) | field;
    tape_.nodes_.push_back({head, length});
  }

  void text_node(std::string_view text, bool in_source) {
    if (in_source) {
      push(Json::Type::String, offset_of(text), size_of(text));
      return;
    }
    // Decoded text is never longer than the literal it came from, so the
    // decoded store stays below the document's size.
    const auto offset = static_cast<std::uint32_t>(tape_.decoded_.size());
    tape_.decoded_.append(text);
    push(Json::Type::String, offset | JsonTape::kDecoded, size_of(text));
  }

  std::uint32_t open(Json::Type type) {
    const auto index = static_cast<std::uint32_t>(tape_.nodes_.size());
    push(type, 0, 0);
    return index;
  }

  void close(std::uint32_t mark, std::size_t count) {
    JsonTape::Node& n = tape_.nodes_[mark];
    n.length = static_cast<std::uint32_t>(count);
    n.head |= static_cast<std::uint32_t>(tape_.nodes_.size());
  }
};

Fallible<JsonTape> json_tape_parse(std::string_view text, std::size_t max_depth) {
  if (text.size() >= JsonTape::kFieldMask) return fail("document too large");
  try {
    JsonTape tape;
    tape.source_ = text;
    // Every value but the document's own follows one of , : [ { so their
    // count bounds the number of nodes: one allocation, and pages past the
    // nodes actually written are never touched.
    std::size_t bound = 1;
    for (char c : text) bound += (c == ',') | (c == ':') | (c == '[') | (c == '{');
    tape.nodes_.reserve(bound);
    TapeSink sink(tape);
    json_grammar::Parser<TapeSink> parser(text, max_depth, sink);
    if (!parser.run()) return fail(parser.error_text());
    return tape;
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
}

std::string_view JsonView::text() const {
  if (!is_string() && !is_number()) return {};
  const JsonTape::Node& n = node();
  const std::string_view store = (n.head & JsonTape::kDecoded) ? std::string_view(tape_->decoded_) : tape_->source_;
  return store.substr(n.head & JsonTape::kFieldMask, n.length);
}

std::optional<double> JsonView::as_f64() const {
  if (!is_number()) return std::nullopt;
  return json_number_f64(text());
}

std::optional<JsonView> JsonView::find(std::string_view key) const {
  if (!is_object()) return std::nullopt;
  for (const auto& [name, value] : members())
    if (name == key) return value;
  return std::nullopt;
}

JsonView::Items JsonView::items() const {
  if (!is_array()) return Items(tape_, index_ + 1, index_ + 1, 0);
  return Items(tape_, index_ + 1, next(), node().length);
}

JsonView::Members JsonView::members() const {
  if (!is_object()) return Members(tape_, index_ + 1, index_ + 1, 0);
  return Members(tape_, index_ + 1, next(), node().length);
}

JsonView JsonView::Items::operator[](std::size_t i) const {
  auto it = begin();
  for (; i > 0; --i) ++it;
  return *it;
}

Json JsonView::to_json() const {
  switch (type()) {
    case Json::Type::Null: return Json();
    case Json::Type::Bool: return Json(as_bool());
    case Json::Type::Number: return Json::number_text(std::string(text()));
    case Json::Type::String: return Json(text());
    case Json::Type::Array: {
      JsonArray out;
      out.reserve(size());
      for (JsonView v : items()) out.push_back(v.to_json());
      return Json(std::move(out));
    }
    case Json::Type::Object: {
      JsonObject out;
      out.reserve(size());
      for (const auto& [k, v] : members()) out.emplace_back(std::string(k), v.to_json());
      return Json(std::move(out));
    }
  }
  return Json();
}

}  // namespace vo
